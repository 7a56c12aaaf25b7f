// Objects that end by themselves: player afterimages fading step by step,
// one pass of an effect sprite, a fading copy and a rising damage digit.
#include <algorithm>

#include "actor/player/Afterimage.h"
#include "actor/world/OneShotObjects.h"
#include "app/script/ScriptMgr.h"
#include "tests/actor/ActorFixture.h"

namespace {

// Runs objects that remove themselves and checks when OnProcess first answers false. The
// afterimages are built from one player whose job, place and frame SetUp fixes, and they fade by
// calls, so Lifetime needs no clock. The damage digit, the fading copy and the one-shot sprite go
// by elapsed time instead, so their tests advance the fake clock before calling OnProcess.
class ShortLivedObjectsTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // The script manager is opened before the job sprite tables are set up and stays open
        // until TearDown, so it is available throughout each test.
        g_session.GetScriptMgr()->Open();
        g_session.InitJobSpriteTables();
        source.m_id = 42;
        source.SetJob(1);
        source.m_pos = C3dVector{10.0f, 1.0f, 20.0f};
        source.m_action = 20;
        source.m_motion = 3;
    }
    void TearDown() override { g_session.GetScriptMgr()->Close(); }
    // Logic ticks until OnProcess answers false, the removing one included.
    static int Lifetime(CSceneObject& object, int limit = 1000) {
        for (int tick = 1; tick <= limit; ++tick)
            if (!object.OnProcess()) return tick;
        // Tells an object that outlived the limit apart from a real lifetime, which is at least 1.
        return -1;
    }
    CPlayerActor source;
};

TEST_F(ShortLivedObjectsTest, AfterimagesFadeByTheirStep) {
    struct Case {
        const char* what;
        int message;  // -1 none
        std::intptr_t a, b, c;
        std::uint32_t colour;  // after the message
        int lifetime;
    };
    const Case cases[] = {
        {"alpha 255, 16 a tick", -1, 0, 0, 0, 0xFFFFFFFF, 16},
        {"tinted: alpha 180, 8 a tick", 0, 100, 150, 200, 0xB46496C8, 23},
        {"masked alpha and step", 1, 0x80, 4, 0, 0x80FFFFFF, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayerAfterimage copy(source);
        if (c.message >= 0) copy.SendMsg(nullptr, c.message, c.a, c.b, c.c);
        EXPECT_EQ(copy.m_color, c.colour);
        // An alpha of exactly 0 still survives its tick; the object goes when a step would take it
        // below 0. 255 - 15 x 16 = 15 ends on tick 16, 180 - 22 x 8 = 4 on tick 23, and 128 - 32 x
        // 4 = 0 only on tick 33.
        EXPECT_EQ(Lifetime(copy), c.lifetime);
    }
}

TEST_F(ShortLivedObjectsTest, ACopyKeepsTheSourcesFrameAndLooks) {
    CPlayerAfterimage copy(source);
    // Ten ticks are fewer than the sixteen this copy lives, so the frame is checked on a live copy
    // that has been processed.
    for (int i = 0; i < 10; ++i) copy.OnProcess();
    EXPECT_EQ(copy.m_action, 20);
    EXPECT_EQ(copy.m_motion, 3);
    EXPECT_EQ(copy.m_id, 42u);
    EXPECT_EQ(copy.GetJob(), 1);
    EXPECT_EQ(copy.m_hasShadow, 0);
    EXPECT_EQ(copy.CopyLayerSpriteNames(), source.CopyLayerSpriteNames());
    EXPECT_FLOAT_EQ(copy.m_pos.z, 20.0f);
}

TEST_F(ShortLivedObjectsTest, TheLingeringCopyHoldsThenLaunchesItsEffectOnce) {
    CPlayerAfterimage2 copy(source);
    int launchedAt = -1, lifetime = 0;
    for (int tick = 1; tick <= 400; ++tick) {
        const std::size_t before = host.launched.size();
        const bool alive = copy.OnProcess();
        if (host.launched.size() > before) {
            EXPECT_EQ(launchedAt, -1) << "launched twice";
            launchedAt = tick;
        }
        // The hold: the colour has to stay opaque white until the fade's first step on tick 108.
        // The effect follows on tick 110, when the fade has already begun.
        if (tick <= 105) {
            ASSERT_EQ(copy.m_color, 0xFFFFFFFFu) << tick;
        }
        if (!alive) {
            lifetime = tick;
            break;
        }
    }
    EXPECT_EQ(launchedAt, 110);
    EXPECT_EQ(host.launched, std::vector<int>{793});
    EXPECT_EQ(lifetime, 165);  // fifteen steps on ticks 108, 112, ... 164
}

TEST_F(ShortLivedObjectsTest, TheWeaponCopyIsRedWhateverItIsTold) {
    CPlayerAfterimage3 copy(source);
    copy.SendMsg(nullptr, 0, 1, 2, 3);
    // The tint 1, 2, 3 is ignored, unlike on the plain afterimage. The alpha 0xB4 is 180, as for a
    // tinted copy.
    EXPECT_EQ(copy.m_color, 0xB4FF3737u);
    copy.SendMsg(nullptr, 2, 77, 0, 0);
    EXPECT_EQ(copy.m_storedValue, 77);
    copy.SendMsg(nullptr, 3, 0, 0, 0);
    EXPECT_EQ(copy.m_motionFrozen, 1);
    // Freezing the motion does not stop the fade: 180 at 8 a tick again gives 23.
    EXPECT_EQ(Lifetime(copy), 23);
}

TEST_F(ShortLivedObjectsTest, ADamageDigitRisesShrinksAndEnds) {
    struct Case {
        int digit, motion;
    };
    // A value outside 0 to 9 falls back to motion 0, so both 12 and -1 show as 0.
    for (const Case& c : {Case{7, 7}, Case{12, 0}, Case{-1, 0}}) {
        CDamageNumber number;
        C3dVector at{5.0f, -20.0f, 5.0f};
        number.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), c.digit, -8);
        EXPECT_EQ(number.m_motion, c.motion) << c.digit;
    }
    CDamageNumber number;
    C3dVector at{5.0f, -20.0f, 5.0f};
    number.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 4, -8);
    // Up is negative y: the digit starts 12 units above the given point and keeps rising from
    // there.
    EXPECT_FLOAT_EQ(number.m_pos.y, -32.0f);
    EXPECT_EQ(number.m_offsetX, -8);
    clock.Advance(240);  // 10 frames
    ASSERT_TRUE(number.OnProcess());
    EXPECT_FLOAT_EQ(number.m_pos.y, -33.8f);
    EXPECT_FLOAT_EQ(number.m_zoom, 2.6f);
    // The alpha falls by 2 a frame: 255 - 10 x 2 = 235. One call covers all ten frames, because
    // the state follows from elapsed time and not from the number of calls.
    EXPECT_EQ(number.GetColorByte(24), 235);
    clock.Advance(240 * 10);  // 110 frames
    ASSERT_TRUE(number.OnProcess());
    EXPECT_FLOAT_EQ(number.m_zoom, 1.0f);
    clock.Advance(240);  // 120 frames: the last one
    EXPECT_TRUE(number.OnProcess());
    clock.Advance(1);
    // The limit is inclusive: at 120 x 24 = 2880 ms the digit still lives, and one millisecond
    // more ends it.
    EXPECT_FALSE(number.OnProcess());
}

TEST_F(ShortLivedObjectsTest, AFadingCopyIsGoneAt255Frames) {
    CFadingObject copy;
    clock.Advance(254 * 24);
    ASSERT_TRUE(copy.OnProcess());
    // One alpha unit is lost per 24 ms frame, so 255 - 254 leaves 1; the next frame reaches 0 and
    // removes the copy.
    EXPECT_EQ(copy.GetColorByte(24), 1);
    EXPECT_EQ(copy.m_isDead, 1);
    clock.Advance(24);
    EXPECT_FALSE(copy.OnProcess());
}

TEST_F(ShortLivedObjectsTest, AOneShotSpritePlaysOnePass) {
    WriteDataFile("\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xCC\xC6\xD1\xC6\xAE.act", WriteAct(ActionGroups({3}, {2.0f})));
    COneShotSprite sprite;
    sprite.SetMotionDelay(2.0f);
    C3dVector at{1.0f, 2.0f, 3.0f};
    sprite.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&at), 0, 1);
    // The last message argument, 1 here, selects the red colour.
    EXPECT_EQ(sprite.m_color, 0xFFFF0000u);
    std::vector<int> motions;
    for (int frame = 0; frame < 20; ++frame) {
        // The clock moves before the first call, so that call already sees frame 1. This is why
        // motion 0 is listed once and the later motions twice.
        clock.Advance(24);
        if (!sprite.OnProcess()) break;
        motions.push_back(sprite.m_motion);
    }
    // Three motions of two frames each; the sixth frame is the end of the pass.
    EXPECT_EQ(motions, (std::vector<int>{0, 1, 1, 2, 2}));
}

TEST_F(ShortLivedObjectsTest, AOneShotSpriteWithoutItsFileEndsAtOnce) {
    COneShotSprite sprite;
    // The clock has not moved: with no motions to play, the very first call already ends the
    // sprite.
    EXPECT_FALSE(sprite.OnProcess());
}

}  // namespace
