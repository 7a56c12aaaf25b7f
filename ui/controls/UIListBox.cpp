/*
 * Holds text rows, draws the ones in view and answers scroll and selection messages. The scroll
 * messages that reach SendMsg end in ScrollTo, which clamps the new offset, copies it to the bar
 * and returns the distance really moved. A selection change that leaves the view makes the list
 * send itself UM_SCROLLROWS, so it takes the same path as a scroll from the bar. AddItem and
 * Resize finish with UpdateScrollBar, which recomputes the bar's range from the row count and the
 * height.
 */
#include "ui/controls/UIListBox.h"

#include <algorithm>

#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIScrollBar.h"

UIListBox::UIListBox() { SetRgb(m_backColor, 255, 255, 255); }

UIScrollBar* UIListBox::MakeBar(int orientation) {
    auto* bar = new UIScrollBar;
    bar->m_orientation = orientation;
    return bar;
}

void UIListBox::Create(int x, int y, int w, int h, int transparent) {
    // Just the low byte of the flag counts, so 0x100 leaves the list opaque.
    m_isTransparent = transparent & 0xFF ? 1 : 0;
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnPostCreate(w, h);
}

void UIListBox::OnCreate(int w, int h) {
    m_scrollBar = MakeBar(1);
    m_scrollBar->UIWindow::Resize(m_scrollBar->m_thickness, h);
    m_scrollBar->Move(w - 13, 0);
    m_scrollBar->OnCreate(m_scrollBar->m_w, m_scrollBar->m_h);
    m_scrollBar->OnPostCreate(m_scrollBar->m_w, m_scrollBar->m_h);
    AddChild(m_scrollBar);
    m_hScrollBar = MakeBar(0);
    m_hScrollBar->UIWindow::Resize(w - 13, m_hScrollBar->m_thickness);
    m_hScrollBar->Move(0, h - 13);
    m_hScrollBar->OnCreate(m_hScrollBar->m_w, m_hScrollBar->m_h);
    m_hScrollBar->OnPostCreate(m_hScrollBar->m_w, m_hScrollBar->m_h);
    AddChild(m_hScrollBar);
}

void UIListBox::PlaceBars(int inset, int thickness) {
    if (m_scrollBar) {
        m_scrollBar->Resize(thickness, m_h);
        m_scrollBar->Move(m_w - inset, 0);
    }
    if (m_hScrollBar) {
        m_hScrollBar->Resize(m_w - inset, thickness);
        m_hScrollBar->Move(0, m_h - inset);
    }
}

void UIListBox::Resize(int w, int h) {
    // The base call comes first because PlaceBars reads the new m_w and m_h.
    UIWindow::Resize(w, h);
    PlaceBars(13, 12);
    UpdateScrollBar();
}

void UIListBox::AddItem(const char* text) {
    m_items.emplace_back(text ? text : "");
    // Measured at size 12, the size OnDraw uses, so the horizontal range matches the drawn text.
    // The value can only grow until ClearItems resets it.
    m_maxTextWidth = std::max(m_maxTextWidth, GetTextWidth(m_items.back().c_str(), 0, 0, 12, false));
    UpdateScrollBar();
}

void UIListBox::ClearItems() {
    m_curSel = -1;
    m_topRow = m_hScrollPos = m_maxTextWidth = m_isScrollBarShown = m_extraRows = 0;
    m_items.clear();
}

void UIListBox::UpdateScrollBar() {
    const int visible = VisibleRows(), count = RowCount();
    // 12 rows with 10 visible give d = 2 and a shown bar; 10 rows with 10 visible give d = 0 and
    // no bar.
    int d = count - visible;
    if (d < 0) {
        m_isScrollBarShown = 0;
        d = 0;
    } else {
        m_isScrollBarShown = count != visible;
    }
    if (!m_scrollBar) return;
    m_scrollBar->m_page = visible;
    m_scrollBar->m_maxPos = m_isScrollBarShown ? d + m_extraRows : 0;
    m_scrollBar->m_total = count;
    m_scrollBar->Invalidate();
    if (m_scrollBar->m_pos > m_scrollBar->m_maxPos) m_scrollBar->m_pos = m_scrollBar->m_maxPos;
    m_scrollBar->Invalidate();
}

void UIListBox::InvalidateView() {
    Invalidate();
    // A transparent list shows its parent through the key colour, so the parent has to be redrawn
    // with it.
    if (m_isTransparent && m_parent) m_parent->Invalidate();
}

// With an offset of 4, last 5 and target 7, the offset becomes 5 and the answer is 1.
int UIListBox::ScrollTo(int* value, int target, int last, UIScrollBar* bar) {
    const int before = *value;
    *value = std::clamp(target, 0, std::max(0, last));
    if (bar) {
        bar->m_pos = *value;
        bar->Invalidate();
    }
    InvalidateView();
    return *value - before;
}

// A list whose rows all fit does not scroll at all.
int UIListBox::ScrollRowsTo(int topRow) {
    // m_extraRows lengthens the range: 20 rows, 10 visible and 2 extra allow a top row of 12.
    return ScrollTo(&m_topRow, topRow, RowCount() + m_extraRows - VisibleRows(), m_scrollBar);
}

int UIListBox::ScrollColsTo(int pos) {
    // A shown vertical bar costs 16 pixels of view, so a 200 pixel text in a 150 pixel list
    // scrolls up to 66.
    return ScrollTo(&m_hScrollPos, pos, m_isScrollBarShown * 16 + m_maxTextWidth - m_w, m_hScrollBar);
}

void UIListBox::SelectionTail() {
    if (m_curSel > m_topRow + VisibleRows() - 1) SendMsg(m_scrollBar, UM_SCROLLROWS, 1, 0, 0, 0);
    Invalidate();
    UpdateScrollBar();
}

std::intptr_t UIListBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    const int visible = VisibleRows();
    const int lastRow = RowCount() - 1;
    // Callers' rows and pixels are clamped here, so a wild value cannot overflow the sums.
    const int amount = static_cast<int>(std::clamp<std::intptr_t>(a, -(1 << 24), 1 << 24));
    switch (message) {
    case UM_SCROLLROWS: return ScrollRowsTo(m_topRow + amount);
    // A page keeps one row of overlap: with 10 visible, top row 20 goes to 11 and row 20 is then
    // the last in view.
    case UM_SCROLLPAGEUP: return ScrollRowsTo(m_topRow - visible + 1);
    case UM_SCROLLPAGEDOWN: return ScrollRowsTo(m_topRow + visible - 1);
    case UM_SCROLLCOLS: return ScrollColsTo(m_hScrollPos + amount);
    case UM_SCROLLLEFT: return ScrollColsTo(m_hScrollPos - 15);
    case UM_SCROLLRIGHT: return ScrollColsTo(m_hScrollPos + 15);
    case UM_SELPREV:
        m_curSel = std::max(0, m_curSel - 1);
        if (m_curSel < m_topRow) SendMsg(m_scrollBar, UM_SCROLLROWS, -1, 0, 0, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case UM_SELNEXT:
        // The outer max wins in an empty list, where lastRow is -1, and leaves 0.
        m_curSel = std::max(0, std::min(m_curSel + 1, lastRow));
        SelectionTail();
        return 0;
    case UM_SETCURSEL:
        m_curSel = std::max(0, std::min(amount, lastRow));
        if (m_curSel < m_topRow) SendMsg(m_scrollBar, UM_SCROLLROWS, -1, 0, 0, 0);
        SelectionTail();
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

int UIListBox::RowAt(int x, int y) const {
    // The height test also guards the division below. With height 16 and top row 4, y = 35 gives
    // row 2 + 4 = 6.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_rowHeight <= 0) return -1;
    const int row = y / m_rowHeight + m_topRow;
    return row < RowCount() ? row : -1;
}

void UIListBox::OnLBtnDown(int x, int y) {
    // A press below the last row clears the selection, because RowAt then answers -1.
    m_curSel = RowAt(x, y);
    Invalidate();
}

void UIListBox::OnLBtnDblClk(int, int) {
    if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, m_curSel, 0, 0);
}

void UIListBox::OnWheel(int delta) {
    if (m_isScrollBarShown) SendMsg(m_scrollBar, UM_SCROLLROWS, delta >= 0 ? -3 : 3, 0, 0, 0);
}

void UIListBox::ClearBackground(std::uint32_t colour) {
    if (m_isTransparent) {
        ClearSurface(0xFFFF00FF);
        if (m_parent) m_parent->Invalidate();
    } else {
        ClearSurface(colour);
    }
}

void UIListBox::OnDraw() {
    ClearBackground(RgbToGdi(m_backColor));
    // The counterpart of the longer scroll range: at top row 12 with 10 visible and 2 extra, the
    // end is 20, so the last of 20 rows is still reached.
    const int end = std::min(m_topRow + VisibleRows() - m_extraRows, RowCount());
    // Lives outside the loop because TextOutColored gets its address and RowStartColour may hand
    // the value on to the next row.
    std::uint32_t colour = 0;
    for (int i = std::max(0, m_topRow); i < end; ++i) {
        const int y = (i - m_topRow) * m_rowHeight;
        if (i == m_curSel) DrawBox(0, y, m_w, m_rowHeight - 1, m_selColor);
        const std::string& row = m_items[static_cast<std::size_t>(i)];
        colour = RowStartColour(i, colour);
        TextOutColored(3 - m_hScrollPos, y, row.c_str(), 0, &colour, 0, 12);
    }
}
