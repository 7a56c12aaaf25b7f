// The slot machine on a hand-moved clock with a wheel of ten frames, the cart
// choice by base level and the two-row placeholder list, as the window
// manager makes them; what they send goes to a recording current mode.
#include <cstdio>
#include <string>
#include <vector>

#include "session/ModeMsgId.h"
#include "platform/file/Folder.h"
#include "res/file/File.h"
#include "res/core/ResMgr.h"
#include "tests/wnd/social/SocialWndFixture.h"
#include "tools/writers/SpriteWriter.h"
#include "session/WindowId.h"
#include "ui/controls/UIListBox.h"
#include "wnd/social/UICartSelectWnd.h"
#include "wnd/social/UIPlaceholderListWnd.h"
#include "wnd/social/UISlotMachineWnd.h"

namespace {

using namespace socialtest;

// Steps a slot machine wheel, a cart choice and a small list through clicks and messages and
// checks their state and the mode messages they give out. The fixture writes its own wheel sprite
// and empties the resource cache around each test. Frames stands in for the game loop, and since
// the clock moves only when a test moves it, stop and closing times can be checked to the
// millisecond. This number is the message that first hands the wheel the value its click sends,
// and later the result.
constexpr int kSetParam = 80;

// The folders are made parent first, relative to the working directory. A file that cannot be
// opened is skipped without an error.
void WriteSprite(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    MakeFolder("data");
    MakeFolder("data\\sprite");
    CFile out;
    if (out.Open(("data\\sprite\\" + name).c_str(), CFile::kWrite))
        out.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// A wheel of one 4 x 4 image: action 0 and action 1 of ten frames each.
void WriteWheel() {
    SprWriterPaletteImage image;
    image.width = image.height = 4;
    // Sixteen indices for 4 x 4 pixels, each pointing at palette entry 1.
    image.indices.assign(16, 1);
    WriteSprite("SlotMachine.spr", WriteSpr(0x201, {image}, {}, std::vector<std::uint32_t>(256, 0x00C08040)));
    ActWriterDoc doc;
    for (int action = 0; action < 2; ++action) {
        // Ten frames make 0 to 9 the valid frame numbers, so the stops on 7 and 3 checked below
        // both exist.
        std::vector<ActWriterMotion> frames(10);
        for (ActWriterMotion& m : frames) m.clips.push_back(ActWriterClip{-2, -2, 0});
        doc.actions.push_back(frames);
    }
    WriteSprite("SlotMachine.act", WriteAct(doc));
}

class SlotMachine : public SocialWndFixture {
protected:
    void SetUp() override {
        SocialWndFixture::SetUp();
        // Emptied before the files are written, so that the window loads this wheel and not one
        // cached under the same name.
        CResMgr::GetInstance()->UnloadAll();
        WriteWheel();
    }
    void TearDown() override {
        SocialWndFixture::TearDown();
        CResMgr::GetInstance()->UnloadAll();
    }
    // Frames of the game loop: each processes and draws the wheel once.
    void Frames(UISlotMachineWnd* wheel, int n, int msEach = 0) {
        // The wheel can close itself inside OnProcess, which would leave the pointer dangling. Its
        // existence is therefore checked before each round and again before the drawing. With
        // msEach at 0 the clock stands still.
        for (int i = 0; i < n && Exists(WID_SLOTMACHINE); ++i) {
            wheel->OnProcess();
            if (!Exists(WID_SLOTMACHINE)) return;
            wheel->OnDraw();
            clock.Advance(msEach);
        }
    }
    static UISlotMachineWnd* Wheel() { return dynamic_cast<UISlotMachineWnd*>(windowMgr.MakeWindow(WID_SLOTMACHINE)); }
};

TEST_F(SlotMachine, OneClickSendsTheAttemptAndKeysDoNothing) {
    // An ASSERT inside the lambda leaves only the lambda, so the comparison after it still runs.
    const auto sent = WithMode([&] {
        UISlotMachineWnd* wheel = Wheel();
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->m_x, 320 - 98);
        EXPECT_EQ(wheel->m_y, 240 - 128);
        wheel->SendMsg(nullptr, kSetParam, 0, 4711, 0);
        wheel->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        wheel->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
        wheel->OnLBtnDown(30, 40);
        // The second click must add nothing: the recorded list below holds a single message.
        wheel->OnLBtnDown(30, 40);
        EXPECT_EQ(wheel->m_action, 1);
        EXPECT_EQ(wheel->m_stopFrame, 7);
        EXPECT_TRUE(Exists(WID_SLOTMACHINE));
    });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_019F, 4711, 0, 0}}));
}

TEST_F(SlotMachine, TheWheelStopsOnTheResultsFrameAndClosesTwoSecondsLater) {
    WithMode([&] {
        UISlotMachineWnd* wheel = Wheel();
        ASSERT_NE(wheel, nullptr);
        Frames(wheel, 25);
        EXPECT_GE(wheel->m_tick, 0);
        wheel->OnLBtnDown(10, 10);
        // Waiting for the answer the wheel may rest on the click's frame; that is no stop.
        Frames(wheel, 40, 100);
        // The 40 frames took 4000 ms, longer than the two seconds after which a stopped wheel
        // closes, so a rest on frame 7 taken for a stop would have closed the window.
        EXPECT_EQ(wheel->Frame(), 7);
        EXPECT_EQ(wheel->m_stopTime, -1);
        ASSERT_TRUE(Exists(WID_SLOTMACHINE));
        wheel->SendMsg(nullptr, kSetParam, 1, 3, 0);  // failed: stop on frame 3
        EXPECT_EQ(wheel->m_speed, 7);
        // The count ends the loop after 500 frames, so a wheel that never stops fails the
        // assertion instead of hanging the test. The clock does not move meanwhile, so the two
        // seconds are measured exactly.
        int frames = 0;
        while (wheel->m_stopTime == -1 && frames++ < 500) Frames(wheel, 1);
        ASSERT_NE(wheel->m_stopTime, -1);
        EXPECT_EQ(wheel->Frame(), 3);
        clock.Advance(1999);
        Frames(wheel, 3);
        EXPECT_EQ(wheel->Frame(), 3);
        EXPECT_TRUE(Exists(WID_SLOTMACHINE));
        clock.Advance(1);
        Frames(wheel, 1);
        EXPECT_FALSE(Exists(WID_SLOTMACHINE));
    });
}

TEST_F(SlotMachine, WithoutAResultTheWheelClosesAfterItsTimeOut) {
    WithMode([&] {
        UISlotMachineWnd* wheel = Wheel();
        ASSERT_NE(wheel, nullptr);
        Frames(wheel, 100, 1000);  // not clicked: it waits as long as the player does
        ASSERT_TRUE(Exists(WID_SLOTMACHINE));
        wheel->OnLBtnDown(10, 10);
        // At exactly the time-out the window is still there; one millisecond more closes it.
        clock.Advance(UISlotMachineWnd::kResultTimeoutMs);
        Frames(wheel, 1);
        EXPECT_TRUE(Exists(WID_SLOTMACHINE));
        clock.Advance(1);
        Frames(wheel, 1);
        EXPECT_FALSE(Exists(WID_SLOTMACHINE));
    });
}

TEST_F(SlotMachine, TheCartChoiceOffersCartsByBaseLevel) {
    // Pairs of base level and number of carts, on both sides of each limit: 40 still gives one
    // cart and 41 gives two.
    const int levels[][2] = {{1, 1}, {40, 1}, {41, 2}, {65, 2}, {66, 3}, {80, 3}, {81, 4}, {90, 4}, {91, 5}, {999, 5}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level[0]);
        windowMgr.RemoveAllWindows();
        g_session.m_baseLevel = level[0];
        UIWindow* carts = windowMgr.MakeWindow(WID_CARTSELECT);
        ASSERT_NE(carts, nullptr);
        std::vector<int> xs;
        // Going by id puts the positions in cart order whatever the order of the children. Level
        // 66 gives 11, 81 and 151.
        for (int i = 0; i < 5; ++i)
            for (UIWindow* child : carts->m_children)
                if (child->m_id == 9000 + i) {
                    xs.push_back(child->m_x);
                    EXPECT_EQ(child->m_y, 28);
                    EXPECT_EQ(child->m_w, 70);
                }
        std::vector<int> expected;
        for (int i = 0; i < level[1]; ++i) expected.push_back(11 + 70 * i);
        EXPECT_EQ(xs, expected);
    }
    g_session.m_baseLevel = 91;
    const auto sent = WithMode([&] {
        windowMgr.RemoveAllWindows();
        UIWindow* carts = windowMgr.MakeWindow(WID_CARTSELECT);
        ASSERT_NE(carts, nullptr);
        carts->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        carts->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
        carts->SendMsg(nullptr, UM_COMMAND, 9005, 0, 0);  // no such cart
        EXPECT_TRUE(Exists(WID_CARTSELECT));
        // Ids count from 9000 and the message counts carts from 1, so 9004 is sent as 5. The
        // window is gone at once, without a frame in between.
        carts->SendMsg(nullptr, UM_COMMAND, 9004, 0, 0);
        EXPECT_FALSE(Exists(WID_CARTSELECT));
        windowMgr.MakeWindow(WID_CARTSELECT)->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_FALSE(Exists(WID_CARTSELECT));
    });
    EXPECT_EQ(sent, (std::vector<SentMsg>{{MM_REQ_PKT_01AF, 5, 0, 0}}));
    // The session is shared with other tests, so the level is put back.
    g_session.m_baseLevel = 0;
}

TEST_F(SlotMachine, ThePlaceholderListHasTwoRowsAndItsButtonsClose) {
    // Each button closes the list, so each needs a new one.
    for (int button : {ID_OK, ID_CANCEL}) {
        auto* list = dynamic_cast<UIPlaceholderListWnd*>(windowMgr.MakeWindow(WID_PLACEHOLDERLIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_list->m_items, (std::vector<std::string>{"__________", "**********"}));
        EXPECT_EQ(list->m_list->m_x, 12);
        EXPECT_EQ(list->m_list->m_w, 176);
        EXPECT_EQ(list->m_list->m_h, 60);
        // This list ignores the close command, even once a frame has passed.
        list->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
        EXPECT_TRUE(windowMgr.IsLive(list));
        Frame();
        EXPECT_TRUE(windowMgr.IsLive(list));
        list->SendMsg(nullptr, UM_COMMAND, button, 0, 0);
        Frame();
        EXPECT_FALSE(windowMgr.IsLive(list));
    }
}

}  // namespace
