/*
 * Keeps a current and maximum pair and paints its percentage as one bar.
 */
#include "ui/controls/UISingleBarGauge.h"

#include "ui/controls/ControlDraw.h"

void UISingleBarGauge::SetValue(int current, int maximum) {
    m_cur = current;
    m_max = maximum;
    Invalidate();
}

void UISingleBarGauge::OnDraw() {
    DrawOneBar(Percent(m_cur, m_max), RgbToGdi(m_bar1Color));
}
