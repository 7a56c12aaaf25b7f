// The small windows over the game view as the manager makes them: the zoom
// limits, the notices opening their windows (and vanishing with them), and
// the toggle button over a target that exists or not.
#include "tests/wnd/char/CharWndFixture.h"

#include <cmath>

#include "ui/controls/UIButton.h"
#include "wnd/char/UILevelUpWnds.h"
#include "wnd/char/UIMapZoomWnd.h"
#include "wnd/char/UIQuestButtonWnd.h"
#include "wnd/char/UIToggleButton.h"

namespace {

using ShortcutButtons = CharWndTest;

// Searches direct children only and returns the first match, or null when there is none, so
// callers assert on the result before using it.
UIWindow* ChildWithId(UIWindow* parent, int id) {
    for (UIWindow* child : parent->m_children)
        if (child->m_id == id) return child;
    return nullptr;
}

// The zoom value is kept in the window manager, not in the zoom window, so the test sets and reads
// it there. The expected values fit plus (154) multiplying by 4/3 and minus (155) by 3/4, held
// within 1 to 4: 1.5 becomes 2.0 and back, while 3.5 would give about 4.67 and stops at 4.
TEST_F(ShortcutButtons, ZoomStepsByAThirdAndStopsAtItsLimits) {
    auto* zoom = dynamic_cast<UIMapZoomWnd*>(windowMgr.MakeWindow(WID_MAPZOOM));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->m_x, 640 - 29);
    EXPECT_EQ(zoom->m_y, 17);
    UIWindow* plus = ChildWithId(zoom, 154);
    UIWindow* minus = ChildWithId(zoom, 155);
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    EXPECT_EQ(minus->m_y, 12);
    const struct {
        float start;
        std::vector<int> presses;
        float end;
    } kCases[] = {
        {3.5f, {154}, 4.0f},           {1.2f, {155}, 1.0f},      {3.0f, {154, 155}, 3.0f},
        {1.5f, {154}, 2.0f},           {2.0f, {155}, 1.5f},      {4.0f, {154, 154}, 4.0f},
        {1.0f, {155, 155, 154}, 1.3333334f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.start);
        // Setting the start value directly keeps a case from depending on where the previous one
        // ended.
        windowMgr.m_minimapZoomWnd = c.start;
        for (int id : c.presses) zoom->SendMsg(id == 154 ? plus : minus, UM_COMMAND, id, 0, 0);
        // The tolerance is needed because a third has no exact float value.
        EXPECT_NEAR(windowMgr.m_minimapZoomWnd, c.end, 1e-5f);
    }
}

TEST_F(ShortcutButtons, TheBaseNoticeRestoresAFoldedEquipmentWindowAndGoesWithTheStatus) {
    UIWindow* equip = windowMgr.MakeWindow(WID_EQUIP);
    ASSERT_NE(equip, nullptr);
    // Read before folding, since it is the height that the notice has to bring back.
    const int fullHeight = equip->m_h;
    equip->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
    ASSERT_EQ(equip->m_h, 17);
    UIWindow* notice = windowMgr.MakeWindow(WID_BASELEVELUP);
    ASSERT_NE(dynamic_cast<UIBaseLevelUpWnd*>(notice), nullptr);
    EXPECT_EQ(notice->m_x, 640 - 43);
    EXPECT_EQ(notice->m_y, 480 - 43);
    UIWindow* button = ChildWithId(notice, 130);
    ASSERT_NE(button, nullptr);
    notice->SendMsg(button, UM_COMMAND, 130, 0, 0);
    // The same pointer shows that the existing window was unfolded rather than replaced by a new
    // one.
    EXPECT_EQ(windowMgr.GetWindow(WID_EQUIP), equip);
    EXPECT_EQ(equip->m_h, fullHeight);
    // Without an equipment window: it comes with the status window, whose making ends the notice.
    windowMgr.RemoveAllWindows();
    notice = windowMgr.MakeWindow(WID_BASELEVELUP);
    ASSERT_NE(notice, nullptr);
    // A null sender works too: the command is recognised by its id, 130.
    notice->SendMsg(nullptr, UM_COMMAND, 130, 0, 0);
    EXPECT_NE(windowMgr.GetWindow(WID_EQUIP), nullptr);
    EXPECT_NE(windowMgr.GetWindow(WID_STATUS), nullptr);
    // Looked up by id because the notice ends while handling its own command, so its pointer must
    // not be used here.
    EXPECT_EQ(windowMgr.GetWindow(WID_BASELEVELUP), nullptr);
}

TEST_F(ShortcutButtons, TheJobAndQuestNoticesOpenTheirWindowsAndVanish) {
    const struct {
        int notice, opens, x;
    } kCases[] = {{WID_JOBLEVELUP, WID_SKILLLIST, 0}, {WID_QUESTBUTTON, WID_QUEST, 640 - 43}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.notice);
        // Starting empty ensures that the window found below was opened by this case's notice.
        windowMgr.RemoveAllWindows();
        UIWindow* notice = windowMgr.MakeWindow(c.notice);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->m_x, c.x);
        EXPECT_EQ(notice->m_y, 480 - 43);
        notice->SendMsg(nullptr, UM_COMMAND, 130, 0, 0);
        EXPECT_NE(windowMgr.GetWindow(c.opens), nullptr);
        EXPECT_EQ(windowMgr.GetWindow(c.notice), nullptr);
    }
    // The loop handles the notices as plain windows, so their concrete types are checked here.
    ASSERT_NE(dynamic_cast<UIJobLevelUpWnd*>(windowMgr.MakeWindow(WID_JOBLEVELUP)), nullptr);
    ASSERT_NE(dynamic_cast<UIQuestButtonWnd*>(windowMgr.MakeWindow(WID_QUESTBUTTON)), nullptr);
}

TEST_F(ShortcutButtons, AToggleFlipsItsTargetAndWithoutOneDoesNothing) {
    const std::string shown = "유저인터페이스\\basic_interface\\quest_on.bmp";
    const std::string hidden = "유저인터페이스\\basic_interface\\quest_off.bmp";
    UIToggleButton toggle;
    toggle.Create(43, 43);
    toggle.SetBitmaps(shown.c_str(), "유저인터페이스\\no_such_toggle.bmp");
    EXPECT_TRUE(toggle.m_shownBitmap.empty()) << "one picture missing: neither is kept";
    toggle.SetBitmaps(shown.c_str(), hidden.c_str());
    EXPECT_EQ(toggle.m_shownBitmap, shown);
    EXPECT_EQ(toggle.m_hiddenBitmap, hidden);

    // The target is held as an id, so the same toggle finds the window once it is made below,
    // without being set up again.
    toggle.m_targetId = WID_MAPZOOM;
    toggle.OnLBtnDown(1, 1);  // no target: nothing happens
    toggle.OnDraw();
    EXPECT_EQ(windowMgr.GetWindow(WID_MAPZOOM), nullptr);
    UIWindow* target = windowMgr.MakeWindow(WID_MAPZOOM);
    ASSERT_NE(target, nullptr);
    // The flips below count from a shown target: 1 to 0, then back to 1.
    ASSERT_EQ(target->m_show, 1);
    toggle.OnLBtnDown(1, 1);
    EXPECT_EQ(target->m_show, 0);
    toggle.OnLBtnDown(1, 1);
    EXPECT_EQ(target->m_show, 1);
    toggle.OnDraw();
}

}  // namespace
