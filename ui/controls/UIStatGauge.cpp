/*
 * Paints a background picture, then the filled pieces and the centred numbers, reading both values
 * through their pointers at each draw. A zero current or maximum leaves the background alone.
 */
#include "ui/controls/UIStatGauge.h"

#include <cstdio>

#include "ui/controls/ControlDraw.h"

void UIStatGauge::OnDraw() {
    if (!m_curValue || !m_maxValue || *m_curValue > *m_maxValue) return;
    DrawBitmapByName(0, 0, "유저인터페이스\\basic_interface\\gze_bg1.bmp", false);
    // This check must stay ahead of the division by the maximum.
    if (*m_maxValue == 0) return;
    const float percent = static_cast<float>(static_cast<double>(*m_curValue) * 100.0 / *m_maxValue);
    if (percent == 0.0f) return;
    DrawGaugePieces(this, percent);
    char text[48];
    std::snprintf(text, sizeof text, "%3d  /  %3d", *m_curValue, *m_maxValue);
    TextOut((m_w - GetTextWidth(text, 0, 1, 13, false)) / 2, -2, text, 0, 1, 13, 0);
}
