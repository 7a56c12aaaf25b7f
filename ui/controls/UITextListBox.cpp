/*
 * Breaks texts into rows and draws the visible ones, either outlined or with colour codes that run
 * on from row to row. Text arrives through UM_SETTEXT and is appended by AddText, which chooses
 * the way of wrapping. Each draw works out the colour at the top row from the rows above it.
 */
#include "ui/controls/UITextListBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/SkinMgr.h"
#include "ui/TextMarkup.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIScrollBar.h"

namespace {

// UM_SETTEXT's width that asks for outlined rows of 38 bytes.
constexpr int kOutlinedRows = 138;

}  // namespace

UITextListBox::UITextListBox() {
    m_rowHeight = 18;
    GetColorChip(18, 2, &m_textBackColor[0], &m_textBackColor[1], &m_textBackColor[2]);
}

std::uint32_t UITextListBox::ColourBefore(int row) const {
    std::uint32_t colour = 0;
    const int last = std::min(row, RowCount());
    for (int i = 0; i < last; ++i) {
        const std::string& text = m_items[static_cast<std::size_t>(i)];
        const char* end = text.c_str() + text.size();
        // The search goes on one byte past the code just found, so a row with several codes passes
        // each to ParseColorCode and later ones replace the colour of earlier ones.
        for (const char* code = FindColorCode(text.c_str(), end); code && code < end;
             code = FindColorCode(code + 1, end))
            ParseColorCode(code, &colour);
    }
    return colour;
}

void UITextListBox::AddText(const char* text, int width, bool flag, bool wrapToPixels) {
    std::vector<std::string> lines;
    if (width == kOutlinedRows) {
        SplitTextLines(text, &lines, 38);
        // The flag belongs to the whole list, so the latest text decides how the older rows are
        // drawn too.
        m_isOutlined = 1;
    } else if (wrapToPixels) {
        int pixels = m_w - 4;
        // With the flag set, the wrap width leaves out the scroll bar and a gap of 2, so rows do
        // not run beneath it.
        if (flag && m_scrollBar) pixels -= m_scrollBar->m_w + 2;
        WrapColoredTextLines(text, &lines, pixels);
        m_isOutlined = 0;
    } else {
        // A width of 0 stands for 35.
        SplitTextLinesEx(text, &lines, width ? width : 35, flag);
        m_isOutlined = 0;
    }
    for (const std::string& line : lines) AddItem(line.c_str());
}

std::intptr_t UITextListBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SELPREV:
    case UM_SELNEXT:
        if (m_isScrollBarShown) UIListBox::SendMsg(m_scrollBar, UM_SCROLLROWS, message == UM_SELPREV ? -1 : 1, 0, 0, 0);
        return 0;
    case UM_SETTEXT:
        if (a) AddText(reinterpret_cast<const char*>(a), static_cast<int>(b), c != 0, d != 0);
        Invalidate();
        return 0;
    default: return UIListBox::SendMsg(sender, message, a, b, c, d);
    }
}

void UITextListBox::OnDraw() {
    ClearBackground(RgbToGdi(m_textBackColor));
    // Equal values would make the divisor 0, so 1 is used then. With a row height of 18,
    // m_extraRows 0 and a list 100 high, 100 / 18 gives 5 rows.
    const int divisor = m_rowHeight == m_extraRows ? 1 : m_rowHeight - m_extraRows;
    const int end = std::min(m_topRow + m_h / divisor, RowCount());
    // The same variable goes by address into each coloured row, which lets a colour run on into
    // the next row. Outlined rows do not use it.
    std::uint32_t colour = ColourBefore(m_topRow);
    for (int i = std::max(0, m_topRow); i < end; ++i) {
        const int y = (i - m_topRow) * m_rowHeight + 4;
        const char* text = m_items[static_cast<std::size_t>(i)].c_str();
        if (m_isOutlined)
            TextOutWithOutline(3, y, text, 0, 0, 0xFFFFFF, 0, 12, false);
        else
            TextOutColored(3, y, text, 0, &colour, 0, 12);
    }
}
