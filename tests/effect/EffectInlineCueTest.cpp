// The inline steps of the ids above 490 that time sounds to their frames: each
// cue at its frames and from its place while the owner walks, the screen
// quakes, the owner's messages, the looping animation and the calls around
// the cues.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/EffectStrTable.h"
#include "engine/math/Trig.h"
#include "engine/render/StrRes.h"
#include "session/ModeMsgId.h"
#include "tests/effect/EffectTestHost.h"
#include "tools/writers/EffectWriter.h"
#include "tools/writers/SampleEffectFamilies.h"
#include "tools/writers/SampleFigureEffects.h"
#include "tools/writers/SampleLateEffects.h"
#include "tools/writers/SampleRadiantEffects.h"
#include "tools/writers/SampleScanEffects.h"
#include "tools/writers/SampleScriptEffects.h"

namespace {

// Supplies the player that sound offsets are measured from. The pointer stays null until the
// fixture's SetUp assigns it, so that has to happen before an effect steps.
class CueHost : public EffectTestHost {
public:
    CGameActor* GetPlayer() override { return player; }
    CGameActor* player = nullptr;
};

// One received message without its sender. It has no comparison operator, so the owner test
// compares it field by field.
struct OwnerMsg {
    int message;
    std::intptr_t a, b, c;
};

// An owner that keeps the messages its effects send it.
class MessageOwner : public CRenderObject {
public:
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t a, std::intptr_t b,
                          std::intptr_t c) override {
        // Recorded first and then forwarded, so the owner still reacts to the message as a plain
        // CRenderObject would.
        messages.push_back({message, a, b, c});
        return CRenderObject::SendMsg(sender, message, a, b, c);
    }
    std::vector<OwnerMsg> messages;
};

// Holds the host, the walking owner and the player for the whole test, while each effect is a
// local of the test body. The effects are therefore destroyed before the owner they point to.
class EffectInlineCue : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        // A fixed seed makes the random draws of the steps repeat from run to run.
        SeedActorRandom(58);
        g_reducedEffects = false;
        host.player = &player;
        // Away from the origin, so an offset relative to the player cannot be mistaken for an
        // absolute place.
        player.m_pos = {100.0f, -5.0f, 200.0f};
        owner.m_pos = Launch();
    }
    // Launched where the owner stood before it started to walk.
    std::unique_ptr<CEffect> Make(int id, int life = -1) {
        auto effect = std::make_unique<CEffect>();
        // Earlier steps may have left the owner elsewhere on its walk, so it is put back before
        // Init reads it.
        owner.m_pos = Launch();
        effect->Init(&owner, id, 0.0f, 0.0f, 0.0f);
        // A negative life keeps the one Init chose; 0 or more replaces it.
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // The owner's place in step s of its walk.
    static C3dVector OwnerAt(int step) {
        // Each step has its own place and none equals Launch(), so a sound taken from a stale
        // place gives a wrong offset. Step 0 is (5, -3, 11) and step 10 is (75, -3, -29).
        return {5.0f + 7.0f * static_cast<float>(step), -3.0f, 11.0f - 4.0f * static_cast<float>(step)};
    }
    // The sound position relative to the player of a place, at the height.
    C3dVector Relative(const C3dVector& at, float height) const {
        // Only x and z are differences; y is the given height, whatever the two y values are. For
        // the owner at step 1, (12, -3, 7), and the player at (100, -5, 200), the result is (-88,
        // height, -193).
        return {at.x - player.m_pos.x, height, at.z - player.m_pos.z};
    }
    // The frames of the quakes over the steps 0 .. last.
    std::vector<int> QuakeFrames(int id, int last) {
        auto e = Make(id);
        std::vector<int> frames;
        for (int step = 0; step <= last; ++step) {
            // Cleared before each step, so a message found afterwards belongs to this step.
            host.modeMsgs.clear();
            e->OnProcess();
            // Only quake messages with a second value of 0 count. Two of them in one step would
            // list that step twice and fail the comparison.
            for (const auto& m : host.modeMsgs)
                if (m.first == MM_START_QUAKE && m.second == 0) frames.push_back(step);
        }
        return frames;
    }
    static C3dVector Launch() { return {-40.0f, -3.0f, -60.0f}; }

    CueHost host;
    MessageOwner owner;
    CGameActor player;
};

// Chooses which offset the cue test expects. EveryStep expects the same offset as Relative but
// also has the effect's own position checked in each step, including the silent ones.
enum class Pos {
    Relative,   // the owner's place taken at the cue
    Kept,       // m_pos as the effect had it before the step
    EveryStep,  // the owner's place, taken in every step
    Player,     // at the player
    Kick,       // at the listener, rising with the kick
};

// One sound of one id. The frames must be ascending and not empty, because the last one sets how
// long the effect is run. A height left out is 0.
struct CueCase {
    int id;
    std::vector<int> frames;
    const char* wave;
    Pos pos;
    float height;
};

const char* const kTiger = "effect\\복호격.wav";

// An id with two sounds, or one sound at two heights, has a row for each, and every row runs on a
// fresh effect. Rows are matched by wave name, so other sounds of the same id are ignored: 906 is
// run once for its cue at 3 and again for the one at 25.
const CueCase kCues[] = {
    {495, {1, 11, 21, 31}, kTiger, Pos::Relative},
    {770, {1, 11, 21, 31}, kTiger, Pos::Relative},
    {820, {1, 11, 21, 31}, kTiger, Pos::Relative},
    {869, {1, 11, 21, 31}, kTiger, Pos::Relative},
    {503, {0}, "effect\\T_캐스팅.wav", Pos::EveryStep},
    {503, {145}, "effect\\T_영혼.wav", Pos::EveryStep, -50.0f},
    {518, {30}, "effect\\wizard_fire_pillar_b.wav", Pos::Relative},
    {547, {10}, "effect\\T_바람마법.wav", Pos::Relative},
    {553, {5, 20, 35, 50, 65}, "effect\\T_날라차기.wav", Pos::Kick},
    {769, {5, 20, 35, 50, 65}, "effect\\T_날라차기.wav", Pos::Kick},
    {555, {0}, "effect\\T_에너지방출.wav", Pos::Relative},
    {565, {0}, "effect\\h_moonlight_1.wav", Pos::Relative},
    {566, {0}, "effect\\h_moonlight_2.wav", Pos::Relative},
    {567, {0}, "effect\\h_moonlight_3.wav", Pos::Relative},
    {568, {0}, "levelup.wav", Pos::Relative},
    {572, {10}, "effect\\T_따듯한마법.wav", Pos::Relative},
    {584, {5}, "effect\\풀버스터.wav", Pos::Relative},
    {593, {0}, "_heal_effect.wav", Pos::Relative},
    {596, {0}, "_heal_effect.wav", Pos::Relative},
    {598, {0}, "_heal_effect.wav", Pos::Relative},
    {608, {45}, "_heal_effect.wav", Pos::Relative},
    {609, {50}, "caramel_die.wav", Pos::Relative},
    {610, {0}, "_heal_effect.wav", Pos::Relative},
    {611, {0}, "caramel_die.wav", Pos::Relative},
    {621, {0}, "effect\\풍인.wav", Pos::Relative},
    {623, {28}, "effect\\피어싱샷.wav", Pos::Relative},
    {624, {1}, "effect\\t_바람방출.wav", Pos::Relative},
    {627, {21}, "effect\\디스암.wav", Pos::Relative},
    {628, {0}, "effect\\더스트샷.wav", Pos::Relative},
    {630, {0}, "effect\\그림자베기.wav", Pos::Relative},
    {632, {0}, "effect\\안개베기.wav", Pos::Relative},
    {633, {0}, "effect\\일섬.wav", Pos::Relative},
    {635, {0}, "effect\\폭염룡.wav", Pos::Relative},
    {636, {0}, "effect\\빙정락.wav", Pos::Relative},
    {637, {10}, "effect\\데스페라도.wav", Pos::Relative},
    {643, {20}, "effect\\래피드샤워.wav", Pos::Relative},
    {644, {0}, "effect\\매지컬블릿.wav", Pos::Relative},
    {648, {25}, "effect\\트리플액션.wav", Pos::Player},
    {652, {0}, "effect\\EF_hit2.wav", Pos::Relative},
    {666, {0}, "effect\\earth_quake.wav", Pos::Relative},
    {668, {1}, "effect\\dragonfear.wav", Pos::Relative},
    {669, {1}, "effect\\wideb.wav", Pos::Relative},
    {676, {10}, "effect\\EF_DecAgility.wav", Pos::Relative},
    {677, {1}, "effect\\wideb.wav", Pos::Relative},
    {708, {0}, "effect\\wizard_stormgust.wav", Pos::Kept},
    {724, {1}, "effect\\wl_siennaexecrate.wav", Pos::Relative},
    {726, {10}, "effect\\t_에너지방출.wav", Pos::Relative},
    {727, {1}, "crimson_r.wav", Pos::EveryStep},
    {728, {1}, "hell_in.wav", Pos::EveryStep},
    {734, {1}, "chainlight.wav", Pos::EveryStep},
    {745, {1}, "aimed.wav", Pos::EveryStep},
    {746, {1}, "arrowstorm.wav", Pos::EveryStep},
    {747, {1}, "lauagnus.wav", Pos::EveryStep},
    {748, {1}, "lauagnus.wav", Pos::EveryStep},
    {753, {1}, "effect\\샤프슈팅.wav", Pos::Kept},
    {771, {1}, "effect\\assasin_enchantpoison.wav", Pos::Player},
    {771, {1}, "effect\\EF_PoisonAttack.wav", Pos::Player},
    {776, {45}, "effect\\데스페라도.wav", Pos::Player},
    {781, {5}, "effect\\MAGNETICFIELD.wav", Pos::Relative},
    {794, {0}, "effect\\INFRAREDSCAN.wav", Pos::Player},
    {795, {30}, "effect\\wizard_fire_pillar_b.wav", Pos::Kept},
    {797, {0}, "effect\\wl_siennaexecrate.wav", Pos::Player},
    {802, {6}, "effect\\wl_whiteimprison.wav", Pos::Player},
    {807, {0}, "effect\\EF_Bash.wav", Pos::Relative},
    {807, {35}, "effect\\rog_intimidate.wav", Pos::Kept},
    {810, {25}, "effect\\triangle.wav", Pos::Kept},
    {825, {1}, "effect\\dimension.wav", Pos::Player},
    {830, {1}, "effect\\EF_BeginSpell.wav", Pos::Player},
    {882, {10}, "effect\\LG_EXEEDBREAK.wav", Pos::Relative},
    {885, {5}, "effect\\mon_맹룡과강.wav", Pos::Relative},
    {889, {5}, "effect\\mon_맹룡과강.wav", Pos::Relative},
    {906, {3}, "effect\\프레셔.wav", Pos::Relative},
    {906, {25}, "effect\\LG_SHIELDPRESS.wav", Pos::Relative},
    {909, {10}, "effect\\LG_BANDING.wav", Pos::Relative},
    {910, {10}, "effect\\LG_INSPIRATION.wav", Pos::Relative},
    {930, {3}, "effect\\프레셔.wav", Pos::Relative},
    {930, {22}, "effect\\S바레티르스피어.wav", Pos::Relative},
    {944, {1}, "effect\\매직 크래쉬.wav", Pos::Player},
    // The cues of the tinting ids.
    {512, {44}, "effect\\연주붕격.wav", Pos::Relative},
    {720, {20}, "effect\\기공포.wav", Pos::Relative},
    {733, {20}, "effect\\기공포.wav", Pos::Relative},
    {791, {0}, "frost_colossus_attack.wav", Pos::Player},
    {907, {26}, "effect\\LG_PINPOINTATTACK.wav", Pos::Relative},
};

// Exact comparison without a tolerance, so the expected places must be computed with the same
// float arithmetic as the effect's.
bool Same(const C3dVector& a, const C3dVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::string Text(const C3dVector& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST_F(EffectInlineCue, EachCueSoundsOnItsFramesFromItsPlaceWhileTheOwnerWalks) {
    for (const CueCase& c : kCues) {
        // The host is shared by all rows, so the sounds of the row before are dropped.
        host.waves.clear();
        auto e = Make(c.id);
        std::vector<int> heard;
        // Three steps beyond the last cue, to catch a sound that repeats right after it. For
        // frames 1, 11, 21, 31 the steps 0 to 34 are run.
        const int last = c.frames.back() + 3;
        for (int step = 0; step <= last; ++step) {
            // The owner moves before the step, so a cue that reads its place sees this step's
            // place and not the previous one.
            owner.m_pos = OwnerAt(step);
            // Taken before the step because the step may overwrite m_pos; Kept cues are expected
            // to sound from this older place.
            const C3dVector before = e->m_pos;
            const std::size_t from = host.waves.size();
            e->OnProcess();
            // A step runs at the frame it finds and then adds one. This check is what lets the
            // step number stand for the frame in the table.
            ASSERT_EQ(e->m_frame, step + 1) << c.id;
            if (c.pos == Pos::EveryStep) {
                EXPECT_TRUE(Same(e->m_pos, OwnerAt(step))) << c.id << " step " << step;
            }
            // Starts at the count taken before the step, so only sounds made by this step are
            // looked at.
            for (std::size_t i = from; i < host.waves.size(); ++i) {
                if (host.waves[i].file != c.wave) continue;
                heard.push_back(step);
                C3dVector expected{};
                // Player leaves the expected offset at zero, since the sound is at the player.
                // Kick uses 5 - step: frame 5 gives 0, 20 gives -15, 35 gives -30 and 50 gives
                // -45. Frame 65 would give -60 but is expected at -50.
                switch (c.pos) {
                case Pos::Relative:
                case Pos::EveryStep: expected = Relative(OwnerAt(step), c.height); break;
                case Pos::Kept: expected = Relative(before, c.height); break;
                case Pos::Player: break;
                case Pos::Kick: expected = {0.0f, step == 65 ? -50.0f : static_cast<float>(5 - step), 0.0f}; break;
                }
                EXPECT_TRUE(Same(host.waves[i].offset, expected))
                    << c.id << " " << c.wave << " at " << step << ": " << Text(host.waves[i].offset) << " not "
                    << Text(expected);
            }
        }
        // Comparing the whole list catches a missing cue, an extra one and one played twice in a
        // step.
        EXPECT_EQ(heard, c.frames) << c.id << " " << c.wave;
    }
}

// Needs no fixture, because no effect is run; it only checks that the writers produce a file for
// every wave the table names.
TEST(EffectInlineCueSamples, EveryCueSoundIsInTheSampleData) {
    std::set<std::string> files;
    // The braces make a list of function pointers, which compiles only while all the makers have
    // the same signature.
    for (const auto& make : {MakeSampleScriptEffectFiles, MakeLateEffectFiles, MakeSampleEffectFamilyFiles,
                             MakeSampleScanEffectFiles, MakeSampleFigureEffectFiles, MakeSampleRadiantEffectFiles})
        for (const auto& file : make()) files.insert(file.first);
    // Table names are relative to the wav folder, so the prefix is added before the lookup.
    for (const CueCase& c : kCues) EXPECT_TRUE(files.count(std::string("wav\\") + c.wave)) << c.id << " " << c.wave;
    // Checked by hand because id 723, which plays it in every step, has no row in the table.
    EXPECT_TRUE(files.count("wav\\hundred.wav"));
}

TEST_F(EffectInlineCue, TheStormSoundsFromTheLaunchPlaceAfterTheOwnerMoved) {
    auto e = Make(708);
    // Moved after Init but before the first step. The expected offset is that of the launch place,
    // (-140, 0, -260), so the effect must not take the owner's new place first.
    owner.m_pos = {900.0f, 0.0f, 900.0f};
    e->OnProcess();
    ASSERT_EQ(host.waves.size(), 1u);
    EXPECT_TRUE(Same(host.waves[0].offset, Relative(Launch(), 0.0f))) << Text(host.waves[0].offset);
}

TEST_F(EffectInlineCue, TheHundredSoundPlaysInEveryStepFromTheOwner) {
    auto e = Make(723);
    for (int step = 0; step < 6; ++step) {
        owner.m_pos = OwnerAt(step);
        e->OnProcess();
        // The exact count means one sound per step and no other sound from this id during these
        // steps.
        ASSERT_EQ(host.waves.size(), static_cast<std::size_t>(step + 1));
        EXPECT_EQ(host.waves.back().file, "hundred.wav");
        EXPECT_TRUE(Same(host.waves.back().offset, Relative(OwnerAt(step), 0.0f))) << step;
    }
}

TEST_F(EffectInlineCue, QuakesStartOnTheirFramesOnly) {
    std::vector<int> every5;
    // The frames 0, 5 and so on up to 95. The run of 563 goes on to step 160, so a quake at 100 or
    // later would also fail.
    for (int f = 0; f < 100; f += 5) every5.push_back(f);
    ASSERT_EQ(every5.size(), 20u);
    EXPECT_EQ(QuakeFrames(563, 160), every5);
    EXPECT_EQ(QuakeFrames(666, 100), (std::vector<int>{0, 35, 70}));
    EXPECT_EQ(QuakeFrames(668, 40), std::vector<int>{1});
    EXPECT_EQ(QuakeFrames(795, 60), std::vector<int>{35});
    EXPECT_EQ(QuakeFrames(804, 120), (std::vector<int>{0, 40, 80}));
    EXPECT_EQ(QuakeFrames(537, 20), std::vector<int>{5});
    EXPECT_EQ(QuakeFrames(512, 60), std::vector<int>{44});
    EXPECT_EQ(QuakeFrames(835, 60), std::vector<int>{44});
    // The cue-only ids shake nothing.
    for (int id : {495, 708, 745, 810, 930}) EXPECT_TRUE(QuakeFrames(id, 50).empty()) << id;
}

TEST_F(EffectInlineCue, TheOwnerIsToldOnceAtFrameZero) {
    struct Case {
        int id;
        OwnerMsg msg;
    };
    // 605 asks its owner to end effect 604. The other three send a number message that differs
    // only in its second argument, where 654 has 0xFFFF00FF.
    const Case cases[] = {{605, {AM_END_EFFECT, 604, 0, 0}},
                          {652, {AM_SHOW_NUMBER, 1, 0xFFFF0000, 114}},
                          {653, {AM_SHOW_NUMBER, 1, 0xFFFF0000, 114}},
                          {654, {AM_SHOW_NUMBER, 1, 0xFFFF00FF, 114}}};
    for (const Case& c : cases) {
        auto e = Make(c.id);
        // Cleared after Make, so anything sent while the effect was set up is not counted.
        owner.messages.clear();
        for (int step = 0; step < 5; ++step) {
            e->OnProcess();
            // The count must be 1 after the first step and still 1 after the fifth, which proves
            // both that the message is sent at frame 0 and that it is not repeated.
            EXPECT_EQ(owner.messages.size(), 1u) << c.id << " step " << step;
        }
        // Stops the test here if nothing was sent, since the next line reads the first message.
        ASSERT_FALSE(owner.messages.empty());
        const OwnerMsg& m = owner.messages[0];
        EXPECT_EQ(m.message, c.msg.message) << c.id;
        EXPECT_EQ(m.a, c.msg.a) << c.id;
        EXPECT_EQ(m.b, c.msg.b) << c.id;
        EXPECT_EQ(m.c, c.msg.c) << c.id;
    }
}

// Level 3 must create three primitives of kind 125 with types 0, 1, 0, and level 0 must create
// none.
TEST_F(EffectInlineCue, TheWindScriptRunsOncePerLevelWithAlternatingTypes) {
    const struct {
        int level;
        std::vector<int> types;
    } cases[] = {{3, {0, 1, 0}}, {0, {}}};
    for (const auto& c : cases) {
        // The primitives of the previous case stay in the host's world and would be counted again.
        host.world.clear();
        auto e = Make(621);
        // Set after Init and before the only step, so the step itself has to read the level.
        e->m_level = c.level;
        e->OnProcess();
        std::vector<int> types;
        for (const auto& object : host.world)
            if (auto* p = dynamic_cast<CEffectPrimitive*>(object.get()); p && p->m_kind == 125)
                types.push_back(p->m_ring[0].segDone[2]);
        EXPECT_EQ(types, c.types) << c.level;
    }
}

TEST_F(EffectInlineCue, TheLoopingAnimationStartsAgainInTheStepItEnds) {
    StrWriteClip clip;
    // Layer 0 has no keys. Layer 1 has keys at frames 0 and 2, so the clip is three frames long, 0
    // to 2.
    StrWriteLayer empty, moving;
    for (int frame : {0, 2}) {
        StrWriteKey key;
        key.frame = frame;
        key.kind = 0;
        key.x = 320.0f;
        moving.keys.push_back(key);
    }
    moving.textures.push_back("tex0.bmp");
    clip.layers = {empty, moving};
    const std::vector<std::uint8_t> bytes = WriteStr(clip);
    CStrRes res;
    ASSERT_TRUE(res.LoadFromMemory("loop.str", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    auto e = Make(926, 5);  // a life shorter than the ten steps
    e->TakeStr(CResHandle(&res));
    std::vector<int> frames;
    for (int step = 0; step < 10; ++step) {
        // A false result would mean the effect has ended, so each step must keep it alive even
        // past its life of 5.
        ASSERT_TRUE(e->OnProcess()) << step;
        frames.push_back(e->m_frame);
        // After the very first step m_frame is also 1, but nothing has been rewound yet, so step 0
        // is left out.
        if (e->m_frame == 1 && step > 0) {
            EXPECT_EQ(e->m_strKeyIndex[1], 0) << step;
            EXPECT_EQ(e->m_strLayersDone, 0) << step;
            // One and not two: the layer without keys is not waited for.
            EXPECT_EQ(e->m_strLayersToEnd, 1) << step;
        }
    }
    // Frames 0-2 play, the fourth step finds the end and rewinds; a life of 5 is never reached.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
    // Takes the handle to the local resource out of the effect before either of them is destroyed.
    e->TakeStr(CResHandle());
}

TEST_F(EffectInlineCue, WithoutAnOwnerTheStepsSendAndCrashNothing) {
    // Ids that message the owner, shake the screen, loop or otherwise act around the cues. Those
    // of the table are added below; an id with two rows simply runs twice.
    std::vector<int> ids = {563, 605, 652, 653, 654, 926, 894, 905};
    for (const CueCase& c : kCues) ids.push_back(c.id);
    for (int id : ids) {
        auto e = Make(id);
        // Cleared directly, without the message that announces a lost owner, so the block's own
        // null checks are tested.
        e->m_owner = nullptr;
        // The block is called without OnProcess, so the loop advances the frame itself. Only
        // frames 0 to 3 are covered.
        for (int frame = 0; frame < 4; ++frame, ++e->m_frame) e->ProcessIdBlock491();
    }
    // Make still had the owner and the list is never cleared, so this also requires that Init
    // sends it nothing.
    EXPECT_TRUE(owner.messages.empty());
}

}  // namespace
