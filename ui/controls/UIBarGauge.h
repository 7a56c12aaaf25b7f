// The base of the filled-box gauges: their colours; never hit by the mouse.
#pragma once
#include "ui/UIWindow.h"

class UIBarGauge : public UIWindow {
public:
    UIBarGauge();
    bool IsHitTestable() override { return false; }
    // pct x width x 0.01f - 2, in double and truncated: the single-precision
    // factor lies just below 0.01, so 50 percent of 60 pixels fills 27.
    static int FillWidth(int pct, int width);
    // current x 100 / maximum, truncated; 0 for a maximum of 0.
    static int Percent(int current, int maximum);

    int m_backColor[3];
    int m_bar1BackColor[3];
    int m_bar1Color[3];
    int m_bar2BackColor[3];
    int m_bar2Color[3];

protected:
    // The frame, the empty first bar and, for a pct above 0, its fill in the colour.
    void DrawOneBar(int pct, std::uint32_t fill);
};
