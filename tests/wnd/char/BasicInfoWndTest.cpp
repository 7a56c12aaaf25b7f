// The basic-information window made by the manager: its placement record,
// its two layouts and the bars by job and level, the menu toggle of the
// compact layout, the commands that open windows and the hover colour.
#include "tests/wnd/char/CharWndFixture.h"

#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIStatGauge.h"
#include "ui/controls/UIValueBar.h"
#include "wnd/char/UIBasicInfoWnd.h"

namespace {

// Makes the window through the shared manager and compares its fields with expected numbers. Place
// and size come from the global BASICINFOWNDINFO, job and levels from g_session, so a test sets
// these before it calls Make(). Later steps go through SendMsg or the mouse handlers and read the
// same fields again. A control counts as hidden when its position lies outside the window. The
// level and weight tables need no window.
struct Pt {
    int x, y;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};
// GoogleTest picks this overload up for its failure messages, so a mismatch reads (85, 89) rather
// than raw bytes.
std::ostream& operator<<(std::ostream& os, const Pt& p) { return os << "(" << p.x << ", " << p.y << ")"; }
Pt At(const UIWindow* w) { return {w->m_x, w->m_y}; }

class BasicInfoWnd : public CharWndTest {
protected:
    // The cast yields null for a missing window or one of another class. ASSERT cannot be used in
    // a function that returns a value, so the callers assert the pointer themselves.
    UIBasicInfoWnd* Make() {
        auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.MakeWindow(WID_BASICINFO));
        EXPECT_NE(basic, nullptr);
        return basic;
    }
};

TEST_F(BasicInfoWnd, ARecordOfAnotherSizeBecomesTheExpandedDefault) {
    // A record is kept whole or dropped whole: 220 wide with height 112 or 191 keeps its position,
    // while 220x150 loses its 10, 20 as well and opens at 0, 0. The last record has a valid size
    // but would end at 500 + 220 = 720.
    struct Case {
        WndInfo stored;
        WndInfo taken;
    } const kCases[] = {
        {{40, 50, 220, 112}, {40, 50, 220, 112}},
        {{40, 50, 220, 191}, {40, 50, 220, 191}},
        {{10, 20, 220, 150}, {0, 0, 220, 191}},
        {{10, 20, 200, 112}, {0, 0, 220, 191}},
        {{500, 20, 220, 112}, {0, 0, 220, 191}},  // off the right edge of 640
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.stored.x) + "," + std::to_string(c.stored.w) + "x" + std::to_string(c.stored.h));
        windowMgr.RemoveAllWindows();
        BASICINFOWNDINFO = c.stored;
        UIBasicInfoWnd* basic = Make();
        ASSERT_NE(basic, nullptr);
        EXPECT_EQ(Pt({basic->m_x, basic->m_y}), Pt({c.taken.x, c.taken.y}));
        EXPECT_EQ(basic->m_w, c.taken.w);
        EXPECT_EQ(basic->m_h, c.taken.h);
        EXPECT_EQ(BASICINFOWNDINFO.h, c.taken.h);
    }
}

TEST_F(BasicInfoWnd, TheExpandedLayoutPlacesGaugesButtonsAndBarsByJobAndLevel) {
    // A bar at x -200 is parked left of the window, which happens once its own level has reached
    // the job's last one. The two are decided separately: job 23 at 99/70 loses the base bar,
    // since 99 is its last base level, but keeps the job bar, since 70 is below 99.
    struct Case {
        int job, base, jobLevel;
        Pt baseBar, jobBar;
    } const kCases[] = {
        {0, 98, 9, {85, 89}, {85, 101}},
        {0, 99, 10, {-200, 78}, {-200, 88}},        // novice: last job level 10
        {4054, 99, 49, {85, 89}, {85, 101}},        // the newest jobs go on to 150
        {4054, 150, 50, {-200, 78}, {-200, 88}},
        {23, 99, 70, {-200, 78}, {85, 101}},        // job 23 reaches 99
        {4008, 60, 70, {85, 89}, {-200, 88}},       // 4008 to 4022 stop at 70
        {7, 80, 50, {85, 89}, {-200, 88}},          // every other job stops at 50
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("job " + std::to_string(c.job) + " base " + std::to_string(c.base));
        g_session.m_job = c.job;
        g_session.m_baseLevel = c.base;
        g_session.m_jobLevel = c.jobLevel;
        windowMgr.RemoveAllWindows();
        UIBasicInfoWnd* basic = Make();
        ASSERT_NE(basic, nullptr);
        ASSERT_EQ(basic->m_h, UIBasicInfoWnd::kExpandedHeight);
        EXPECT_EQ(At(basic->m_baseExpBar), c.baseBar);
        EXPECT_EQ(At(basic->m_jobExpBar), c.jobBar);
        EXPECT_EQ(At(basic->m_hpGauge), Pt({35, 53}));
        EXPECT_EQ(At(basic->m_spGauge), Pt({35, 68}));
        EXPECT_EQ(At(basic->m_nameLabel), Pt({9, 22}));
        // Rows of four, 53 apart: button 5 has 5 % 4 = 1 and so stands at x 53 in the second row,
        // y 150.
        for (int i = 0; i < UIBasicInfoWnd::kMenuButtons; ++i)
            EXPECT_EQ(At(basic->m_menuButtons[i]), Pt({(i % 4) * 53, i < 4 ? 133 : 150})) << "button " << i;
        EXPECT_EQ(basic->m_battleFieldButton->m_x, -basic->m_battleFieldButton->m_w);
        EXPECT_EQ(At(basic->m_bookingButton), Pt({-1, 191 - 23}));
    }
}

TEST_F(BasicInfoWnd, TheCompactLayoutHidesEverythingUntilItsMenuIsShown) {
    BASICINFOWNDINFO = {0, 0, 220, 112};
    UIBasicInfoWnd* basic = Make();
    ASSERT_NE(basic, nullptr);
    ASSERT_EQ(basic->m_h, UIBasicInfoWnd::kCompactHeight);
    EXPECT_EQ(At(basic->m_nameLabel), Pt({17, 3}));
    for (const UIWindow* hidden : {static_cast<UIWindow*>(basic->m_hpGauge), static_cast<UIWindow*>(basic->m_baseExpBar),
                                   static_cast<UIWindow*>(basic->m_menuButtons[0]),
                                   static_cast<UIWindow*>(basic->m_bookingButton)})
        EXPECT_EQ(At(hidden), Pt({-100, -100}));
    // The fold mark at the right of the body: the menu rows appear below it, and go again.
    const struct {
        // The clicks build on one another, since a hit flips the state. x 208 and 219 and y 37 and
        // 48 still hit; x 207 and y 36 are just outside and leave the state of the row before.
        int x, y;
        bool shown;
    } kClicks[] = {{208, 37, true}, {208, 48, false}, {207, 40, false}, {219, 40, true}, {210, 36, true}};
    for (const auto& click : kClicks) {
        SCOPED_TRACE(std::to_string(click.x) + "," + std::to_string(click.y));
        basic->OnLBtnDown(click.x, click.y);
        EXPECT_EQ(basic->m_secondDisplayFlag != 0, click.shown);
        // The menu keeps its columns and moves up with the shorter body: 191 - 112 = 79, so button
        // 5 goes from y 150 to 71 and the booking button from 168 to 89.
        EXPECT_EQ(At(basic->m_menuButtons[5]), click.shown ? Pt({53, 71}) : Pt({-100, -100}));
        EXPECT_EQ(At(basic->m_bookingButton), click.shown ? Pt({-1, 89}) : Pt({-100, -100}));
    }
}

TEST_F(BasicInfoWnd, TheMinimiseCommandSwitchesLayoutsAndClearsTheMenuFlag) {
    UIBasicInfoWnd* basic = Make();
    ASSERT_NE(basic, nullptr);
    const int heights[] = {112, 191, 112};
    for (const int h : heights) {
        // Set by hand each time, so the 0 below shows that the command clears the flag in both
        // directions.
        basic->m_secondDisplayFlag = 1;
        basic->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(basic->m_h, h);
        EXPECT_EQ(basic->m_secondDisplayFlag, 0);
    }
    basic->OnLBtnDblClk(50, 5);  // the title bar
    EXPECT_EQ(basic->m_h, 191);
    basic->OnLBtnDblClk(50, 30);  // the body does nothing
    EXPECT_EQ(basic->m_h, 191);
}

TEST_F(BasicInfoWnd, MenuCommandsToggleTheirWindows) {
    UIBasicInfoWnd* basic = Make();
    ASSERT_NE(basic, nullptr);
    const struct {
        int command, window;
    } kCases[] = {
        {130, WID_EQUIP}, {133, WID_EQUIP}, {132, WID_ITEM},        {134, WID_SKILLLIST},
        {299, WID_QUEST}, {131, WID_SYSTEMMENU}, {208, WID_DETAILLEVEL}, {317, WID_PARTYBOOKINGLIST},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.command);
        basic->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
        EXPECT_NE(windowMgr.GetWindow(c.window), nullptr);
        basic->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0);
        EXPECT_EQ(windowMgr.GetWindow(c.window), nullptr);
    }
}

TEST_F(BasicInfoWnd, TheCartAndChatRoomCommandsAskFirst) {
    UIBasicInfoWnd* basic = Make();
    ASSERT_NE(basic, nullptr);
    basic->SendMsg(nullptr, UM_COMMAND, 185, 0, 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEM), nullptr) << "no cart";
    // This option bit is the one thing that changes between the two sends, so it decides whether
    // the cart window opens.
    g_session.m_userOption = 0x8;
    basic->SendMsg(nullptr, UM_COMMAND, 185, 0, 0);
    EXPECT_NE(windowMgr.GetWindow(WID_MERCHANTITEM), nullptr);

    ASSERT_NE(windowMgr.MakeWindow(WID_CHATROOM), nullptr);
    basic->SendMsg(nullptr, UM_COMMAND, 152, 0, 0);
    EXPECT_EQ(windowMgr.GetWindow(WID_CHATROOMMAKE), nullptr) << "a chat room is open";
    windowMgr.DeleteWindow(WID_CHATROOM);
    basic->SendMsg(nullptr, UM_COMMAND, 152, 0, 0);
    EXPECT_NE(windowMgr.GetWindow(WID_CHATROOMMAKE), nullptr);
}

TEST_F(BasicInfoWnd, OnlyItsOwnButtonsMakeTheMenuOpaque) {
    UIBasicInfoWnd* basic = Make();
    ASSERT_NE(basic, nullptr);
    UIButton stranger;
    // The rows run in order on one window, and a stranger's row expects the colour left by the row
    // before: button 3 sends 1 and makes the menu hot, and the stranger's 0 does not undo it.
    const struct {
        UIWindow* sender;
        int value;
        std::uint32_t colour;
    } kCases[] = {
        {basic->m_menuButtons[3], 1, UIBasicInfoWnd::kMenuHotColour},
        {&stranger, 0, UIBasicInfoWnd::kMenuHotColour},
        {basic->m_bookingButton, 0, UIBasicInfoWnd::kMenuColour},
        {&stranger, 1, UIBasicInfoWnd::kMenuColour},
        {basic->m_battleFieldButton, 1, UIBasicInfoWnd::kMenuHotColour},
    };
    for (const auto& c : kCases) {
        basic->SendMsg(c.sender, UM_COMMAND, 209, c.value, 0);
        EXPECT_EQ(basic->m_menuColour, c.colour);
    }
}

TEST_F(BasicInfoWnd, LevelLimitsAndTheWeightShare) {
    // Many rows sit on the edges of the job ranges, where an off-by-one would show: 4022 still has
    // 70 and 4023 is back at 10, while 4054 and 4112 have base level 150 and 4053 and 4113 do not.
    const struct {
        int job, lastBase, maxJob;
    } kJobs[] = {{0, 99, 10},    {4001, 99, 10}, {4023, 99, 10}, {23, 99, 99},    {4045, 99, 99},  {24, 99, 70},
                 {4022, 99, 70}, {7, 99, 50},    {4053, 99, 50}, {4054, 150, 50}, {4112, 150, 50}, {4113, 99, 50}};
    for (const auto& j : kJobs) {
        EXPECT_EQ(UIBasicInfoWnd::LastBaseLevel(j.job), j.lastBase) << j.job;
        EXPECT_EQ(UIBasicInfoWnd::MaxJobLevel(j.job), j.maxJob) << j.job;
    }
    // A maximum of 0 gives 0 instead of a division by zero, and 1 of 3 is cut to 33. In the last
    // row 2000000000 * 100 does not fit in 32 bits, so a plain int product would overflow.
    const struct {
        int weight, maximum, percent;
    } kWeights[] = {{0, 0, 0}, {49, 100, 49}, {50, 100, 50}, {1, 3, 33}, {2000000000, 2000000000, 100}};
    for (const auto& w : kWeights) EXPECT_EQ(UIBasicInfoWnd::WeightPercent(w.weight, w.maximum), w.percent);
}

}  // namespace
