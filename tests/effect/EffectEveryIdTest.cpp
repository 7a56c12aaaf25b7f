// Every effect id launched once on a player standing on the ground, with the
// sample archive makedata writes as the program's files (its animations,
// sprites and sounds): stepped for at most 150 passes (every fifth without a
// logic tick) with everything it put into the world, drawn each pass on a
// renderer with no device. No crash, no id the dispatch does not know, a
// bounded number of objects, and only finite values in what it spawned and
// in the faces drawn. The ids are split into shards so that each run is short.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/player/PlayerActor.h"
#include "app/script/ScriptMgr.h"
#include "effect/Effect.h"
#include "session/tables/EffectLifeTable.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Trig.h"
#include "engine/render/RenderPrimitive.h"
#include "engine/render/Renderer.h"
#include "platform/log/Trace.h"
#include "res/file/FileSystem.h"
#include "session/Session.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/effect/PrimitiveFinite.h"
#include "tests/effect/PrimitiveFixture.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleArchive.h"

namespace {

constexpr int kShards = 8;
constexpr int kPassCap = 150;
constexpr std::size_t kObjectCap = 3000;  // objects an effect may leave in the world

// The effect host with the owner as the user's player.
class PlayerHost : public EffectTestHost {
public:
    CGameActor* GetPlayer() override { return player; }
    CGameActor* player = nullptr;
};

class EffectEveryId : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(53);
        g_reducedEffects = false;
        // The sample archive as makedata writes it, in the case's own folder.
        const std::string archiveName = "everyid_" + std::to_string(GetParam()) + ".dpk";
        ArchiveWriter archive(0x200);
        AddSampleEntries(archive);
        ASSERT_TRUE(archive.WriteFile(archiveName.c_str()));
        ASSERT_TRUE(g_fileSystem.AddArchive(archiveName.c_str()));
        g_session.GetScriptMgr()->Open();
        static const char kScript[] = "function GetSkillIdName(id) return 'SK' .. id end";
        g_session.GetScriptMgr()->RunText("skills", kScript, sizeof kScript - 1);
        m_renderer.SetScreenSize(640, 480);
        m_renderer.SetGuardRect(0, 0, 640, 480);
        g_renderer = &m_renderer;
        m_player.m_pos = {12.0f, 0.0f, 7.0f};
        m_player.m_angle = 135.0f;
        m_host.player = &m_player;
        SetTraceSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    void TearDown() override {
        SetTraceSink(nullptr);
        g_renderer = nullptr;
        g_session.GetScriptMgr()->Close();
    }

    // Every vertex of every face in the sorted lists is a finite number.
    bool DrawnFinite() const {
        for (RenderListId list : {RL_ALPHA_ZWRITE, RL_ALPHA, RL_OVERLAY_ALPHA, RL_ADD_ZWRITE, RL_ADD, RL_OVERLAY_ADD})
            for (const DepthEntry& entry : *m_renderer.DepthList(list)) {
                if (!Finite(entry.key)) return false;
                const CRenderPrimitive& face = *entry.primitive;
                const TLVertex* v = face.m_vertices ? face.m_vertices : face.m_quad;
                const int count = face.m_vertices ? face.m_vertexCount : 4;
                for (int i = 0; i < count; ++i)
                    if (!Finite(v[i].x) || !Finite(v[i].y) || !Finite(v[i].z) || !Finite(v[i].rhw)) return false;
            }
        return true;
    }

    // One pass over the effect and every object it put into the world (those that ended are
    // kept as the world would have deleted them: not stepped again); false once the effect ended.
    bool Pass(CEffect& effect, std::set<CSceneObject*>& ended, int id) {
        const bool alive = effect.OnProcess();
        for (std::size_t i = 0; i < m_host.world.size(); ++i) {
            CSceneObject* object = m_host.world[i].get();
            if (ended.count(object)) continue;
            if (m_host.ticks && !object->OnProcess()) {
                ended.insert(object);
                continue;
            }
            m_renderer.ClearRenderLists();
            object->Render(m_view);
            auto* p = dynamic_cast<CEffectPrimitive*>(object);
            if (!p) continue;
            std::size_t faces = 0;
            for (RenderListId list : kPrimitiveLists) faces += m_renderer.ListSize(list);
            EXPECT_LE(faces, static_cast<std::size_t>(kPrimitiveFaces)) << id << " kind " << p->m_kind;
            EXPECT_TRUE(DrawnFinite()) << id << " kind " << p->m_kind << ": a face not finite";
        }
        m_renderer.ClearRenderLists();
        if (alive) effect.Render(m_view);
        m_renderer.ClearRenderLists();
        return alive;
    }

    // Launches the id on the player with the target and runs it; the passes it ran.
    int Run(int id, const C3dVector& target) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_player, id, 0.0f, 0.0f, 0.0f);
        effect->m_target = target;
        effect->m_level = 3;
        std::set<CSceneObject*> ended;
        int passes = 0;
        while (passes < kPassCap) {
            m_host.ticks = passes % 5 == 4 ? 0 : 1;
            ++passes;
            const bool alive = Pass(*effect, ended, id);
            if (m_host.world.size() > kObjectCap) break;
            if (!alive) break;
        }
        m_host.ticks = 1;
        m_spawned += m_host.world.size();
        EXPECT_LE(m_host.world.size(), kObjectCap) << id;
        EXPECT_TRUE(Finite(effect->m_pos) && Finite(effect->m_travel) && Finite(effect->m_velocity)) << id;
        for (const auto& object : m_host.world)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object.get())) {
                const char* bad = NotFinite(*p);
                EXPECT_EQ(bad, nullptr) << id << " kind " << p->m_kind << ": " << bad;
                EXPECT_TRUE(p->m_kind >= 0 && p->m_kind < kPrimitiveKindCount) << id;
            }
        EXPECT_TRUE(Finite(m_player.m_pos)) << id;
        // The effect goes first and tells what it spawned; the world deletes the rest after it.
        effect.reset();
        m_host.world.clear();
        for (const auto& wave : m_host.waves)
            if (!g_fileSystem.Exists(("data\\wav\\" + wave.file).c_str())) m_missingWaves.insert(wave.file);
        m_host.waves.clear();
        m_host.modeMsgs.clear();
        m_player.m_pos = {12.0f, 0.0f, 7.0f};
        return passes;
    }

    PlayerHost m_host;
    CPlayerActor m_player;
    CRenderer m_renderer{PF_8888, nullptr};
    C3dMatrix m_view;
    std::vector<std::string> m_trace;
    std::set<std::string> m_missingWaves;  // sounds played that the sample data lacks
    std::size_t m_spawned = 0;  // objects the shard's effects put into the world
};

TEST_P(EffectEveryId, EachIdRunsBoundedWithFiniteValues) {
    m_view.MakeTranslation(0.0f, 0.0f, 200.0f);
    const int first = GetParam() * kEffectLifeCount / kShards;
    const int last = (GetParam() + 1) * kEffectLifeCount / kShards;
    for (int id = first; id < last; ++id) {
        // A target away from the player, and one on the player's own spot: the zero case of every
        // distance and direction.
        for (const C3dVector& target : {C3dVector{40.0f, 0.0f, -25.0f}, m_player.m_pos}) {
            const int passes = Run(id, target);
            if (id == 19 || id == 243) {
                EXPECT_EQ(passes, 1);
            }
            ASSERT_GE(passes, 1) << id;
            ASSERT_LE(passes, kPassCap) << id;
        }
    }
    EXPECT_GT(m_spawned, 0u);
    // Only the two ids the system has no case for report themselves (once a run: an earlier case
    // of the same process may have had the report), and they end at their first step.
    std::vector<std::string> expected, unexpected;
    for (int id : {19, 243})
        if (id >= first && id < last) expected.push_back("Invalid Effect Id " + std::to_string(id) + "\n");
    for (const std::string& line : m_trace) {
        if (line.find("Invalid Effect Id") == std::string::npos) continue;
        const auto known = std::find(expected.begin(), expected.end(), line);
        if (known == expected.end()) unexpected.push_back(line);
        else expected.erase(known);  // a second report of the same id is unexpected too
    }
    EXPECT_EQ(unexpected, std::vector<std::string>{});
    std::string missing;
    for (const std::string& line : m_trace)
        if (line.find("no animation") != std::string::npos) missing += line;
    RecordProperty("missing_animations", missing);
    // Every primitive kind an id reaches has its routines.
    for (const std::string& line : m_trace) EXPECT_EQ(line.find("Illegal Effect PrimitiveId"), std::string::npos) << line;
    // Every sound an effect plays is in the sample data.
    std::string waves;
    for (const std::string& name : m_missingWaves) waves += name + " ";
    EXPECT_TRUE(m_missingWaves.empty()) << waves;
}

INSTANTIATE_TEST_SUITE_P(Shards, EffectEveryId, ::testing::Range(0, kShards));

}  // namespace
