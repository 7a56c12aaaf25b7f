/*
 * Paints a framed bar for two live integers and shows their percentage in a balloon on hover.
 * Unset pointers or a current above the maximum draw nothing; a zero maximum leaves the empty box.
 */
#include "ui/controls/UIValueBar.h"

#include <cstdio>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/SkinMgr.h"
#include "ui/controls/ControlDraw.h"

void UIValueBar::OnDraw() {
    if (!m_curValue || !m_maxValue || *m_maxValue < *m_curValue) return;
    int frame[3], back[3], fill[3];
    GetColorChip(26, 2, &frame[0], &frame[1], &frame[2]);
    GetColorChip(30, 2, &back[0], &back[1], &back[2]);
    ClearSurface(RgbToGdi(frame));
    DrawBox(1, 1, m_w - 2, m_h - 2, RgbToGdi(back));
    if (*m_maxValue == 0) return;
    const double ratio = static_cast<double>(*m_curValue) / *m_maxValue;
    if (ratio == 0.0) return;
    GetColorChip(2, 6, &fill[0], &fill[1], &fill[2]);
    // Exactly 25 percent keeps the normal colour: 24 of 100 turns red, 25 of 100 does not.
    if (!m_noLowColor && ratio * 100.0 < 25.0) SetRgb(fill, 255, 0, 0);
    // The fill lies inside the one-pixel frame: at width 102 and half full it is 50 wide.
    DrawBox(1, 1, static_cast<int>((m_w - 2) * ratio), m_h - 2, RgbToGdi(fill));
}

std::string UIValueBar::HoverText() const {
    if (!m_curValue || !m_maxValue || *m_curValue > *m_maxValue || *m_maxValue == 0) return std::string();
    // The cast cuts off and does not round: 2 of 3 gives 666 and shows as 66.6 %.
    const int tenths = static_cast<int>(static_cast<double>(*m_curValue) / *m_maxValue * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", tenths * 0.1);
    return text;
}

void UIValueBar::OnMouseHover(int, int) {
    const std::string text = HoverText();
    CMode* mode = g_modeMgr.GetCurMode();
    if (text.empty() || !mode) return;
    int x = 0, y = -16;
    GetGlobalCoor(&x, &y);
    mode->ShowBalloon(text.c_str(), x, y, 0xFFFFFFFF);
}
