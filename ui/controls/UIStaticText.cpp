/*
 * Keeps text as lines and fits the window around them. SetText, AddLine and SetFontSize all end in
 * Measure, which resizes and invalidates, and OnDraw then steps down the same lines.
 */
#include "ui/controls/UIStaticText.h"

#include <algorithm>

#include "ui/TextMarkup.h"

int UIStaticText::StyleFont(int style) {
    static const int kFonts[10] = {0, 21, 20, 22, 23, 24, 25, 26, 27, 28};
    return style >= 0 && style <= 9 ? kFonts[style] : 0;
}

int UIStaticText::LineStep(const std::string& line, int style) {
    return GetTextHeight(line.c_str(), 0, style == 3 ? 22 : 0, m_fontSize, false) + 4;
}

void UIStaticText::Measure() {
    const int style = Style();
    const int font = StyleFont(style);
    int width = 0, height = 4;
    for (const std::string& line : m_lines) {
        width = std::max(width, GetTextWidth(line.c_str(), 0, font, m_fontSize, false));
        height += LineStep(line, style);
    }
    Resize(width + 12, height);
    Invalidate();
}

void UIStaticText::SetText(const char* text, int maxBytes) {
    if (!text || !*text) return;
    m_lines.clear();
    SplitTextLines(text, &m_lines, maxBytes);
    Measure();
}

void UIStaticText::AddLine(const char* text) {
    // A null text still adds an empty line, unlike SetText, which ignores it.
    m_lines.emplace_back(text ? text : "");
    Measure();
}

void UIStaticText::SetFontSize(int size) {
    m_fontSize = size;
    Measure();
}

void UIStaticText::OnDraw() {
    ClearSurface(0xFFFFFF);
    int y = 4;
    for (const std::string& line : m_lines) {
        TextOut(6, y, line.c_str(), 0, 0, m_fontSize, m_textColor);
        y += LineStep(line, 0);
    }
}
