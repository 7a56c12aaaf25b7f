/*
 * Draws the first stored line, or a blank surface without one.
 */
#include "ui/controls/UIToolTipBalloon.h"

void UIToolTipBalloon::OnDraw() {
    ClearSurface(0xFFFF00FF);
    if (m_lines.empty()) return;
    std::uint32_t colour = 0xFFFFFF;
    TextOutColored(6, 4, m_lines.front().c_str(), 0, &colour, 0, 12);
}
