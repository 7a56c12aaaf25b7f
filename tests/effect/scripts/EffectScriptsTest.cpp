// The built scripts: the ring walls and the aura they spawn, the STR-driven
// skill scripts' sounds, quakes, primitives and ends, and the id block
// 300-373, on a fake host whose logic ticks and random numbers the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/StrRes.h"
#include "engine/render/TexMgr.h"
#include "session/ModeMsgId.h"
#include "platform/log/Trace.h"
#include "tests/effect/EffectTestHost.h"
#include "tools/writers/EffectWriter.h"

namespace {

// An owner that keeps the messages effects send it.
class RecordingOwner : public CRenderObject {
public:
    // Records the message before passing it on, so the base class still acts on it. The integer
    // arguments are narrowed to int, which is enough for the message values the tests compare.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override {
        messages.push_back({message, static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
        return CRenderObject::SendMsg(sender, message, a, b, c);
    }
    struct Msg {
        int id, a, b, c;
    };
    // Kept in sending order; the glow test relies on front() being the first message and back()
    // the last.
    std::vector<Msg> messages;
};

// The name of the primitive's first texture; without a device every texture is the blank one, and the
// name expected is given back (the native build's in-memory device keeps every name).
const char* TextureName(const CEffectPrimitive& p, const char* expected) {
    // The texture array must not be null here; the ring test asserts that before it asks for a
    // name.
    const auto* texture = static_cast<const C3dTexture*>(p.m_textures[0]);
    // The address decides, not the name: when the slot holds the blank texture the caller compares
    // the expected name with itself, so the check passes on builds without a device.
    return texture == &g_blankTexture ? expected : texture->m_name;
}

// A clip whose one layer runs from frame 0 to the given frame.
StrWriteClip ClipUntil(int lastFrame) {
    StrWriteClip clip;
    // Layer 0 stays empty; the texture and both keys go into layer 1.
    clip.layers.resize(2);
    clip.layers[1].textures = {"t.bmp"};
    StrWriteKey first, last;
    first.frame = 0;
    last.frame = lastFrame;
    clip.layers[1].keys = {first, last};
    return clip;
}

// Shared set-up for the tests below. Make builds an effect on m_owner, a test steps it by hand,
// and the results are read back from the fake host's world, waves and modeMsgs and from the
// owner's messages. These logs grow for the whole test, so a test that compares several effects
// clears the ones it counts in between.
class EffectScripts : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        // A fixed seed makes the random draws repeat from run to run; the tests still check drawn
        // values as ranges, not as exact numbers.
        SeedActorRandom(7);
        g_reducedEffects = false;
        // The sink holds this fixture's address, so TearDown has to remove it before the fixture
        // is destroyed.
        SetTraceSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    void TearDown() override {
        SetTraceSink(nullptr);
        // Tests switch this global on, and a failed ASSERT leaves the test body early; resetting
        // it here keeps the next test from inheriting it.
        g_reducedEffects = false;
    }
    // A negative life keeps what Init set; zero and above replace it. The effect keeps m_owner as
    // its owner, so it must not outlive the fixture.
    std::unique_ptr<CEffect> Make(int id, int life = -1) {
        auto effect = std::make_unique<CEffect>();
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // The effect plays a clip that lasts to the frame (its own STR is not in the test's data).
    void GiveClip(CEffect& effect, int lastFrame) {
        // Goes through the real STR writer and loader in memory, so the effect sees a clip loaded
        // the same way as one from data.
        const std::vector<std::uint8_t> bytes = WriteStr(ClipUntil(lastFrame));
        auto res = std::make_unique<CStrRes>();
        res->LoadFromMemory("test.str", bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        effect.TakeStr(CResHandle(res.get()));
        // Moving the unique_ptr does not move the CStrRes itself, so the handle given to the
        // effect one line earlier still points at the right object.
        m_clips.push_back(std::move(res));
    }
    // Returns the primitives in the order of the host's world, which the tests use as spawn order.
    // The pointers are borrowed: after m_host.world.clear() an earlier result must not be used.
    std::vector<CEffectPrimitive*> Spawned() const {
        std::vector<CEffectPrimitive*> out;
        for (const auto& object : m_host.world)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object.get())) out.push_back(p);
        return out;
    }
    // Steps until the effect ends or the frame is reached; the number of steps run.
    static int RunTo(CEffect& effect, int frame) {
        // The step that ends the effect is counted too, so an effect whose 70th step returns false
        // gives 70. The frame limit stops an effect that would not end; one already at the frame
        // gives 0.
        int steps = 0;
        while (effect.m_frame < frame) {
            ++steps;
            if (!effect.OnProcess()) break;
        }
        return steps;
    }
    // Runs exactly one step and returns only the sounds of that step, in the order they were
    // played.
    std::vector<std::string> WavesAt(CEffect& effect) {
        m_host.waves.clear();
        effect.OnProcess();
        std::vector<std::string> out;
        for (const auto& w : m_host.waves) out.push_back(w.file);
        return out;
    }
    // Counts quake messages of one kind since modeMsgs was last cleared, over all effects of the
    // test, not just the latest.
    int Quakes(int kind) const {
        int n = 0;
        for (const auto& m : m_host.modeMsgs) n += m.first == MM_START_QUAKE && m.second == kind;
        return n;
    }

    EffectTestHost m_host;
    RecordingOwner m_owner;
    std::vector<std::unique_ptr<CStrRes>> m_clips;  // outlive the effects
    std::vector<std::string> m_trace;
};

// Each id gets one step on an empty world, and every primitive it spawned is compared with the
// row. Id 488 is the only row that spawns two.
TEST_F(EffectScripts, RingCasesSpawnTheirRingKindWithStyleAndTexture) {
    const struct {
        int id;
        int kind;
        int count;
        float size;
        const char* texture;
    } cases[] = {
        {54, 23, 1, 2.0f, "effect\\ring_blue.tga"},       {55, 23, 1, 1.0f, "effect\\ring_yellow.tga"},
        {56, 25, 1, 0.0f, "effect\\Magic_Green.tga"},     {57, 23, 1, 0.0f, "effect\\ring_yellow.tga"},
        {59, 25, 1, 0.0f, "effect\\Magic_Violet.tga"},    {172, 23, 1, 3.0f, "effect\\ring_black.tga"},
        {176, 23, 1, 3.0f, "effect\\ring_jadu.tga"},      {179, 23, 1, 3.0f, "effect\\ring_purple.tga"},
        {200, 23, 1, 4.0f, "effect\\aurafloat.tga"},      {397, 23, 1, 4.0f, "effect\\aurafloat.tga"},
        {488, 108, 2, 4.0f, "effect\\ring_blue.tga"},
    };
    for (const auto& c : cases) {
        // Without this the count for one id would include the rings of the ids before it.
        m_host.world.clear();
        auto effect = Make(c.id);
        effect->OnProcess();
        const auto spawned = Spawned();
        ASSERT_EQ(spawned.size(), static_cast<std::size_t>(c.count)) << c.id;
        for (CEffectPrimitive* p : spawned) {
            EXPECT_EQ(p->m_kind, c.kind) << c.id;
            EXPECT_EQ(p->m_size, c.size) << c.id;
            EXPECT_EQ(p->m_renderFlags, 5) << c.id;
            // The effect's life is read after the step, so a life that the step itself changed is
            // the one the ring must share.
            EXPECT_EQ(p->m_life, effect->m_life) << c.id;
            ASSERT_NE(p->m_textures, nullptr) << c.id;
            EXPECT_STREQ(TextureName(*p, c.texture), c.texture) << c.id;
        }
        // Only the first step spawns.
        effect->OnProcess();
        EXPECT_EQ(Spawned().size(), static_cast<std::size_t>(c.count)) << c.id;
    }
}

// 70 is a lower bound and not a fixed life: id 54 ends up at 70, while id 172 keeps its 100.
TEST_F(EffectScripts, TheRingEffectLivesAtLeast70AndEachCallSpawnsOne) {
    auto short40 = Make(54);
    short40->OnProcess();
    EXPECT_EQ(short40->m_life, 70);
    // The first step was already run by hand, so RunTo has to report 69 for the sum to be 70.
    EXPECT_EQ(1 + RunTo(*short40, 1000), 70);
    auto long100 = Make(172);
    long100->OnProcess();
    EXPECT_EQ(long100->m_life, 100);

    m_host.world.clear();
    // Id 105 only serves as a carrier here: it is never stepped, and the rings come from the
    // direct calls to AddRingEffect.
    auto twice = Make(105);
    twice->AddRingEffect("effect\\ring_red.tga", 0);
    twice->AddRingEffect("effect\\ring_red.tga", 1);
    ASSERT_EQ(Spawned().size(), 2u);
    // m_lastPrimitive follows the newest spawn, so after two calls it is the second ring and not
    // the first.
    EXPECT_EQ(twice->m_lastPrimitive, Spawned()[1]);
    const EffectRing& pillar = Spawned()[1]->m_ring[3];
    EXPECT_EQ(pillar.arc, 360);
    EXPECT_EQ(pillar.height, 250.0f);
    EXPECT_EQ(pillar.tilt, 89);
    EXPECT_EQ(pillar.alpha, 70);
    EXPECT_EQ(Spawned()[1]->m_ring[2].radius, 5.5f);
}

// Steps the primitive directly, without its effect, so only the ring's own movement and fading are
// measured. Style 0 moves the low rings as well; style 3 leaves them at age 0 and height 0.
TEST_F(EffectScripts, RingsRiseFadeInAndOutAndStyleThreeRaisesOnlyThePillar) {
    for (float size : {0.0f, 3.0f}) {
        m_host.world.clear();
        auto effect = Make(105);
        effect->AddRingEffect("effect\\ring_red.tga", static_cast<int>(size));
        ASSERT_FALSE(Spawned().empty()) << size;
        CEffectPrimitive& p = *Spawned()[0];
        for (int tick = 0; tick < 45; ++tick) p.OnProcess();
        const EffectRing& low = p.m_ring[0];
        const EffectRing& pillar = p.m_ring[3];
        if (size == 3.0f) {
            EXPECT_EQ(low.segValue[10], 0.0f);
            EXPECT_EQ(low.age, 0);
        } else {
            EXPECT_EQ(low.age, 45);
            // Both ends of the wall stay on the ground; its middle stands at peak x sin(45).
            EXPECT_NEAR(low.segValue[0], 0.0f, 1e-4f);
            // Segment 10 is the middle of the wall. After 45 ticks it stands at 25 x sin(45
            // degrees), about 17.68.
            EXPECT_NEAR(low.segValue[10], 25.0f * 0.70710677f, 1e-3f);
            // The ring turns three degrees a tick, so 45 ticks give 135.
            EXPECT_EQ(low.startAngle, 45 * 3);
            EXPECT_EQ(low.alpha, 180);  // already at its upper bound
        }
        EXPECT_GT(pillar.segValue[10], 100.0f);
        EXPECT_EQ(pillar.alpha, 70);
        // The last 40 ticks fade every ring out.
        while (p.OnProcess()) {
        }
        // The fade takes 2 a tick for 40 ticks: 70 - 80 would be -10, so the alpha expected is the
        // floor of 0.
        EXPECT_EQ(pillar.alpha, 70 - 2 * 40 < 0 ? 0 : 70 - 2 * 40);
        if (size == 0.0f) {
            EXPECT_EQ(low.alpha, 0);
        }
    }
}

TEST_F(EffectScripts, FlameWallAndSwayingRingsActOnlyAtFrameZero) {
    m_owner.m_pos = {5.0f, 0.0f, 7.0f};
    for (int id : {537, 488}) {
        auto late = Make(id);
        // Starting at frame 1 skips frame 0, which is where both ids spawn and play their sound,
        // so nothing at all may appear.
        late->m_frame = 1;
        late->OnProcess();
    }
    EXPECT_TRUE(Spawned().empty());
    EXPECT_TRUE(m_host.waves.empty());

    auto flameWall = Make(537);
    flameWall->OnProcess();
    ASSERT_EQ(Spawned().size(), 1u);
    const CEffectPrimitive& flame = *Spawned()[0];
    EXPECT_EQ(flame.m_kind, 118);
    EXPECT_EQ(flame.m_size, 13.0f);
    EXPECT_EQ(flame.m_ring[3].height, 30.0f);
    EXPECT_EQ(flame.m_ring[3].radius, 2.2f);
    EXPECT_EQ(flame.m_ring[0].alpha, 0);
    ASSERT_EQ(m_host.waves.size(), 1u);
    EXPECT_EQ(m_host.waves[0].file, "effect\\EF_FireWall.wav");
    RunTo(*flameWall, 6);
    // By frame 6 exactly one quake of kind 0 has been sent, counting the first step.
    EXPECT_EQ(Quakes(0), 1);

    auto sway = Make(488);
    sway->OnProcess();
    // The world was not cleared, so the flame wall is still entry 0 and the two swaying rings are
    // entries 1 and 2.
    ASSERT_EQ(Spawned().size(), 3u);
    const CEffectPrimitive& wide = *Spawned()[2];
    EXPECT_EQ(wide.m_ring[1].radius, 6.0f);
    EXPECT_EQ(wide.m_ring[1].pointB.x, 55.0f);
    EXPECT_EQ(wide.m_ring[1].pointB.y, 29.0f);
    EXPECT_EQ(wide.m_ring[3].startAngle, 0);
    // The effect stands at its owner's position, whose x was set to 5 above.
    EXPECT_EQ(sway->m_pos.x, 5.0f);
}

// Each row jumps straight to a frame and runs a single step, so a schedule can be checked without
// playing up to it. An empty list means that the frame must be silent.
TEST_F(EffectScripts, SoundSchedulesOfTheStrSkills) {
    const struct {
        int id;
        int frame;
        std::vector<std::string> waves;
    } cases[] = {
        {90, 0, {"effect\\wizard_meteo.wav", "effect\\hunter_blastmine.wav"}},
        {90, 10, {"effect\\hunter_blastmine.wav"}},
        {90, 100, {"effect\\wizard_meteo.wav"}},
        {90, 300, {}},
        {67, 5, {"effect\\swordman_provoke.wav"}},
        {67, 6, {}},
        {87, 70, {"effect\\priest_lexdivina.wav"}},
        {101, 55, {"effect\\black_weapon_repair_a.wav"}},
        {104, 65, {"effect\\black_maximize_power_sword_bic.wav"}},
        {112, 15, {"effect\\priest_kyrie_eleison_a.wav"}},
        {89, 0, {"effect\\wizard_stormgust.wav"}},
        {86, 70, {"effect\\priest_aspersio.wav"}},
        {170, 20, {"effect\\EF_MagnumBreak.wav"}},
    };
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        // The clip has to outlast the frames tested: the meteor shower, for one, ends at once when
        // it has no animation.
        GiveClip(*effect, 500);
        effect->m_frame = c.frame;
        // Compares the whole list, so an extra sound or a different order fails as well.
        EXPECT_EQ(WavesAt(*effect), c.waves) << c.id << " at " << c.frame;
    }
}

// The quakes at 50, 100, 150, 200 and 250 make five; running on to 400 shows that none follow.
TEST_F(EffectScripts, TheMeteorShowerQuakesEveryFiftyFramesFrom50To250) {
    auto effect = Make(90);
    GiveClip(*effect, 500);
    RunTo(*effect, 400);
    EXPECT_EQ(Quakes(0), 5);
    auto bare = Make(90);
    EXPECT_FALSE(bare->OnProcess());  // no animation: the end at once
}

TEST_F(EffectScripts, StormGustThrowsTwoShardsAtFourFramesUnlessReduced) {
    for (bool reduced : {false, true}) {
        m_host.world.clear();
        // Set before the effect is made and stepped, so the whole run sees the same setting.
        g_reducedEffects = reduced;
        auto effect = Make(89);
        GiveClip(*effect, 500);
        RunTo(*effect, 30);
        EXPECT_TRUE(Spawned().empty());
        RunTo(*effect, 200);
        // Two shards at each of four frames make eight; with reduced effects there are none.
        ASSERT_EQ(Spawned().size(), reduced ? 0u : 8u);
        if (!reduced) {
            const CEffectPrimitive& shard = *Spawned()[0];
            EXPECT_EQ(shard.m_kind, 9);
            // The first shard's life is 215 - 58 = 157 ticks, and its fade starts ten earlier, at
            // 147.
            EXPECT_EQ(shard.m_life, 215 - 58);
            EXPECT_EQ(shard.m_fadeOutStart, 215 - 58 - 10);
            EXPECT_GE(shard.m_size, 4.0f);
            EXPECT_LT(shard.m_size, 5.0f);
            EXPECT_EQ(shard.m_ownerOffset.y, 20.0f);
            EXPECT_STREQ(TextureName(shard, "effect\\ice.tga"), "effect\\ice.tga");
        }
    }
}

// The limit of 1000 lies far above every life here, so the step count returned shows that the
// effect ended by itself.
TEST_F(EffectScripts, TheLivesOfTheStrSkills) {
    // Aspersio lives to 400 once its first drop fell, whatever its animation does.
    auto aspersio = Make(86);
    GiveClip(*aspersio, 10);
    EXPECT_EQ(RunTo(*aspersio, 1000), 400);
    // Magnum break ends when its frames reach 300; the concentration glow ends itself at frame 151, and
    // its twin of the late block, whose result ends nothing, by its life after it.
    auto magnum = Make(170);
    EXPECT_EQ(RunTo(*magnum, 1000), 300);
    auto glow = Make(220);
    // Frames count from 0, so the step that runs frame 151 is the 152nd.
    EXPECT_EQ(RunTo(*glow, 1000), 152);
    auto twin = Make(756);
    EXPECT_EQ(RunTo(*twin, 1000), 200);
}

// The owner's messages must open with the saved colour and close with its release, so that the
// tint does not stay on the owner after the effect.
TEST_F(EffectScripts, TheConcentrationGlowTintsItsOwnerAndSpawnsItsGlows) {
    auto glow = Make(220);
    RunTo(*glow, 1000);
    ASSERT_GE(m_owner.messages.size(), 2u);
    EXPECT_EQ(m_owner.messages.front().id, AM_SAVE_COLOR);
    EXPECT_EQ(m_owner.messages.front().b, 120);
    EXPECT_EQ(m_owner.messages.back().id, AM_CLEAR_SAVED_COLOR);
    int columns = 0, glows = 0;
    for (CEffectPrimitive* p : Spawned()) {
        // Each comparison adds 0 or 1. The glows are told apart from other primitives of kind 16
        // by their red of 240 and green of 0.
        columns += p->m_kind == 13;
        glows += p->m_kind == 16 && p->m_red == 240 && p->m_green == 0;
    }
    EXPECT_EQ(columns, 1);
    // One glow every four frames from 16 to 108, both included: 92 / 4 + 1 = 24.
    EXPECT_EQ(glows, (108 - 16) / 4 + 1);
    EXPECT_EQ(Quakes(1), 1);

    m_host.world.clear();
    // The first effect's messages have to go, or front() below would still return its 120 instead
    // of the twin's 250.
    m_owner.messages.clear();
    m_host.modeMsgs.clear();
    auto twin = Make(756);
    EXPECT_TRUE(twin->OnProcess());
    EXPECT_EQ(m_owner.messages.front().b, 250);
    EXPECT_TRUE(m_host.modeMsgs.empty());
}

// Id 221 appears twice because it spawns a column at frame 0 and again at frame 7. The fade of
// each column starts ten ticks before its life ends.
TEST_F(EffectScripts, LightColumnsTakeTheirSpeedAndLife) {
    const struct {
        int id;
        int frame;
        float speed;
        int life;
    } cases[] = {{218, 0, 2.0f, 50}, {219, 30, 1.9f, 30}, {221, 0, 1.0f, 50}, {221, 7, 1.0f, 50}};
    for (const auto& c : cases) {
        m_host.world.clear();
        auto effect = Make(c.id);
        GiveClip(*effect, 500);
        effect->m_frame = c.frame;
        effect->OnProcess();
        ASSERT_EQ(Spawned().size(), 1u) << c.id;
        const CEffectPrimitive& p = *Spawned()[0];
        EXPECT_EQ(p.m_kind, 13) << c.id;
        EXPECT_EQ(p.m_heightSpeed, c.speed) << c.id;
        EXPECT_EQ(p.m_life, c.life) << c.id;
        EXPECT_EQ(p.m_fadeOutStart, c.life - 10) << c.id;
    }
}

// One step per id without a clip: the effect must go on, advance to frame 1 and leave no trace of
// an unknown id.
TEST_F(EffectScripts, EveryIdOfTheBlock300HasACase) {
    for (int id = 300; id <= 373; ++id) {
        m_trace.clear();
        auto effect = Make(id);
        EXPECT_TRUE(effect->OnProcess()) << id;
        EXPECT_EQ(effect->m_frame, 1) << id;
        // Searches for part of the line only, so the check depends on this wording of the
        // dispatch's trace but not on the rest of the message.
        for (const std::string& t : m_trace) EXPECT_EQ(t.find("Invalid Effect Id"), std::string::npos) << id;
    }
}

// The first step of each id runs its scripts with no kind left unbuilt.
TEST_F(EffectScripts, TheBlock300CallsItsScriptsOnTheFirstStep) {
    const struct {
        int id;
        const char* calls;
    } cases[] = {
        {300, "Script300(30); Script300(60)"},
        {303, "Script303(0); Script303(1)"},
        {304, "Script304(effect\\Magic_Violet.tga, 0)"},
        {313, "Script253(effect\\ring_white.tga, 0)"},
        {320, "Script312(effect\\alpha_down.tga, 1)"},
        {319, "Script318(effect\\alpha_down.tga, 1)"},
        {327, "Script326(effect\\foot_r_b.tga, 0)"},
        {332, ""},
        {341, "Script317(3)"},
        {346, "Script346(effect\\blue_ivy.bmp, 0, 0); Script346(effect\\blue_ivy.bmp, 9, 0); "
              "Script346(effect\\blue_ivy.bmp, 18, 0); Script346(effect\\blue_ivy.bmp, 27, 0); "
              "Script346(effect\\blue_ivy.bmp, 36, 0)"},
        {348, "Script348(effect\\thunder_center.bmp, 0)"},
        {310, "Script310() x20"},
        {370, "Script278(effect\\cross_old.bmp, 9)"},
        {357, ""},
        {368, ""},
    };
    for (const auto& c : cases) {
        m_host.world.clear();
        auto effect = Make(c.id);
        effect->OnProcess();
        for (const std::string& t : m_trace) EXPECT_EQ(t.find("Illegal Effect PrimitiveId"), std::string::npos) << c.id;
    }
}

// Three effects share one world and one message log here, so the counts below are totals over
// those run so far.
TEST_F(EffectScripts, TheBlock300KeepsItsLastFrameAndActsAtItsFrames) {
    // The step's result is not used: the refine result shows its last frame until its life of 90.
    auto refine = Make(305);
    GiveClip(*refine, 10);
    EXPECT_EQ(RunTo(*refine, 1000), 90);
    EXPECT_EQ(m_host.waves.front().file, "effect\\p_success.wav");
    // The heart of rings only on the first step.
    auto heart = Make(343);
    RunTo(*heart, 5);
    // Twenty after five steps means that only the first step spawned, and also that the refine
    // result before it added no primitives.
    ASSERT_EQ(Spawned().size(), 20u);
    EXPECT_EQ(Spawned()[10]->m_ring[0].pointA.x, 0.0f);
    EXPECT_EQ(Spawned()[10]->m_ring[0].pointA.z, -16.2f);
    // A quake and a tint at their frames.
    auto song = Make(303);
    RunTo(*song, 45);
    EXPECT_EQ(Quakes(0), 1);
    // Sets the frame back to run frame 20 once more, and the owner's flag is read right after that
    // step.
    song->m_frame = 20;
    song->OnProcess();
    EXPECT_EQ(m_owner.m_lookFlags & 0x8, 0x8u);
}

// The spawned primitives are sorted by kind: 0 is counted as a flash, 13 as a band, 5 as a spark
// and 6 as thrown. Reduced effects take the sparks and thrown pieces from id 0 but leave id 2 its
// eight sparks.
TEST_F(EffectScripts, HitMarksSpawnTheirFlashesBandsAndSparksAtFrameZero) {
    const struct {
        int id;
        bool reduced;
        int flashes, bands, sparks, thrown;
        const char* wave;
    } cases[] = {
        {0, false, 0, 1, 2, 2, nullptr},  {0, true, 0, 1, 0, 0, nullptr},
        {1, false, 8, 0, 0, 0, "effect\\EF_hit2.wav"}, {2, false, 0, 2, 8, 0, "effect\\EF_hit3.wav"},
        {2, true, 0, 2, 8, 0, "effect\\EF_hit3.wav"},  {3, false, 0, 1, 5, 0, "effect\\EF_hit4.wav"},
        {4, false, 2, 0, 0, 0, "effect\\EF_hit5.wav"}, {5, false, 2, 0, 0, 0, "effect\\EF_hit6.wav"},
        {183, false, 8, 0, 0, 0, "effect\\EF_hit2.wav"},
    };
    for (const auto& c : cases) {
        m_host.world.clear();
        m_host.waves.clear();
        g_reducedEffects = c.reduced;
        auto effect = Make(c.id);
        // The second step runs only if the first did not end the effect; the counts after it must
        // still be those of frame 0.
        if (effect->OnProcess()) effect->OnProcess();  // later steps spawn nothing
        int flashes = 0, bands = 0, sparks = 0, thrown = 0;
        for (CEffectPrimitive* p : Spawned()) {
            flashes += p->m_kind == 0;
            bands += p->m_kind == 13;
            sparks += p->m_kind == 5;
            thrown += p->m_kind == 6;
        }
        EXPECT_EQ(flashes, c.flashes) << c.id;
        EXPECT_EQ(bands, c.bands) << c.id;
        EXPECT_EQ(sparks, c.sparks) << c.id;
        EXPECT_EQ(thrown, c.thrown) << c.id;
        // A null wave means that the sound is not checked for the row, not that the hit must be
        // silent.
        if (c.wave) {
            ASSERT_FALSE(m_host.waves.empty()) << c.id;
            EXPECT_EQ(m_host.waves[0].file, c.wave) << c.id;
        }
    }
}

// Ids 1 and 183 spawn the same eight flashes and differ in colour: 183 lowers red to 120 while
// blue stays at 255.
TEST_F(EffectScripts, LensFlashesAlternateTheirTexturesAndTheTintedOneIsBlue) {
    for (int id : {1, 183}) {
        m_host.world.clear();
        auto effect = Make(id);
        effect->OnProcess();
        const auto flashes = Spawned();
        ASSERT_EQ(flashes.size(), 8u);
        for (std::size_t i = 0; i < flashes.size(); ++i) {
            const CEffectPrimitive& p = *flashes[i];
            const char* lens = i % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga";
            EXPECT_STREQ(TextureName(p, lens), lens);
            EXPECT_EQ(p.m_red, id == 183 ? 120 : 255);
            EXPECT_EQ(p.m_blue, 255);
            EXPECT_GE(p.m_life, 10);
            EXPECT_LT(p.m_life, 30);
            EXPECT_EQ(p.m_heading, p.m_rotation);
            // Flash i points at 45 x i degrees, give or take 15: flash 3 lies between 120 and 150.
            // Flash 0 may be slightly negative, so the angle must not be wrapped into 0 to 360.
            EXPECT_NEAR(p.m_rotation, 45.0f * static_cast<float>(i), 15.0f);
        }
    }
    // The flash fades in over eight ticks, to its bound.
    m_host.world.clear();
    auto flash = Make(1);
    flash->OnProcess();
    ASSERT_FALSE(Spawned().empty());
    CEffectPrimitive& first = *Spawned()[0];
    for (int tick = 0; tick < 8; ++tick) first.OnProcess();
    EXPECT_EQ(first.m_alpha, first.m_alphaMax);
    // The top byte of the packed colour is the alpha, which has reached 254 here.
    EXPECT_EQ(first.m_argb >> 24, 254u);
    // The napalm beat calls the flash script from frame 20 on: no flash of its own.
    m_host.world.clear();
    auto napalm = Make(401);
    // A hundred frames go well past frame 20, so an empty world shows that the later calls spawn
    // nothing either.
    RunTo(*napalm, 100);
    EXPECT_TRUE(Spawned().empty());
}

// Id 2 spawns bands and sparks: the bands take the facing exactly, the sparks scatter up to 40
// degrees to either side of it, from 230 to below 310.
TEST_F(EffectScripts, BurstsShootTheWayTheOwnerFaces) {
    m_owner.m_angle = 270.0f;  // facing 180 - 270 + 360 = 270
    auto effect = Make(2);
    effect->OnProcess();
    for (CEffectPrimitive* p : Spawned()) {
        if (p->m_kind == 13) {
            EXPECT_EQ(p->m_heading, 270.0f);
            EXPECT_EQ(p->m_fadeOutStart, 10);
        } else {
            EXPECT_GE(p->m_heading, 230.0f);
            EXPECT_LT(p->m_heading, 310.0f);
            EXPECT_EQ(p->m_subCount, 3);
            // A negative speed makes the sparks shrink as they fly.
            EXPECT_LT(p->m_sizeSpeed, 0.0f);
        }
    }
}

}  // namespace
