/*
 * Lays name lines out as columns, one character beneath another, with an optional emblem on top.
 * Measuring and drawing walk the text the same way, character by character after a leading charset
 * switch, so the window length and the drawn column agree. The setters resize and invalidate.
 */
#include "ui/controls/UIVerticalNameLabel.h"

#include <algorithm>
#include <cstring>

#include "engine/font/CharsetSwitch.h"
#include "ui/TextMarkup.h"

namespace {

// The characters after a leading charset switch.
const char* AfterSwitch(const char* text) {
    const int n = static_cast<int>(std::strlen(text));
    // Only a switch at offset 0 is skipped, and it takes 3 bytes.
    return FindCharsetCode(text, n) == 0 ? text + 3 : text;
}

}  // namespace

int UIVerticalNameLabel::VerticalLength(const char* text) {
    if (!text) return 0;
    int length = 0;
    for (const char* p = AfterSwitch(text); *p;) {
        // Stepping with TextCharNext keeps a character of several bytes whole, and next - p is its
        // byte count.
        const char* next = TextCharNext(p);
        length += GetTextHeight(p, static_cast<int>(next - p), 0, NameFontSize(), NameBold());
        p = next;
    }
    return length;
}

void UIVerticalNameLabel::SetNames(const std::vector<std::string>& record, bool cut) {
    m_labelLength = LayOutNames(record, cut, false);
    Resize(LinesAcross(), m_labelLength);
    Invalidate();
}

void UIVerticalNameLabel::SetName(const char* text) {
    if (!SetOneLine(text)) return;
    // Characters 20 high in total give 28, which is raised to the minimum of 32.
    m_labelLength = std::max(32, VerticalLength(m_lines.front().c_str()) + 8);
    Resize(NameFontSize() + 8, m_labelLength);
    Invalidate();
}

void UIVerticalNameLabel::SetEmblem(const char* name) {
    if (!name || !*name) return;
    m_emblemName = name;
    // The length is counted from m_labelLength, which leaves the emblem out, so setting an emblem
    // twice does not add 25 twice.
    Resize(std::max(m_w, kEmblemSize), m_labelLength + 25);
    Invalidate();
}

void UIVerticalNameLabel::DrawColumn(int x, int y, const std::string& line) {
    const int size = NameFontSize();
    for (const char* p = AfterSwitch(line.c_str()); *p;) {
        const char* next = TextCharNext(p);
        const int n = static_cast<int>(next - p);
        TextOutWithOutline(x, y, p, n, m_textColor, m_shadowColor, 0, size, NameBold());
        y += GetTextHeight(p, n, 0, size, NameBold());
        p = next;
    }
}

void UIVerticalNameLabel::OnDraw() {
    ClearSurface(0xFFFF00FF);
    int y = 4;
    CResHandle handle;
    if (const CBitmapRes* emblem = Emblem(&handle)) {
        DrawBitmap((m_w - kEmblemSize) / 2, 0, emblem, true);
        // With an emblem the columns start at 28 and not at 4, below the picture.
        y = 28;
    }
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        DrawColumn(4 + static_cast<int>(i) * (NameFontSize() + 2), y, m_lines[i]);
}
