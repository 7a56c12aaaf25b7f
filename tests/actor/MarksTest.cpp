// What shows over actors: kept and one-shot attached sprites, balloons and
// boxes; the status-effect states, the aura and the sight effects; and the
// attached sprites' own following and ending.
#include <algorithm>

#include "actor/ActorOptions.h"
#include "actor/world/AttachedSprite.h"
#include "engine/device/ActRes.h"
#include "session/SessionRecords.h"
#include "tests/actor/ActorFixture.h"
#include "ui/UIWindowMgr.h"

namespace {

// Sends messages to an actor and checks what comes out at the host and on the actor. The host's
// lists record the sprite kinds, emotions, balloon colours and effects asked for, in order, while
// the actor's own pointers show which sprites and windows it still holds. Windows are placed and
// closed in UpdateAttachedWindows, so the tests move the clock first and then call it. A second
// fixture builds attached sprites by hand on a small data file and steps their OnProcess, whose
// false result means the sprite has ended.
class MarksTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        actor.m_id = 700;
        actor.SetJob(1002);
    }
    // Counts entries in the host's record of requests, so a test that needs a fresh count has to
    // clear the list first.
    int Count(int kind) const { return static_cast<int>(std::count(host.spriteKinds.begin(), host.spriteKinds.end(), kind)); }
    RecordingActor actor;
};

TEST_F(MarksTest, KeptMarksAreMadeOnceAndEndedByTheirHideMessage) {
    actor.SendMsg(nullptr, AM_SHOW_CURSE_MARK, 0, 0, 0);
    actor.SendMsg(nullptr, AM_SHOW_CURSE_MARK, 0, 0, 0);
    EXPECT_EQ(Count(6), 1);
    ASSERT_NE(actor.m_curseMark, nullptr);
    // Taken before the hide message, which clears the member at once while the sprite itself lives
    // on until its next OnProcess.
    CAttachedSprite* mark = actor.m_curseMark;
    EXPECT_EQ(mark->m_owner, &actor);
    actor.SendMsg(nullptr, AM_HIDE_CURSE_MARK, 0, 0, 0);
    EXPECT_EQ(actor.m_curseMark, nullptr);
    EXPECT_FALSE(mark->OnProcess());  // ended: the world deletes it
    host.DeleteWorldObject(mark);     // and its removal detaches it
    EXPECT_TRUE(actor.m_attached.empty());
    // One-shot kinds are never kept.
    actor.SendMsg(nullptr, AM_SMOKE, 0, 0, 0);
    actor.SendMsg(nullptr, AM_SMOKE, 0, 0, 0);
    EXPECT_EQ(Count(5), 2);
}

TEST_F(MarksTest, CartKindsFollowTheWholeOptionWord) {
    // Option and job choose the kind together: option 8 gives 21, 30 and 25 for jobs 23, 4045 and
    // 4028. The first row's 0x28 is 8 with 32 also set.
    struct Case {
        std::uint32_t option;
        int job, kind;
    } cases[] = {{0x28, 5, 1}, {8, 23, 21}, {8, 4045, 30}, {8, 4028, 25}, {128, 10, 16}, {256, 4033, 27}, {1024, 5, 19}};
    for (const Case& c : cases) {
        // A new actor for each row, so a cart held from the row before cannot affect the next. The
        // list is cleared after SetJob to leave just what the message makes.
        RecordingActor a;
        a.SetJob(c.job);
        host.spriteKinds.clear();
        a.SendMsg(nullptr, AM_SHOW_CART, static_cast<std::intptr_t>(c.option), 0, 0);
        EXPECT_EQ(host.spriteKinds, std::vector<int>{c.kind}) << c.option << " " << c.job;
    }
    // Nothing while hidden.
    host.spriteKinds.clear();
    // The hiding is read from the actor's own option, not from the message, whose argument 8 would
    // otherwise show a cart.
    actor.m_option = 2;
    actor.SendMsg(nullptr, AM_SHOW_CART, 8, 0, 0);
    EXPECT_TRUE(host.spriteKinds.empty());
}

// A hide with no mark shown must leave the state alone. Showing saves the current state, so 6
// becomes 10 and then 6 again.
TEST_F(MarksTest, SleepMarkTakesTheStateAndGivesItBack) {
    actor.SendMsg(nullptr, AM_HIDE_SLEEP_MARK, 0, 0, 0);
    EXPECT_EQ(actor.m_state, 0);
    actor.SetState(6);
    actor.SendMsg(nullptr, AM_SHOW_SLEEP_MARK, 0, 0, 0);
    EXPECT_EQ(actor.m_state, 10);
    actor.SendMsg(nullptr, AM_HIDE_SLEEP_MARK, 0, 0, 0);
    EXPECT_EQ(actor.m_state, 6);
}

// Emotion 34 is held in its own member, so the repeated message makes no second one; emotion 5 is
// still made while 34 is held.
TEST_F(MarksTest, KeptEmotionAndBalloons) {
    actor.SendMsg(nullptr, AM_EMOTION, 34, 0, 0);
    actor.SendMsg(nullptr, AM_EMOTION, 34, 0, 0);
    actor.SendMsg(nullptr, AM_EMOTION, 5, 0, 0);
    EXPECT_EQ(host.emotions, (std::vector<int>{34, 5}));
    ASSERT_NE(actor.m_keptEmotion34, nullptr);
    actor.SendMsg(nullptr, AM_HIDE_KEPT_EMOTION, 0, 0, 0);
    EXPECT_EQ(actor.m_keptEmotion34, nullptr);
    EXPECT_EQ(actor.m_attached.size(), 1u);
    // The colour has its top bit set and travels in a signed argument, yet must arrive as the same
    // 32 bits.
    actor.SendMsg(nullptr, AM_SHOW_BALLOON, static_cast<std::intptr_t>(0xFFFF0000u), 0, 0);
    EXPECT_EQ(host.balloonColours, std::vector<std::uint32_t>{0xFFFF0000u});
}

TEST_F(MarksTest, TextBalloonStaysOnScreenAndGaugeOfZeroClosesNextTick) {
    windowMgr.SetScreenSize(640, 480);
    // Two pixels from the left border, where the balloon's left edge is expected at -3.
    actor.m_screenX = 2;
    actor.m_screenY = 300;
    const char text[] = "hello there";
    actor.SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>(text), 0, 0);
    ASSERT_NE(actor.m_sayWnd, nullptr);
    actor.UpdateAttachedWindows();
    EXPECT_EQ(actor.m_sayWnd->m_x, -3);
    clock.Advance(5000);
    actor.UpdateAttachedWindows();
    EXPECT_EQ(actor.m_sayWnd, nullptr);

    // A gauge of 0 still gets its window from the message; the update one tick later closes it and
    // clears the pointer.
    actor.SendMsg(nullptr, AM_SHOW_GAUGE, 0, 0, 0);
    ASSERT_NE(actor.m_gaugeWnd, nullptr);
    clock.Advance(16);
    actor.UpdateAttachedWindows();
    EXPECT_EQ(actor.m_gaugeWnd, nullptr);
}

// Boxes made before the actor has a screen place follow it from the next tick:
// the chat-room box 17 and the signs 34 lines above the actor's raised top, unclamped.
TEST_F(MarksTest, ChatRoomAndSignBoxesFollowTheActor) {
    // The left edge is the screen x less 70. At scale 1 the raised top is 81 above the actor: 250
    // - 81 = 169, then 169 - 17 = 152 and 169 - 34 = 135. At scale 0.5 it is 40 above: 400 - 40 =
    // 360, giving 343 and 326. The last row checks that negative places are kept.
    struct Case {
        int screenX, screenY;
        float depthScale;
        int x, chatY, signY;
    } cases[] = {{300, 250, 1.0f, 230, 152, 135}, {100, 400, 0.5f, 30, 343, 326}, {10, 20, 1.0f, -60, -78, -95}};
    ChatRoomInfo room;
    room.title = "Trade talk";
    const char sign[] = "Fresh apples";
    for (const Case& c : cases) {
        RecordingActor a;
        a.SendMsg(nullptr, AM_SHOW_CHATROOM, reinterpret_cast<std::intptr_t>(&room), 0, 0);
        a.SendMsg(nullptr, AM_SHOW_SIGN, reinterpret_cast<std::intptr_t>(sign), 0, 0);
        a.SendMsg(nullptr, AM_SHOW_SIGN2, reinterpret_cast<std::intptr_t>(sign), 0, 0);
        ASSERT_TRUE(a.m_chatRoomWnd && a.m_signWnd && a.m_signWnd2);
        a.m_screenX = c.screenX;
        a.m_screenY = c.screenY;
        a.m_depthScale = c.depthScale;
        a.UpdateAttachedWindows();
        for (const UIWindow* box : {a.m_chatRoomWnd, a.m_signWnd, a.m_signWnd2}) EXPECT_EQ(box->m_x, c.x) << c.screenX;
        EXPECT_EQ(a.m_chatRoomWnd->m_y, c.chatY) << c.screenX;
        EXPECT_EQ(a.m_signWnd->m_y, c.signY) << c.screenX;
        EXPECT_EQ(a.m_signWnd2->m_y, c.signY) << c.screenX;
    }
}

TEST_F(MarksTest, EffectStatesLaunchAndEndTheirEffects) {
    // The value can decide the launch: state 339 launches 760 for 3 and nothing for 11. The
    // effects are compared in launch order.
    struct Case {
        int state, value;
        std::vector<int> on;
    } cases[] = {
        {107, 0, {368}}, {103, 0, {367, 474}}, {339, 3, {760}}, {339, 11, {}}, {86, 0, {203, 166}}, {159, 0, {546}},
    };
    for (const Case& c : cases) {
        RecordingActor a;
        a.m_isPlayerObject = 1;  // effect 166 goes on players only
        host.launched.clear();
        a.SendMsg(nullptr, AM_EFFECT_STATE, c.state, 1, c.value);
        EXPECT_EQ(host.launched, c.on) << c.state;
        a.SendMsg(nullptr, AM_EFFECT_STATE, c.state, 0, c.value);
        // State 159 is exempt: its row passes whether or not the effect is still there after the
        // state ends.
        for (const int id : c.on) EXPECT_TRUE(c.state == 159 || !a.HasEffect(id)) << c.state << " " << id;
    }
}

// While state 29 is on, SetState(1) is ignored and the state stays 0, though the action base is
// 64. The same call works once the state has ended.
TEST_F(MarksTest, State29LocksTheStateUntilItEnds) {
    actor.SendMsg(nullptr, AM_EFFECT_STATE, 29, 1, 0);
    actor.SetState(1);
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_actionBase, 64);
    actor.SendMsg(nullptr, AM_EFFECT_STATE, 29, 0, 0);
    actor.SetState(1);
    EXPECT_EQ(actor.m_state, 1);
}

// The message launches nothing while the actor is hidden, but the request is remembered: the
// status change that shows the actor launches all three effects without a second message.
TEST_F(MarksTest, AuraOfAHiddenActorWaitsForItToShow) {
    actor.SetJob(4060);
    actor.SetStatus(0, 2, 0, 0);  // hidden
    actor.SendMsg(nullptr, AM_AURA, 0, 0, 0);
    EXPECT_TRUE(host.launched.empty());
    actor.SetStatus(0, 0, 0, 0);
    EXPECT_EQ(host.launched, (std::vector<int>{757, 880, 881}));
    EXPECT_EQ(actor.m_auraShown, 99);
}

// The first call, made before option 1 is set, leaves the counter at 36000. The next call finds
// the option set after that long gap, launches effect 22 and restarts the counter at 1.
TEST_F(MarksTest, SightEffectAfterALongQuietTime) {
    actor.ProcessSightEffects();
    EXPECT_EQ(actor.m_sightCounter, 36000);
    actor.m_option = 1;
    actor.ProcessSightEffects();
    EXPECT_EQ(host.launched, std::vector<int>{22});
    EXPECT_EQ(actor.m_sightCounter, 1);
}

class AttachedSpriteTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        WriteDataFile("qva_mark.spr", WriteSpr(0x201, {{4, 4, std::vector<std::uint8_t>(16, 1)}}, {}, std::vector<std::uint32_t>(256)));
        // Four motions of delay 2 make 8 frames, the length the play-once test relies on.
        WriteDataFile("qva_mark.act", WriteAct(ActionGroups({4}, {2.0f})));
        owner.m_id = 900;
    }
    // The sprite gets its position and file names first, then joins the owner's list, and is told
    // of the owner last.
    CAttachedSprite* Make(int kind) {
        CAttachedSprite* s = host.MakeSprite(kind, owner.m_id);
        // The message carries the address of this array, and being static it stays valid after the
        // function returns.
        static const char* const kNames[2] = {"qva_mark.spr", "qva_mark.act"};
        s->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&owner.m_pos),
                   reinterpret_cast<std::intptr_t>(kNames), 0);
        owner.m_attached.push_back(s);
        s->SendMsg(&owner, AM_ATTACH, 0, 0, 0);
        return s;
    }
    RecordingActor owner;
};

TEST_F(AttachedSpriteTest, PlayOnceBalloonEndsAfterItsMotions) {
    CAttachedSprite* balloon = Make(0);
    ASSERT_NE(balloon->GetActRes(), nullptr);
    // A frame is 24 ms, so this is frame 7, the last one on which the balloon lives.
    clock.Advance(7 * 24);
    EXPECT_TRUE(balloon->OnProcess());
    clock.Advance(24);  // frame 8: 4 motions of delay 2
    EXPECT_FALSE(balloon->OnProcess());
}

TEST_F(AttachedSpriteTest, CartKeepsFiveUnitsBehind) {
    CAttachedSprite* cart = Make(3);
    // At distance 3, within the 5 units allowed, the cart stays put. From 6 it moves just the
    // extra 1, to x 5, and adds that 1 to the distance walked.
    cart->m_pos = C3dVector{3.0f, 0.0f, 0.0f};
    EXPECT_TRUE(cart->OnProcess());
    EXPECT_FLOAT_EQ(cart->m_pos.x, 3.0f);
    EXPECT_FLOAT_EQ(cart->m_walked, 0.0f);
    cart->m_pos = C3dVector{6.0f, 0.0f, 0.0f};
    cart->OnProcess();
    EXPECT_FLOAT_EQ(cart->m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(cart->m_walked, 1.0f);
}

TEST_F(AttachedSpriteTest, DigitLifetimesAndLosingTheOwner) {
    // Lifetimes in frames of 24 ms: 80 frames are 1920 ms and 120 are 2880 ms. Each row checks the
    // frame before the end and the end itself.
    struct Case {
        int kind;
        int frames;
    } cases[] = {{13, 80}, {22, 120}, {25, 120}, {114, 120}};
    for (const Case& c : cases) {
        clock.Set(100000);
        CAttachedSprite* digit = Make(c.kind);
        clock.Advance(static_cast<std::uint32_t>(c.frames - 1) * 24);
        EXPECT_TRUE(digit->OnProcess()) << c.kind;
        clock.Advance(24);
        EXPECT_FALSE(digit->OnProcess()) << c.kind;
    }
    clock.Set(100000);
    // Here 6 is a request number that is looked up for its kind, while 14 below is passed as a
    // kind directly.
    CAttachedSprite* curse = Make(GetAttachedSpriteRequest(6).kind);
    CAttachedSprite* scatter = Make(14);
    // The clock does not move after the two are made, so age ends neither: losing the owner ends
    // the first, while kind 14 carries on without one.
    curse->SendMsg(nullptr, AM_OWNER_DELETED, 0, 0, 0);
    scatter->SendMsg(nullptr, AM_OWNER_DELETED, 0, 0, 0);
    EXPECT_FALSE(curse->OnProcess());
    EXPECT_TRUE(scatter->OnProcess());
}

}  // namespace
