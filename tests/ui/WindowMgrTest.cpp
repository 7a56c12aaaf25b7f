// Mouse routing through the manager: hit, capture, hover, focus, modal and
// mouse-through rules; pending deletes and windows by id.
#include <gtest/gtest.h>

#include "tests/support/KeptWindows.h"
#include "tests/ui/UiTestSupport.h"
#include "wnd/item/UIItemCollectionWnd.h"

namespace {

using Log = std::vector<std::string>;

// The buttons are states and not events: a press is a step with the button down after one with it
// up, and a release is the reverse.
struct Step {
    int x, y;
    bool left, right;
};

// One routing scenario: the earlier steps only build up state such as the previous hover or an
// earlier press, and the last step is judged by its log and by the value ProcessInput returned.
struct RouteCase {
    const char* name;
    bool captureB;               // B holds the capture from the start
    std::vector<Step> steps;     // the log of the last step is compared
    Log last;                    // with the cursor requests
    int result;
};

// A: frame at (0,0) 100x100 with child C at (10,10) 20x20; B: plain window at (200,0) 100x100.
const RouteCase kRoutes[] = {
    {"MoveIntoA", false, {{50, 50, false, false}}, {"A.cursor:50,50", "A.move:50,50"}, 1},
    {"AToBTellsAItLeft",
     false,
     {{50, 50, false, false}, {250, 50, false, false}},
     {"B.cursor:50,50", "B.move:50,50", "A.move:250,50", "A.cursor:250,50"},
     1},
    {"AToEmptyGivesANothing", false, {{50, 50, false, false}, {400, 400, false, false}}, {}, 0},
    {"StillMouseHovers", false, {{50, 50, false, false}, {50, 50, false, false}}, {"A.cursor:50,50", "A.hover:50,50"}, 1},
    {"PressOnChildReachesChild", false, {{15, 15, true, false}}, {"C.down:5,5", "C.cursor:5,5", "C.move:5,5"}, 1},
    {"ReleaseAfterPress", false, {{15, 15, true, false}, {15, 15, false, false}}, {"C.cursor:5,5", "C.hover:5,5", "C.up:5,5"}, 1},
    {"DoubleClickWithoutCapture",
     false,
     {{50, 50, true, false}, {50, 50, false, false}, {50, 50, true, false}},
     {"A.dbl:50,50", "A.cursor:50,50", "A.hover:50,50"},
     1},
    {"RightButton", false, {{250, 10, false, true}, {250, 10, false, false}}, {"B.cursor:50,10", "B.hover:50,10", "B.rup:50,10"}, 1},
    {"CaptureGetsTheMouseAnywhere", true, {{50, 50, false, false}}, {"B.cursor:-150,50", "B.move:-150,50"}, 1},
    {"CaptureDoubleClick",
     true,
     {{250, 50, true, false}, {250, 50, false, false}, {250, 50, true, false}},
     {"B.down:50,50", "B.dbl:50,50", "B.cursor:50,50", "B.hover:50,50"},
     1},
};

// Joins the clean manager of UiFixture with a table row as parameter, so each row runs against
// freshly built windows.
class Routing : public UiFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, LastStepReachesTheRightWindows) {
    const RouteCase& c = GetParam();
    EventWindow* a = Top("A", 0, 0, 100, 100, true);
    Child(a, "C", 10, 10, 20, 20);
    EventWindow* b = Top("B", 200, 0, 100, 100);
    // With the capture set before the first step, B gets events even outside its rectangle, in its
    // own coordinates: the mouse at x = 50 with B at 200 gives -150.
    if (c.captureB) windowMgr.SetCaptureWindow(b);
    // No row expects -1, so a row without steps would fail instead of passing by chance.
    int result = -1;
    for (const Step& s : c.steps) {
        // Clearing before every step leaves just the last step's lines in the log when the loop
        // ends.
        log.clear();
        result = MouseStep(s.x, s.y, s.left, s.right);
    }
    EXPECT_EQ(Take(true), c.last);
    EXPECT_EQ(result, c.result);
}

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Routing, ::testing::ValuesIn(kRoutes),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiFixture, PressRaisesTheFrameRootUnlessTheWorldMapIsOpen) {
    EventWindow* a = Top("A", 0, 0, 100, 100, true);
    EventWindow* c = Child(a, "C", 10, 10, 20, 20);
    EventWindow* b = Top("B", 50, 50, 100, 100, true);
    MouseStep(15, 15, true);
    // The press at (15, 15) hits the child C, yet its root A is what rises. B was added later and
    // so lay above A; the back of the list is the top.
    EXPECT_EQ(windowMgr.GetLiveWindows().back().get(), a);
    MouseStep(15, 15, false);
    (void)c;
    windowMgr.MakeWindow(WID_WORLDMAP)->m_show = 0;
    // The point is in B but outside A, which ends at 100. A raise would have put B last in the
    // list; the world map prevents that by existing, even with m_show at 0.
    MouseStep(120, 120, true);  // B, then the world map is on top and nothing rises
    EXPECT_NE(windowMgr.GetLiveWindows().back().get(), b);
}

// The result tells the caller where the mouse is: 2 over a mouse-through window, 0 over no window,
// and 1 in the routing cases that reach an ordinary one.
TEST_F(UiFixture, MouseThroughWindowGivesTwo) {
    EventWindow* a = Top("A", 0, 0, 100, 100);
    a->m_through = true;
    EXPECT_EQ(MouseStep(20, 20), 2);
    EXPECT_EQ(MouseStep(300, 300), 0);
}

TEST_F(UiFixture, PendingDeleteForgetsEveryReferenceToTheWindowAndItsChildren) {
    // MakeWindow hands out this kept window for the id, as the ASSERT_EQ below confirms, so a
    // recording window can stand where the item collection window would be.
    auto* made = KeepWindow<EventWindow>(WID_ITEMCOLLECTION, &log, "W", true);
    UIWindow* w = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    ASSERT_EQ(w, made);
    w->Create(100, 100);
    auto* child = Child(w, "K", 0, 0, 10, 10);
    child->m_focusable = true;
    windowMgr.SetFocusWindow(child);
    windowMgr.UpdateSnapRect(w);
    // This step makes K the hover window. It has to come before RemoveWindow, because the next
    // step after that call carries out the delete.
    MouseStep(5, 5);
    ASSERT_EQ(windowMgr.GetHoverWindow(), child);
    windowMgr.SetCaptureWindow(child);
    windowMgr.RemoveWindow(w);
    windowMgr.RemoveWindow(w);  // twice: deleted once
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMCOLLECTION), w);  // still live until the next step
    // The pending delete happens in this step. Afterwards w and child point to deleted windows, so
    // the test uses w only as a key for lookups and never reads through it.
    MouseStep(6, 6);
    EXPECT_FALSE(windowMgr.IsLive(w));
    EXPECT_EQ(windowMgr.GetWindow(WID_ITEMCOLLECTION), nullptr);
    EXPECT_EQ(windowMgr.GetFocusWindow(), nullptr);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
    EXPECT_EQ(windowMgr.GetHoverWindow(), nullptr);
    EXPECT_FALSE(windowMgr.HasSnapRect(w));
    // A new window of the id is made, never the deleted one handed out again.
    EXPECT_NE(dynamic_cast<UIItemCollectionWnd*>(windowMgr.MakeWindow(WID_ITEMCOLLECTION)), nullptr);
}

// RemoveWindow on a child queues nothing: the pending count stays 0 and the parent still holds the
// child after a step has passed.
TEST_F(UiFixture, RemovedChildStaysWithItsParent) {
    EventWindow* a = Top("A", 0, 0, 100, 100);
    EventWindow* c = Child(a, "C", 0, 0, 10, 10);
    windowMgr.RemoveWindow(c);
    MouseStep(5, 5);
    EXPECT_TRUE(windowMgr.IsLive(a));
    EXPECT_EQ(a->m_children.size(), 1u);
    EXPECT_EQ(windowMgr.GetPendingCount(), 0u);
}

TEST_F(UiFixture, DeleteWindowByIdFollowsItsRules) {
    UIWindow* bar = windowMgr.MakeWindow(WID_SHORTCUT);  // an id DeleteWindow leaves open
    // False here means the window was not deleted, although its id no longer finds it; the step
    // below shows that it is still live and not merely waiting for its delete.
    EXPECT_FALSE(windowMgr.DeleteWindow(WID_SHORTCUT));
    EXPECT_EQ(windowMgr.GetWindow(WID_SHORTCUT), nullptr);
    MouseStep(1, 1);
    EXPECT_TRUE(windowMgr.IsLive(bar));

    windowMgr.MakeWindow(WID_GUILDPOSITION);
    // The result is true although this test opened only the page and never the guild window
    // itself.
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_GUILD));  // the guild window closes its open page
    EXPECT_EQ(windowMgr.GetWindow(WID_GUILDPOSITION), nullptr);

    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    // Closing the drop-down list is a side effect that doesn't count in the result, which is false
    // because no chat window was there to delete.
    EXPECT_FALSE(windowMgr.DeleteWindow(WID_CHAT));  // closes the drop-down, the chat window is not open
    MouseStep(2, 2);
    EXPECT_FALSE(windowMgr.IsLive(list));
    EXPECT_FALSE(windowMgr.DeleteWindow(WID_BASICINFO));
    EXPECT_FALSE(windowMgr.DeleteWindow(kLastWindowId + 1));
}

TEST_F(UiFixture, ClickOutsideTheDropDownListClosesIt) {
    auto* kept = KeepWindow<EventWindow>(WID_DROPDOWNLIST, &log, "L");
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    ASSERT_EQ(list, kept);
    list->Create(50, 50);
    list->Move(100, 100);
    // The list covers (100, 100) to (150, 150), so this press is inside and leaves it open. The
    // release that follows is needed for the step at (10, 10) to count as a new press.
    MouseStep(120, 120, true);
    MouseStep(120, 120, false);
    EXPECT_NE(windowMgr.GetWindow(WID_DROPDOWNLIST), nullptr);
    MouseStep(10, 10, true);
    EXPECT_EQ(windowMgr.GetWindow(WID_DROPDOWNLIST), nullptr);
}

TEST_F(UiFixture, EnterGoesToTheFocusButNotToTheChatLine) {
    // The window is made as a frame because the last part of the test sends Enter to the frame
    // windows when nothing has the focus.
    auto* kept = KeepWindow<EventWindow>(WID_CHAT, &log, "Chat", true);
    UIWindow* chat = windowMgr.MakeWindow(WID_CHAT);
    ASSERT_EQ(chat, kept);
    auto* line = Child(chat, "Line", 0, 0, 10, 10);
    windowMgr.SetFocusWindow(line);
    // Drops the line that SetFocusWindow recorded, so that the next Take shows only what Enter
    // caused.
    log.clear();
    EXPECT_FALSE(windowMgr.OnKeyEnter());
    EXPECT_EQ(Take(), Log{});
    // This flag is all that changes between the two calls: with it at 0, Enter is delivered to the
    // focused line and the call returns true.
    WindowState().m_bCanSetChatMode = 0;
    EXPECT_TRUE(windowMgr.OnKeyEnter());
    // UM_RETURN reaches the line and bubbles up to the chat window.
    EXPECT_EQ(Take(), (Log{"Line.msg0:0", "Chat.msg0:0"}));
    windowMgr.SetFocusWindow(nullptr);
    EXPECT_EQ(Take(), Log{"Line.unfocus"});
    EXPECT_FALSE(windowMgr.OnKeyEnter());  // every frame window
    EXPECT_EQ(Take(), Log{"Chat.msg0:0"});
}

TEST_F(UiFixture, FocusFirstFocusableTakesTheFirstShownWindowsChild) {
    // HC could take the focus, but its window is hidden, so the search has to pass over it and go
    // on to A.
    EventWindow* hidden = Top("H", 0, 0, 10, 10);
    Child(hidden, "HC", 0, 0, 5, 5)->m_focusable = true;
    hidden->m_show = 0;
    EventWindow* a = Top("A", 0, 0, 10, 10);
    Child(a, "A1", 0, 0, 5, 5);
    Child(a, "A2", 0, 0, 5, 5)->m_focusable = true;
    Child(a, "A3", 0, 0, 5, 5)->m_focusable = true;
    // The focus goes to A2, as A1 is not focusable. The first FocusNext moves it to A3, and the
    // second finds no further child and leaves no focus instead of starting again at A2.
    windowMgr.FocusFirstFocusable();
    windowMgr.FocusNext();
    windowMgr.FocusNext();
    EXPECT_EQ(Take(), (Log{"A2.focus", "A2.unfocus", "A3.focus", "A3.unfocus"}));
    EXPECT_EQ(windowMgr.GetFocusWindow(), nullptr);
}

}  // namespace
