// The list box variants: rows with their own start colours, the read-only
// text list (set-text wrapping, colours carried from rows out of view, no
// mouse selection) and the rows' tool-tip balloons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/DibSurface.h"
#include "engine/input/Mouse.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIColorListBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextListBox.h"
#include "ui/controls/UIToolTipBalloon.h"
#include "ui/controls/UIToolTipListBox.h"

namespace {

// Text pixels of rows [top, bottom) that are red, and those that are dark.
struct RowInk {
    int red = 0, dark = 0;
};

// Counts pixels by their red and green parts: 0xFF0000 is red, 0x000000 is dark and white is
// neither. The 13 rightmost columns are left out. The row range is not checked against the
// surface, so callers must keep bottom within the window's height.
RowInk InkOf(const UIWindow* w, int top, int bottom) {
    RowInk ink;
    const std::uint32_t* px = w->m_surface->GetPixels();
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w->m_w - 13; ++x) {
            const std::uint32_t p = px[y * w->m_w + x] & 0xFFFFFF;
            ink.red += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x60;
            ink.dark += (p >> 16) < 0x60 && ((p >> 8) & 0xFF) < 0x60;
        }
    return ink;
}

class ListVariants : public UiFixture {
protected:
    // Works for any list type with a default constructor and the five-argument Create. The owner
    // is at the screen's origin, so the list's (20, 20) is also its screen position.
    template <class List>
    List* Make(int w, int h) {
        owner = Top("owner", 0, 0, 400, 300);
        auto* list = new List;
        list->Create(20, 20, w, h, 0);
        owner->AddChild(list);
        return list;
    }
    EventWindow* owner = nullptr;
};

TEST_F(ListVariants, ColourListRowsStartInTheirOwnColour) {
    auto* list = Make<UIColorListBox>(200, 48);
    list->AddItem("^FF0000WWWWWWWW", 0x000000);  // a red code in row 0
    list->AddItem("WWWWWWWW", 0x000000);          // black: the code does not carry
    // Row colours have red in the low byte, so 0x0000FF is red here, while the surface pixels that
    // InkOf reads hold red in the high byte.
    list->AddItem("WWWWWWWW", 0x0000FF);          // its own red
    ASSERT_EQ(list->m_rowColors.size(), 3u);
    // No row is selected, so only the text colours are measured.
    list->m_curSel = -1;
    list->OnDraw();
    EXPECT_GT(InkOf(list, 0, 16).red, 10);
    EXPECT_EQ(InkOf(list, 16, 32).red, 0);
    EXPECT_GT(InkOf(list, 16, 32).dark, 10);
    EXPECT_GT(InkOf(list, 32, 48).red, 10);

    list->AddItem("plain");  // the one-argument add keeps the colours in step
    // The two vectors are matched by index. An add that left out the colour would give later rows
    // the wrong one.
    EXPECT_EQ(list->m_rowColors.size(), list->m_items.size());
    list->ClearItems();
    EXPECT_TRUE(list->m_rowColors.empty());
    EXPECT_EQ(list->m_curSel, -1);
}

// b, c and d go unchanged into the last three arguments of SendMsg. lengths holds the expected
// bytes of each appended row, and outlined the expected m_isOutlined.
struct SetTextCase {
    const char* name;
    std::string text;
    int b, c, d;
    std::vector<std::size_t> lengths;
    int outlined;
};

// With b at 138, 100 bytes split into 38 + 38 + 24 and the outline comes on; with 0 the width is
// 35, and with 10 it is 10. The return ends "abc" and is stored in neither row. The last row is 42
// bytes long: a 7-byte colour code that does not count towards the width, plus 35 visible ones.
const SetTextCase kSetTexts[] = {
    {"OutlinedRowsOf38", std::string(100, 'x'), 138, 0, 0, {38, 38, 24}, 1},
    {"BytesDefaultTo35", std::string(80, 'x'), 0, 0, 0, {35, 35, 10}, 0},
    {"OwnByteWidth", std::string(25, 'x'), 10, 0, 0, {10, 10, 5}, 0},
    {"ReturnEndsALineWithC", "abc\rdefgh", 20, 1, 0, {3, 5}, 0},
    {"ColourCodesTakeNoRoom", "^FF0000" + std::string(35, 'x'), 0, 0, 0, {42}, 0},
};

class TextListSetText : public ListVariants, public ::testing::WithParamInterface<SetTextCase> {};

TEST_P(TextListSetText, AppendsRows) {
    const SetTextCase& t = GetParam();
    auto* list = Make<UITextListBox>(300, 90);
    // This row is there to show that setting text appends: it must survive as item 0, which is why
    // the counts and indexes below are shifted by one.
    list->AddItem("kept");
    // The text travels as a pointer in an integer argument. The string belongs to the test
    // parameter, so it outlives the call.
    EXPECT_EQ(list->SendMsg(nullptr, UM_SETTEXT, reinterpret_cast<std::intptr_t>(t.text.c_str()), t.b, t.c, t.d), 0);
    ASSERT_EQ(list->m_items.size(), t.lengths.size() + 1);
    EXPECT_EQ(list->m_items[0], "kept");
    for (std::size_t i = 0; i < t.lengths.size(); ++i)
        EXPECT_EQ(list->m_items[i + 1].size(), t.lengths[i]) << list->m_items[i + 1];
    EXPECT_EQ(list->m_isOutlined, t.outlined);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextListSetText, ::testing::ValuesIn(kSetTexts),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ListVariants, TextListWrapsToPixelsLessTheBar) {
    auto* list = Make<UITextListBox>(200, 90);
    const std::string text = "the tide comes in over the harbour wall and the boats lift on their ropes";
    // With d at 1 the text wraps by pixel width instead of byte count, and c decides whether room
    // is kept for the bar. Without it the room is 200 - 4 = 196 pixels; with it, the bar's width
    // and 2 more come off.
    for (const int c : {0, 1}) {
        list->ClearItems();
        list->SendMsg(nullptr, UM_SETTEXT, reinterpret_cast<std::intptr_t>(text.c_str()), 0, c, 1);
        const int room = 200 - 4 - (c ? list->m_scrollBar->m_w + 2 : 0);
        ASSERT_GT(list->m_items.size(), 1u);
        std::string joined;
        for (const std::string& row : list->m_items) {
            EXPECT_LE(list->GetTextWidth(row.c_str(), 0, 0, 12, false), room) << row;
            joined += row;
        }
        // Joining the rows must give back the text exactly, so wrapping may not drop or add a
        // byte, not even the spaces at the breaks.
        EXPECT_EQ(joined, text);
    }
    // A null text adds nothing.
    const std::size_t rows = list->m_items.size();
    list->SendMsg(nullptr, UM_SETTEXT, 0, 0, 0, 0);
    EXPECT_EQ(list->m_items.size(), rows);
}

TEST_F(ListVariants, TextListIgnoresTheMouseAndScrollsInsteadOfSelecting) {
    auto* list = Make<UITextListBox>(200, 90);  // five rows of 18
    for (int i = 0; i < 3; ++i) list->AddItem(("row " + std::to_string(i)).c_str());
    // At 18 pixels a row, y 30 would hit row 1, so a selection still at 0 proves that the click
    // was ignored.
    list->OnLBtnDown(10, 30);
    list->OnLBtnDblClk(10, 30);
    EXPECT_EQ(list->m_curSel, 0);
    list->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);  // all rows fit: nothing
    EXPECT_EQ(list->m_topRow, 0);
    EXPECT_EQ(list->m_curSel, 0);
    // Twelve rows against five in view leave room to scroll, so the same selection messages now
    // move the top row while m_curSel stays put.
    for (int i = 3; i < 12; ++i) list->AddItem(("row " + std::to_string(i)).c_str());
    list->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    list->SendMsg(nullptr, UM_SELNEXT, 0, 0, 0);
    EXPECT_EQ(list->m_topRow, 2);
    EXPECT_EQ(list->m_curSel, 0);
    list->SendMsg(nullptr, UM_SELPREV, 0, 0, 0);
    EXPECT_EQ(list->m_topRow, 1);
}

TEST_F(ListVariants, TextListCarriesAColourFromRowsOutOfView) {
    auto* list = Make<UITextListBox>(200, 54);  // three rows of 18
    // White counts as neither red nor dark in InkOf, so the checks below see only the text.
    SetRgb(list->m_textBackColor, 255, 255, 255);
    list->AddItem("^FF0000red from here");
    list->AddItem("WWWWWWWW");
    // The black code stands at the end of the row, so the row itself is drawn in red and only the
    // rows after it turn black.
    list->AddItem("WWWWWWWW ^000000");
    for (int i = 0; i < 4; ++i) list->AddItem("WWWWWWWW");
    // ColourBefore gives the colour in force where a row starts, from the codes in the rows above
    // it. Row 2 starts red, again with red in the low byte, and row 3 starts black. An index past
    // the seven rows gives the colour after the last one.
    EXPECT_EQ(list->ColourBefore(0), 0u);
    EXPECT_EQ(list->ColourBefore(2), 0x0000FFu);
    EXPECT_EQ(list->ColourBefore(3), 0u);
    EXPECT_EQ(list->ColourBefore(99), 0u);
    // Row 0, which holds the red code, is now out of view, so drawing cannot learn the colour from
    // the visible rows alone.
    list->SendMsg(nullptr, UM_SCROLLROWS, 1, 0, 0);
    list->OnDraw();
    EXPECT_GT(InkOf(list, 4, 22).red, 10);  // row 1, first in view, is red
    EXPECT_EQ(InkOf(list, 4, 22).dark, 0);
    // Row 3 is the third in view and starts at 4 + 2 * 18 = 40. The range ends at 54, the
    // surface's height, so that no pixel past it is read.
    EXPECT_GT(InkOf(list, 40, 54).dark, 10);  // row 3 after the black code
}

class ToolTips : public ListVariants {
protected:
    UIToolTipListBox* MakeTips() {
        auto* list = Make<UIToolTipListBox>(200, 96);  // at (20, 20) on the screen
        for (const char* row : {"Harbour", "Lighthouse", "Market"}) list->AddItem(row);
        // Tips are matched to rows by index. The empty one means no tip for "Lighthouse", and the
        // 70-byte one is long enough to need a second line.
        list->m_toolTips = {"Where the boats come in", "", std::string(70, 'q')};
        return list;
    }
    // Deletes the windows queued for deletion, with the mouse away from the list.
    static void Flush() {
        // Processing input with the pointer over the list could hover a row again and make a new
        // balloon, so it is first moved well outside the list.
        g_mouse.SetPos(390, 290);
        windowMgr.ProcessInput();
    }
    static int Balloons() {
        int n = 0;
        // Live windows are of many types, so the cast picks out the balloons. One that is still
        // queued for deletion may be counted, hence the Flush before each count that follows a
        // removal.
        for (const auto& w : windowMgr.GetLiveWindows()) n += dynamic_cast<UIToolTipBalloon*>(w.get()) != nullptr;
        return n;
    }
};

TEST_F(ToolTips, RowTipShowsBesideTheListAndGoes) {
    UIToolTipListBox* list = MakeTips();
    // The mouse is set in screen coordinates and the hover given in the list's own: (60, 30) less
    // (20, 20) is (40, 10). The two must agree for the position checks below.
    g_mouse.SetPos(60, 30);
    list->OnMouseHover(40, 10);
    auto* balloon = dynamic_cast<UIToolTipBalloon*>(list->m_toolTipWnd);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(windowMgr.IsLive(balloon));
    EXPECT_EQ(balloon->m_x, 20 + 80);
    EXPECT_EQ(balloon->m_y, 30 - 6);
    EXPECT_EQ(balloon->m_lines, std::vector<std::string>{"Where the boats come in"});
    TransBox box{};
    EXPECT_TRUE(balloon->GetTransBoxInfo(&box));
    // The balloon must let the mouse through, or it would take the hover away from the list under
    // it.
    EXPECT_FALSE(balloon->IsHitTestable());

    // Every hover makes a new one; the old one is queued for deletion.
    list->OnMouseHover(40, 12);
    // Compared before the Flush on purpose: until then the old balloon still holds its memory, so
    // the new one cannot have the same address.
    EXPECT_NE(list->m_toolTipWnd, balloon);
    Flush();
    EXPECT_EQ(Balloons(), 1);

    // Long tips in lines of at most 50 bytes.
    list->OnMouseHover(40, 40);
    // The static_cast below relies on this check. The 70 bytes split into 50 + 20, giving two
    // lines.
    ASSERT_NE(list->m_toolTipWnd, nullptr);
    EXPECT_EQ(static_cast<UIToolTipBalloon*>(list->m_toolTipWnd)->m_lines.size(), 2u);

    // The points are in the list's coordinates: y 20 is the row with the empty tip, y 60 is below
    // the three rows, and x 250 is beyond the width of 200.
    const struct {
        const char* name;
        int x, y;
    } away[] = {{"RowWithoutTip", 40, 20}, {"BelowTheRows", 40, 60}, {"Outside", 250, 10}};
    for (const auto& c : away) {
        // Each round starts by showing a tip again; otherwise the null check would pass without
        // anything having been taken down.
        list->OnMouseHover(40, 40);
        list->OnMouseHover(c.x, c.y);
        EXPECT_EQ(list->m_toolTipWnd, nullptr) << c.name;
        Flush();
        EXPECT_EQ(Balloons(), 0) << c.name;
    }
}

TEST_F(ToolTips, NothingWithoutTipsAndNoDoubleRemoval) {
    UIToolTipListBox* list = MakeTips();
    list->OnMouseHover(40, 10);
    // The manager lets the balloon go first (e.g. all windows removed).
    windowMgr.RemoveWindow(list->m_toolTipWnd);
    Flush();
    // This hover lands on the row without a tip, so all the list could do is take down the old
    // balloon. That one is already gone, and a pending count of 0 shows that it was not queued a
    // second time.
    list->OnMouseHover(40, 20);
    EXPECT_EQ(list->m_toolTipWnd, nullptr);
    EXPECT_EQ(windowMgr.GetPendingCount(), 0u);

    // The rows remain but the tips are gone, so a row index can now lie beyond the tip vector and
    // must simply give no balloon.
    list->m_toolTips.clear();
    list->OnMouseHover(40, 10);
    EXPECT_EQ(list->m_toolTipWnd, nullptr);
    EXPECT_EQ(Balloons(), 0);
}

}  // namespace
