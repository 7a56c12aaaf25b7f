/*
 * Keeps a balloon's lines and their colours in two parallel vectors and draws them inside a frame.
 * SetText empties both and AddText adds to both, so an index means the same line in each. Resize
 * and Move copy the window's geometry into the translucent box that GetTransBoxInfo hands out.
 */
#include "ui/controls/UIBalloonText.h"

void UIBalloonText::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    m_transBox.w = w;
    m_transBox.h = h;
}

void UIBalloonText::Move(int x, int y) {
    UIWindow::Move(x, y);
    m_transBox.x = x;
    m_transBox.y = y;
}

bool UIBalloonText::GetTransBoxInfo(TransBox* box) {
    if (box) *box = m_transBox;
    return true;
}

void UIBalloonText::OnCreate(int w, int h) {
    // Builds the whole box anew, so a back colour or style set before creation is lost.
    m_transBox = TransBox{m_x, m_y, w, h, 0, 0x66000000, 0};
    m_style = 0;
}

void UIBalloonText::SetText(const char* text, std::uint32_t colour) {
    m_lines.clear();
    m_lineColors.clear();
    AddText(text, colour);
}

void UIBalloonText::AddText(const char* text, std::uint32_t colour) {
    m_lineColors.push_back(colour);
    AddLine(text);
}

void UIBalloonText::ReplaceLine(const char* text, int index) {
    if (m_lines.empty()) return;
    // With three lines, -1 becomes index 2; other negative values fail the range check below.
    if (index == -1) index = static_cast<int>(m_lines.size()) - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size()) return;
    std::string& line = m_lines[static_cast<std::size_t>(index)];
    if (line.empty()) return;
    line = text ? text : "";
    Invalidate();
}

std::string UIBalloonText::GetLine(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size()) return std::string();
    return m_lines[static_cast<std::size_t>(index)];
}

std::uint32_t UIBalloonText::LineColour(std::size_t line) const {
    // A line without a colour entry counts as 0 and falls back as well, so 0 cannot ask for black.
    const std::uint32_t own = line < m_lineColors.size() ? m_lineColors[line] : 0;
    return own ? own : m_textColor;
}

void UIBalloonText::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawRoundBox(0, 0, m_w, m_h, m_frameColor);
    const int font = StyleFont(m_style);
    const int size = m_style == 0 ? m_fontSize : 12;
    int y = 4;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        TextOutWithShadow(6, y, m_lines[i].c_str(), 0, LineColour(i), m_shadowColor, font, size);
        y += GetTextHeight(m_lines[i].c_str(), 0, 0, m_fontSize, false) + 4;
    }
}
