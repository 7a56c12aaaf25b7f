// List boxes: the bar range, scrolling and its clamps, selection moves, the
// wheel, clicks and the colour carried from row to row.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/DibSurface.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIScrollBar.h"

namespace {

// Tests on this fixture drive a list either through SendMsg and direct calls, which use the list's
// own coordinates, or through MouseStep, which uses the screen's and so needs the list's offset of
// 20 added.
class ListFixture : public UiFixture {
protected:
    // A list 200 x 160 (ten rows of 16) at (20, 20) inside a recording window.
    UIListBox* MakeList(int rows) {
        // Each call makes a new owner and overwrites the pointer, so a test that wants a second
        // list removes all windows first.
        owner = Top("owner", 0, 0, 400, 300);
        auto* list = new UIListBox;
        list->Create(20, 20, 200, 160, 0);
        list->m_id = 77;
        owner->AddChild(list);
        for (int i = 0; i < rows; ++i) list->AddItem(("row " + std::to_string(i)).c_str());
        return list;
    }
    EventWindow* owner = nullptr;
};

// The messages are sent in order to one list. topRow is the state after all of them, while
// lastResult belongs to the final message alone.
struct ScrollCase {
    const char* name;
    int rows;
    std::vector<std::pair<int, int>> messages;  // message, a
    int topRow;
    int lastResult;
};

// With 20 rows and 10 in view the top row can reach 10. A page is 9 rows, so paging up from 10
// ends at 1 and returns -9. Results are the signed distance really moved: asking for -100 from row
// 5 returns -5.
const ScrollCase kScrolls[] = {
    {"PageDownMovesVisibleMinusOne", 20, {{UM_SCROLLPAGEDOWN, 0}}, 9, 9},
    {"RowsStopAtTheMaximum", 20, {{UM_SCROLLROWS, 100}}, 10, 10},
    {"RowsStopAtZero", 20, {{UM_SCROLLROWS, 5}, {UM_SCROLLROWS, -100}}, 0, -5},
    {"PageUpFromTheBottom", 20, {{UM_SCROLLROWS, 10}, {UM_SCROLLPAGEUP, 0}}, 1, -9},
    {"FewRowsDoNotScroll", 3, {{UM_SCROLLROWS, 5}}, 0, 0},
    {"WildCountsAreClamped", 20, {{UM_SCROLLROWS, 0x7FFFFFFF}, {UM_SCROLLROWS, -0x7FFFFFFF}}, 0, -10},
};

class ListScrolls : public ListFixture, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ListScrolls, TopRowIsClampedAndTheResultIsWhatMoved) {
    UIListBox* list = MakeList(GetParam().rows);
    std::intptr_t result = 0;
    for (const auto& m : GetParam().messages) result = list->SendMsg(nullptr, m.first, m.second, 0, 0);
    EXPECT_EQ(list->m_topRow, GetParam().topRow);
    EXPECT_EQ(result, GetParam().lastResult);
    // The bar keeps its own position, which must follow the list's top row even when the scroll
    // did not come from the bar.
    EXPECT_EQ(list->m_scrollBar->m_pos, list->m_topRow);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ListScrolls, ::testing::ValuesIn(kScrolls),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ListFixture, BarRangeFollowsTheRows) {
    struct Case {
        int rows;
        int shown, maxPos;
    };
    // The maximum is the row count less the 10 in view, never below 0. Eleven rows is the smallest
    // count that needs the bar: 11 - 10 = 1.
    for (const Case& c : {Case{20, 1, 10}, Case{10, 0, 0}, Case{3, 0, 0}, Case{11, 1, 1}}) {
        windowMgr.RemoveAllWindows();
        UIListBox* list = MakeList(c.rows);
        EXPECT_EQ(list->m_isScrollBarShown, c.shown) << c.rows;
        EXPECT_EQ(list->m_scrollBar->m_maxPos, c.maxPos) << c.rows;
        // The page and total are kept up to date even while the bar is hidden.
        EXPECT_EQ(list->m_scrollBar->m_page, 10);
        EXPECT_EQ(list->m_scrollBar->m_total, c.rows);
    }
}

TEST_F(ListFixture, SelectionMovesAndScrollsOneRowAtATime) {
    UIListBox* list = MakeList(20);
    EXPECT_EQ(list->m_curSel, 0);  // a fresh list shows row 0 selected
    // Rows 0 to 9 are in view at first, so nine steps only move the selection. The tenth reaches
    // row 10 and scrolls the top to 1.
    for (int i = 0; i < 10; ++i) list->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    EXPECT_EQ(list->m_curSel, 10);
    EXPECT_EQ(list->m_topRow, 1);
    list->SendMsg(nullptr, UM_SETCURSEL, 19, 0, 0);  // far below: one row only
    EXPECT_EQ(list->m_curSel, 19);
    EXPECT_EQ(list->m_topRow, 2);
    // The index is clamped to 19. That row is still below the view of rows 2 to 11, so selecting
    // it again scrolls one more row.
    list->SendMsg(nullptr, UM_SETCURSEL, 1000000, 0, 0);
    EXPECT_EQ(list->m_curSel, 19);
    EXPECT_EQ(list->m_topRow, 3);
    // A negative index clamps to 0, which lies above top row 3, so the view moves up by one.
    list->SendMsg(nullptr, UM_SETCURSEL, -7, 0, 0);
    EXPECT_EQ(list->m_curSel, 0);
    EXPECT_EQ(list->m_topRow, 2);
    // The selection is already 0 and stays there, but each step still brings the view one row
    // closer: 2, 1, 0, then no further.
    for (int i = 0; i < 3; ++i) list->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    EXPECT_EQ(list->m_curSel, 0);
    EXPECT_EQ(list->m_topRow, 0);
    list->ClearItems();
    EXPECT_EQ(list->m_curSel, -1);
    list->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);  // no rows: matches none
    EXPECT_EQ(list->m_curSel, 0);
    // The selection is now 0 with no rows behind it, so drawing has to cope with an index that has
    // no item.
    list->OnDraw();
}

TEST_F(ListFixture, ClicksSelectAndDoubleClicksReport) {
    UIListBox* list = MakeList(5);
    // Screen y is 55, which is 35 inside the list, and 35 / 16 gives row 2. The double click below
    // passes 35 directly because it is called on the list itself.
    MouseStep(30, 20 + 16 * 2 + 3);
    MouseStep(30, 20 + 16 * 2 + 3, true);
    MouseStep(30, 20 + 16 * 2 + 3, false);
    EXPECT_EQ(list->m_curSel, 2);
    Take();
    list->OnLBtnDblClk(10, 35);
    EXPECT_EQ(Take(), std::vector<std::string>{"owner.msg6:77"});
    // 112 / 16 is row 7 of a list with five, so the click clears the selection, and the double
    // click after it has nothing to report.
    list->OnLBtnDown(10, 16 * 7);  // below the last row
    EXPECT_EQ(list->m_curSel, -1);
    list->OnLBtnDblClk(10, 16 * 7);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ListFixture, WheelScrollsThreeRowsOnlyWhenTheBarIsInUse) {
    UIListBox* list = MakeList(20);
    // A negative delta scrolls down; 120 in size is one notch of the wheel.
    list->OnWheel(-120);
    EXPECT_EQ(list->m_topRow, 3);
    list->OnWheel(120);
    EXPECT_EQ(list->m_topRow, 0);
    windowMgr.RemoveAllWindows();
    UIListBox* few = MakeList(3);
    few->OnWheel(-120);
    EXPECT_EQ(few->m_topRow, 0);
}

TEST_F(ListFixture, HorizontalScrollStaysAtZeroForNarrowRows) {
    UIListBox* list = MakeList(3);
    for (int i = 0; i < 4; ++i) list->SendMsg(nullptr, UM_SCROLLRIGHT, 0, 0, 0);
    EXPECT_EQ(list->m_hScrollPos, 0);
}

TEST_F(ListFixture, AColourCodeCarriesToTheNextRow) {
    owner = Top("owner", 0, 0, 400, 300);
    auto* list = new UIListBox;
    // A height of 40 holds two whole rows of 16, and the list sits at the owner's origin.
    list->Create(0, 0, 200, 40, 0);
    owner->AddChild(list);
    list->AddItem("^FF0000WWWWWWWW");
    list->AddItem("WWWWWWWW");
    // A fresh list has row 0 selected; clearing that keeps selection drawing out of the pixel
    // counts.
    list->m_curSel = -1;
    list->OnDraw();
    // Red text pixels (0xFF0000 as surface ARGB) in the second row.
    const std::uint32_t* px = list->m_surface->GetPixels();
    int red = 0, dark = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = px[y * list->m_w + x] & 0xFFFFFF;
            // Each comparison adds 0 or 1. The thresholds leave some play around pure red, so
            // blended glyph edges may count as well.
            red += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x60;
            dark += (p >> 16) < 0x80;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(dark, 0);  // no black text
}

}  // namespace
