// The item-gain pop-up: filled by the pick-up answer through the game mode's
// own dispatch, one box for gains that follow each other, its width from the
// gain text, five seconds on the fake clock, and clicks that go through it.
#include "tests/wnd/char/CharWndFixture.h"
#include "tests/wnd/char/CharWndGame.h"

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "wnd/char/UITimedPopupWnd.h"

namespace {

class TimedPopupWnd : public CharWndTest {
protected:
    // The message table is loaded after the fixture's own set-up, because the gain text is built
    // from message 153.
    void SetUp() override {
        CharWndTest::SetUp();
        LoadMsgStringTable();
    }
};

// The pick-up answer: [2..3] index [4..5] count [6..7] item id [8] identified
// [9] damaged [10] refine [11..18] cards [19..20] location [21] type [22] result
std::vector<std::uint8_t> PickedUp(int index, int count, int itemId) {
    // Bytes not set below stay zero, the result among them. Only the low byte of index is written,
    // so it must stay under 256; count and itemId get two bytes, so 909 goes out as 8d 03.
    std::vector<std::uint8_t> p(23, 0);
    p[0] = 0xa0;
    p[2] = static_cast<std::uint8_t>(index);
    p[4] = static_cast<std::uint8_t>(count);
    p[5] = static_cast<std::uint8_t>(count >> 8);
    p[6] = static_cast<std::uint8_t>(itemId);
    p[7] = static_cast<std::uint8_t>(itemId >> 8);
    p[8] = 1;
    p[21] = 3;  // an etc item
    return p;
}

TEST_F(TimedPopupWnd, WidthsAreWholeStepsOf28AfterTheMargin) {
    // Pairs of text width and box width. The box starts at 56, which holds a text of 2, and grows
    // by 28 for each started step: 31 is 29 more than 2, so two steps give 112, and 200 needs
    // eight steps for 280. A negative width counts as the smallest.
    const int kCases[][2] = {{0, 56}, {2, 56}, {3, 84}, {30, 84}, {31, 112}, {-40, 56}, {200, 280}};
    for (const auto& c : kCases) EXPECT_EQ(UITimedPopupWnd::WidthFor(c[0]), c[1]) << c[0];
}

TEST_F(TimedPopupWnd, GainsFillOneBoxThatGoesFiveSecondsAfterTheLast) {
    CGameMode game;
    WithGameMode(game, [&] {
        // No window is made by hand: handling the packet has to create the pop-up.
        ASSERT_TRUE(FeedZone(game, PickedUp(5, 3, 512)));
        auto* popup = dynamic_cast<UITimedPopupWnd*>(windowMgr.GetWindow(WID_TIMEDPOPUP));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_x, 220);
        EXPECT_EQ(popup->m_y, 51);
        EXPECT_EQ(popup->m_iconItemName, "512");
        EXPECT_EQ(popup->m_isIdentified, 1);
        EXPECT_EQ(popup->m_item.m_itemName, "512");
        EXPECT_EQ(popup->m_item.m_num, 3);
        // The expected text takes the name from an item set up the same way, so the test does not
        // depend on what item 512 is called.
        ItemInfo named;
        named.m_itemName = "512";
        named.m_isIdentified = 1;
        EXPECT_EQ(popup->m_measureText, FormatMsgText(GetMsgString(153), {named.GetDisplayName(), "3"}));
        // The pop-up measures the expected text itself, so the width check follows the font in
        // use.
        EXPECT_EQ(popup->m_w, UITimedPopupWnd::WidthFor(popup->GetTextWidth(popup->m_measureText.c_str(), 0, 0, 12,
                                                                              false)));
        EXPECT_EQ(popup->m_h, 32);
        EXPECT_EQ(popup->m_showTime, 50000u);

        // The second gain comes at 53000 and restarts the time, so the end moves from 55000 to
        // 58000.
        clock.Advance(3000);
        popup->OnProcess();
        ASSERT_TRUE(FeedZone(game, PickedUp(6, 12, 909)));
        EXPECT_EQ(windowMgr.GetWindow(WID_TIMEDPOPUP), popup) << "the same box";
        EXPECT_EQ(popup->m_iconItemName, "909");
        EXPECT_EQ(popup->m_item.m_num, 12);
        EXPECT_EQ(popup->m_showTime, 53000u);

        clock.Advance(5000);
        popup->OnProcess();
        EXPECT_EQ(windowMgr.GetWindow(WID_TIMEDPOPUP), popup) << "five seconds, not more";
        // At 58000 exactly 5000 have passed and the box stays; at 58001 it goes. The popup pointer
        // must not be used after this OnProcess.
        clock.Advance(1);
        popup->OnProcess();
        EXPECT_EQ(windowMgr.GetWindow(WID_TIMEDPOPUP), nullptr);
    });
}

TEST_F(TimedPopupWnd, TheMouseGoesThroughTheBox) {
    UIWindow* popup = windowMgr.MakeWindow(WID_TIMEDPOPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(windowMgr.WindowAt(popup->m_x + 10, popup->m_y + 10), nullptr) << "the ground beneath";
    UIWindow* below = windowMgr.MakeWindow(WID_QUESTDETAIL);
    ASSERT_NE(below, nullptr);
    // The other window is placed so that the tested point lies 15 pixels inside it.
    below->Move(popup->m_x - 5, popup->m_y - 5);
    // The pop-up is put in front on purpose: the lower window can then be found only if the search
    // passes over the pop-up.
    windowMgr.BringToTop(popup);
    EXPECT_EQ(windowMgr.WindowAt(popup->m_x + 10, popup->m_y + 10), below);
}

}  // namespace
