// Every effect id of the casting, spark, petal, particle, quad, spike and
// afterimage families launched once on a player owner with a target: stepped
// with its primitives for its life (at most 400 steps) and drawn each step,
// with no crash and no NaN in what it spawned.
#include <algorithm>
#include <cmath>
#include <set>

#include "actor/player/PlayerActor.h"
#include "app/script/ScriptMgr.h"
#include "session/Session.h"
#include "tests/effect/PrimitiveFinite.h"
#include "tests/effect/ScriptFamilyFixture.h"
#include "tools/writers/SampleScriptEffects.h"

namespace {

constexpr int kStepCap = 400;

class FamilyLaunch : public ScriptFamilyTest {
protected:
    void SetUp() override {
        ScriptFamilyTest::SetUp();
        g_session.GetScriptMgr()->Open();
        static const char kScript[] = "function GetSkillIdName(id) return 'SK' .. id end";
        g_session.GetScriptMgr()->RunText("skills", kScript, sizeof kScript - 1);
        player.m_pos = {12.0f, -3.0f, 7.0f};
        player.m_angle = 135.0f;
    }
    void TearDown() override {
        g_session.GetScriptMgr()->Close();
        ScriptFamilyTest::TearDown();
    }
    // Steps the effect (and before each step the extra script step, when given) with its primitives,
    // drawing everything; the steps run.
    int Run(CEffect& effect, const EffectScriptProbe::Step& extra) {
        std::set<CSceneObject*> ended;
        const C3dMatrix view;
        int steps = 0;
        while (steps < kStepCap) {
            if (extra) extra(effect);
            ++steps;
            const bool alive = effect.OnProcess();
            for (std::size_t i = 0; i < host.world.size(); ++i) {
                CSceneObject* object = host.world[i].get();
                if (ended.count(object)) continue;
                if (auto* p = dynamic_cast<CEffectPrimitive*>(object)) {
                    if (!p->OnProcess()) ended.insert(object);
                    p->Render(view);
                }
            }
            if (!alive) break;
        }
        return steps;
    }
    // The sounds the effect played that the sample data lacks.
    std::vector<std::string> MissingWaves() const {
        static const auto files = MakeSampleScriptEffectFiles();
        std::vector<std::string> missing;
        for (const auto& w : host.waves) {
            const bool found = std::any_of(files.begin(), files.end(),
                                           [&](const auto& f) { return f.first == "wav\\" + w.file; });
            if (!found) missing.push_back(w.file);
        }
        return missing;
    }
    void Check(int id, const CEffect& effect, int steps) {
        EXPECT_TRUE(MissingWaves().empty()) << id << ": " << MissingWaves().front();
        EXPECT_GE(steps, 1) << id;
        EXPECT_LE(steps, kStepCap) << id;
        EXPECT_TRUE(Finite(effect.m_pos) && Finite(effect.m_travel) && Finite(effect.m_velocity)) << id;
        for (CEffectPrimitive* p : Spawned()) {
            const char* bad = NotFinite(*p);
            EXPECT_EQ(bad, nullptr) << id << " kind " << p->m_kind << ": " << bad;
        }
    }
    CPlayerActor player;
};

TEST_F(FamilyLaunch, EveryIdBelow491RunsItsLifeWithoutNaN) {
    const int ids[] = {441, 454, 467, 468, 469, 470, 471, 472, 473, 367, 328, 428, 429, 430, 431, 434, 432, 433, 435,
                       459, 460, 461, 464, 465, 330, 376, 163, 333, 358, 359, 360, 338, 456, 81,  180, 184, 100, 20,
                       125, 171, 373, 212, 216, 217, 378, 383, 117, 93,  94,  452, 114, 137, 116, 118, 119, 159, 160,
                       196, 99,  98,  215, 40,  121, 128, 123, 132, 142, 140, 138, 122, 115, 166, 164};
    std::vector<int> silent;
    for (int id : ids) {
        Clear();
        auto effect = Make(id, -1, &player);
        effect->m_target = {40.0f, -3.0f, -25.0f};
        effect->m_level = 3;
        const int steps = Run(*effect, nullptr);
        Check(id, *effect, steps);
        if (host.world.empty()) silent.push_back(id);
    }
    // Id 428 passes a type whose frame window is empty, id 40 ends with its missing animation before its
    // frame 30, and without active states the icon column shows nothing; every other id spawns or calls
    // the ring helper.
    EXPECT_EQ(silent, (std::vector<int>{428, 40, 164}));
}

TEST_F(FamilyLaunch, EveryIdFrom491RunsItsScriptsWithoutNaN) {
    for (const auto& step : EffectScriptProbe::HighIdSteps()) {
        Clear();
        auto effect = Make(step.first, -1, &player);
        effect->m_target = {-30.0f, -3.0f, 45.0f};
        const int steps = Run(*effect, step.second);
        Check(step.first, *effect, steps);
        EXPECT_FALSE(host.world.empty()) << step.first;
    }
}

TEST_F(FamilyLaunch, TargetsOnTheEffectAndZeroLivesGiveNoNaN) {
    // The aimed and travelling scripts with nothing to travel.
    for (int id : {430, 433, 123, 93, 216, 378, 117}) {
        Clear();
        auto effect = Make(id, -1, &player);
        effect->m_target = player.m_pos;
        Check(id, *effect, Run(*effect, nullptr));
    }
}

}  // namespace
