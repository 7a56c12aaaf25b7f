/*
 * Adds rows with a colour but no extra string, and places its bars at a fixed inset.
 * AddWrappedText cuts the text into lines and passes each to AddLine2, which trims old rows,
 * appends, and scrolls only if the view was already at the end.
 */
#include "ui/controls/UIChatListBoxEx.h"

#include <cstring>
#include <string>
#include <vector>

#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIDialScrollBar1.h"

namespace {

// The light bars stand this far in from the right and bottom edges.
constexpr int kBarInset = 10;

}  // namespace

UIScrollBar* UIChatListBoxEx::MakeBar(int orientation) {
    auto* bar = new UIDialScrollBar1;
    bar->m_orientation = orientation;
    return bar;
}

void UIChatListBoxEx::OnCreate(int w, int h) {
    UIListBox::OnCreate(w, h);
    if (m_scrollBar) m_scrollBar->Move(w - kBarInset, 0);
    if (m_hScrollBar) {
        m_hScrollBar->UIWindow::Resize(w - kBarInset, m_hScrollBar->m_h);
        m_hScrollBar->Move(0, h - kBarInset);
    }
}

void UIChatListBoxEx::Resize(int w, int h) {
    // Calls UIWindow directly because the chat list's own Resize would jump to the last line.
    UIWindow::Resize(w, h);
    PlaceBars(kBarInset, 12);
    UpdateScrollBar();
}

void UIChatListBoxEx::AddLine2(const char* text, std::uint32_t colour) {
    const bool atBottom = IsAtBottom();
    if (RowCount() >= m_maxLines) DropOlderHalf();
    m_colors.push_back(colour);
    UIListBox::AddItem(text);
    if (m_autoScroll && atBottom) FollowToBottom();
    Invalidate();
}

// Hides the base function of the same signature, whose third argument is the extra string; Rebuild
// still uses the base one.
void UIChatListBoxEx::AddWrappedText(const char* text, std::uint32_t colour, const char* prefix) {
    if (!prefix) prefix = "";
    // With a two-byte prefix, font size 12 and a width of 300, lines wrap at 252 pixels.
    const int width = m_w - 2 * static_cast<int>(std::strlen(prefix)) * m_fontSize;
    std::vector<std::string> lines;
    WrapTextLines(text ? text : "", &lines, nullptr, width);
    for (std::string line : lines) {
        // Looks for the CR in the last place but one, so "ab\r\n" becomes "ab".
        if (line.size() >= 2 && line[line.size() - 2] == '\r') line.resize(line.size() - 2);
        AddLine2((prefix + line).c_str(), colour);
    }
}

void UIChatListBoxEx::SetScrollPos(int row) {
    if (m_isScrollBarShown && m_scrollBar) m_scrollBar->m_pos = row;
    UpdateScrollBar();
}

void UIChatListBoxEx::OnDraw() {
    ClearBackground(RgbToGdi(m_backColor));
    DrawLines(false, false, m_fontSize, false);
}
