/*
 * Paints a percentage either as a plain box filling from the bottom or as a framed bar filling
 * from the left with the number on top.
 */
#include "ui/controls/UIPercentGauge.h"

#include <cstdio>

#include "ui/controls/ControlDraw.h"

UIPercentGauge::UIPercentGauge() {
    SetRgb(m_backColor, 142, 142, 142);
    SetRgb(m_barColor, 42, 75, 143);
}

void UIPercentGauge::OnDraw() {
    // Computed in double: the float percentage times 0.01 truncates as the bar always has.
    const double fraction = static_cast<double>(m_percent) * 0.01;
    if (m_isVertical) {
        ClearSurface(RgbToGdi(m_backColor));
        if (m_percent != 0.0f) {
            // A height of 101 at 50 percent gives 50; starting at m_h - b = 51 keeps the bar on
            // the bottom edge.
            const int b = static_cast<int>(m_h * fraction);
            DrawBox(0, m_h - b, m_w, b, RgbToGdi(m_barColor));
        }
        return;
    }
    DrawBox(0, 0, m_w, m_h, 0xFFFF00);
    DrawBox(1, 1, m_w - 2, m_h - 2, RgbToGdi(m_backColor));
    if (m_percent != 0.0f)
        DrawBox(1, 1, static_cast<int>((m_w - 2) * fraction), m_h - 2, RgbToGdi(m_barColor));
    char text[16];
    // The cast drops the fraction, so 99.9 reads 99%.
    std::snprintf(text, sizeof text, "%3ld%%", static_cast<long>(m_percent));
    TextOut(m_w / 2 - 20, m_h / 2 - 7, text, 0, 1, 16, 0xFFFF);
}
