/*
 * The setters store and invalidate, and the percentage is worked out at drawing time. At 25
 * percent the bar still has m_bar1Color, at 24 it takes m_lowColor.
 */
#include "ui/controls/UIDualBarGauge.h"

#include "ui/controls/ControlDraw.h"

UIDualBarGauge::UIDualBarGauge() { SetRgb(m_lowColor, 234, 22, 22); }

void UIDualBarGauge::SetBar1(int current, int maximum) {
    m_cur1 = current;
    m_max1 = maximum;
    Invalidate();
}

void UIDualBarGauge::SetBar2(int current, int maximum) {
    m_cur2 = current;
    m_max2 = maximum;
    Invalidate();
}

void UIDualBarGauge::OnDraw() {
    const int pct = Percent(m_cur1, m_max1);
    DrawOneBar(pct, RgbToGdi(pct >= 25 ? m_bar1Color : m_lowColor));
}
