// The status window made by the manager: the raise arrows by points and cost,
// the raise request it sends the current mode, its placement record at the
// window's real height and its hover texts.
#include "tests/wnd/char/CharWndFixture.h"
#include "tests/wnd/char/CharWndGame.h"

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "res/core/ByteReader.h"
#include "ui/controls/UIButton.h"
#include "wnd/char/UIStatusWnd.h"

namespace {

// Status value numbers. The six stats follow each other from kStr and their costs from kStrCost in
// the same row order, so row 2 is value 15 with its cost in value 34.
enum : int { kPoints = 9, kStr = 13, kStrCost = 32 };

class StatusWnd : public CharWndTest {
protected:
    // A method that returns a value cannot use ASSERT, so a failed cast is only noted here and the
    // caller gets null. Each caller has to check the result before using it.
    UIStatusWnd* Make() {
        auto* status = dynamic_cast<UIStatusWnd*>(windowMgr.MakeWindow(WID_STATUS));
        EXPECT_NE(status, nullptr);
        return status;
    }
};

TEST_F(StatusWnd, ArrowsShowWhereThePointsPayTheCostAndRaiseByOne) {
    // An arrow that may be used stands at x 79; one that may not is moved to -261, left of the
    // window, rather than removed. The button object is therefore there in every case and can
    // still be clicked by message.
    struct Case {
        int points, cost;
        int arrowX;
        std::vector<ModeCall> sent;
    } const kCases[] = {
        {3, 4, -261, {}},
        {4, 4, 79, {{MM_REQ_PKT_00BB, kStr, 1, 0}}},
        {20, 2, 79, {{MM_REQ_PKT_00BB, kStr, 1, 0}}},
        {9, 0, -261, {{MM_REQ_PKT_00BB, kStr, 1, 0}}},  // at its maximum: no arrow; the server refuses the rest
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, cost " + std::to_string(c.cost));
        // The old window goes first and the values are set before Make, so the arrow's place comes
        // from a window built on this case's points and cost.
        windowMgr.RemoveAllWindows();
        g_session.SetStatusValue(kPoints, c.points);
        g_session.SetStatusValue(kStrCost, c.cost);
        UIStatusWnd* status = nullptr;
        const std::vector<ModeCall> sent = WithRecordingMode([&] {
            status = Make();
            // This return leaves only the lambda; the comparison of the sent calls below still
            // runs.
            if (!status) return;
            EXPECT_EQ(status->m_raiseButtons[0]->m_x, c.arrowX);
            EXPECT_EQ(status->m_raiseButtons[0]->m_y, 6);
            // Command 143 belongs to row 0. It is sent even where the arrow is hidden, which shows
            // that the command checks the points for itself: 3 points against a cost of 4 send
            // nothing, while a cost of 0 is payable and sends a request.
            status->SendMsg(status->m_raiseButtons[0], UM_COMMAND, 143, 0, 0);
        });
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(StatusWnd, EachRowRaisesItsOwnStat) {
    g_session.SetStatusValue(kPoints, 10);
    // The costs become 2 to 7, all within the 10 points, so all six arrows start in view.
    for (int row = 0; row < 6; ++row) g_session.SetStatusValue(kStrCost + row, 2 + row);
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIStatusWnd* status = Make();
        if (!status) return;
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(status->m_raiseButtons[row]->m_x, 79) << row;
            EXPECT_EQ(status->m_raiseButtons[row]->m_y, 6 + 16 * row) << row;
            // The sender is null, so the row can only come from the command number: 143 + 3 raises
            // value 13 + 3 = 16.
            status->SendMsg(nullptr, UM_COMMAND, 143 + row, 0, 0);
        }
        // Fewer points: the status handlers' refresh moves the dearer arrows away.
        g_session.SetStatusValue(kPoints, 4);
        status->SendMsg(nullptr, UIStatusWnd::kRefreshStatus, 0, 0, 0);
        // With 4 points left, the costs 2, 3 and 4 of the first three rows can still be paid,
        // while 5, 6 and 7 cannot. A cost equal to the points counts as payable.
        const int expected[] = {79, 79, 79, -261, -261, -261};
        for (int row = 0; row < 6; ++row) EXPECT_EQ(status->m_raiseButtons[row]->m_x, expected[row]) << row;
    });
    // The literal 30 is the number behind MM_REQ_PKT_00BB, so a renumbering of the messages shows
    // up here. The list also proves that the refresh sends no request.
    const std::vector<ModeCall> expected = {{30, 13, 1, 0}, {30, 14, 1, 0}, {30, 15, 1, 0},
                                            {30, 16, 1, 0}, {30, 17, 1, 0}, {30, 18, 1, 0}};
    EXPECT_EQ(sent, expected);
}

// The window is 103 high and stores 103: that record comes back; 120 never fits it.
TEST_F(StatusWnd, ItsRecordIsCheckedAgainstItsRealHeight) {
    // What was stored before the window opens, then the place and height it must open with.
    struct Case {
        FoldWndInfo stored;
        int x, y, h;
    };
    const auto fold = [](int x, int y, int w, int h, int org) {
        FoldWndInfo f;
        f.x = x, f.y = y, f.w = w, f.h = h, f.orgHeight = org;
        return f;
    };
    // A record that is refused falls back as a whole to 185, 300 and the full height. The last one
    // is refused because 400 + 103 = 503 passes the 480 lines of the screen.
    const Case kCases[] = {
        {fold(40, 50, 280, 103, 103), 40, 50, 103},
        {fold(40, 50, 280, 17, 103), 40, 50, 17},  // stored folded: opens folded
        {fold(40, 50, 280, 120, 120), 185, 300, 103},
        {fold(40, 50, 250, 103, 103), 185, 300, 103},
        {fold(40, 400, 280, 103, 103), 185, 300, 103},  // below the screen's bottom
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.stored.h) + " at " + std::to_string(c.stored.y));
        windowMgr.RemoveAllWindows();
        // This has to follow the removal above: removing a window stores its placement and would
        // overwrite the case's record.
        STATUSWNDINFO = c.stored;
        UIStatusWnd* status = Make();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->m_x, c.x);
        EXPECT_EQ(status->m_y, c.y);
        EXPECT_EQ(status->m_h, c.h);
        // The unfolded height is kept apart from the current one, so a window opened at 17 still
        // knows to unfold to 103.
        EXPECT_EQ(status->m_restoreHeight, 103);
        windowMgr.RemoveAllWindows();  // stores the placement
        EXPECT_EQ(STATUSWNDINFO.h, c.h);
        EXPECT_EQ(STATUSWNDINFO.orgHeight, 103);
        // What was just stored has to pass the same check on a 640 by 480 screen, or the next
        // opening would throw the placement away.
        EXPECT_TRUE(IsValidWndInfo(WndInfoKind::Status, &STATUSWNDINFO, 640, 480));
    }
}

TEST_F(StatusWnd, FoldingGoesToTheTitleBarAndBack) {
    UIStatusWnd* status = Make();
    ASSERT_NE(status, nullptr);
    // One command toggles both ways: the window starts at 103, folds to 17, unfolds and folds
    // again. The close command below is thus tried on a folded window.
    for (const int h : {17, 103, 17}) {
        status->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(status->m_h, h);
    }
    status->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_STATUS), nullptr);
}

TEST_F(StatusWnd, HoverAreasNameTheirValues) {
    // Inside this test the name hides the enumerator kPoints. The points sit on the edges of the
    // areas: x 36 and y 23 still belong to text 248, x 37 or y 24 to none, and 0 means no text.
    // The next row starts 16 lower, so y 27 gives 249.
    const struct {
        int x, y, text;
    } kPoints[] = {
        {9, 11, 248},   {36, 23, 248},  {37, 23, 0},    {9, 24, 0},     {9, 27, 249},   {20, 100, 253},
        {102, 11, 254}, {102, 75, 259}, {129, 91, 258}, {183, 59, 263}, {210, 71, 263}, {183, 75, 0},
        {190, 43, 262}, {190, 30, 261}, {0, 0, 0},
    };
    for (const auto& p : kPoints) EXPECT_EQ(UIStatusWnd::HoverText(p.x, p.y), p.text) << p.x << "," << p.y;
}

}  // namespace

namespace {

// The raise arrow's request leaves as the stat-up packet; the server's answers
// update the session and move the arrow away once the points run short.
TEST_F(StatusWnd, ARaiseGoesOutAsAPacketAndTheAnswersMoveTheArrow) {
    // A real game mode takes the place of the recording one, so the request runs on to the packet
    // bytes.
    CGameMode game;
    g_session.SetStatusValue(kPoints, 5);
    g_session.SetStatusValue(kStrCost, 4);
    g_session.SetStatusValue(kStr, 40);
    WithGameMode(game, [&] {
        UIStatusWnd* status = Make();
        ASSERT_NE(status, nullptr);
        ASSERT_EQ(status->m_raiseButtons[0]->m_x, 79);
        status->SendMsg(status->m_raiseButtons[0], UM_COMMAND, 143, 0, 0);
        ASSERT_EQ(GamePackets().size(), 1u);
        // The packet number and the stat number are words with the low byte first; the amount is a
        // single byte. This is stat 13 raised by 1.
        EXPECT_EQ(GamePackets()[0], (std::vector<std::uint8_t>{0xbb, 0x00, 13, 0, 1}));
        // Raised to 41, the next point costs 5, one point is left.
        EXPECT_TRUE(FeedZone(game, {0xbc, 0x00, 13, 0, 1, 41}));
        EXPECT_TRUE(FeedZone(game, {0xbe, 0x00, 32, 0, 5}));
        EXPECT_TRUE(FeedZone(game, {0xb0, 0x00, 9, 0, 1, 0, 0, 0}));
        EXPECT_EQ(g_session.GetStatusValue(kStr), 41);
        // No refresh message is sent by hand here: the handling of the answers has to reach the
        // open window. One point against the new cost of 5 hides the arrow.
        EXPECT_EQ(status->m_raiseButtons[0]->m_x, -261);
        status->SendMsg(status->m_raiseButtons[0], UM_COMMAND, 143, 0, 0);
        EXPECT_EQ(GamePackets().size(), 1u) << "no points for another raise";
    });
}

}  // namespace
