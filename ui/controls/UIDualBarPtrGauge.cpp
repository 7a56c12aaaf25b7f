/*
 * Reads both value pairs afresh at each draw and paints the backgrounds before the fills. If a
 * source pointer is null it returns before clearing, so the surface stays as it was.
 */
#include "ui/controls/UIDualBarPtrGauge.h"

#include <algorithm>

#include "ui/controls/ControlDraw.h"

UIDualBarPtrGauge::UIDualBarPtrGauge() { SetRgb(m_lowColor, 234, 22, 22); }

void UIDualBarPtrGauge::OnDraw() {
    if (!m_cur1Source || !m_max1Source || !m_cur2Source || !m_max2Source) return;
    const int pct1 = Percent(*m_cur1Source, std::max(1, *m_max1Source));
    const int pct2 = Percent(*m_cur2Source, std::max(1, *m_max2Source));
    ClearSurface(RgbToGdi(m_backColor));
    // With m_h at 11 each bar is 4 high: rows 1 to 4 and 6 to 9, leaving row 5 as the gap and rows
    // 0 and 10 as the border.
    const int half = (m_h - 3) / 2;
    DrawBox(1, 1, m_w - 2, half, RgbToGdi(m_bar1BackColor));
    DrawBox(1, m_h / 2 + 1, m_w - 2, half, RgbToGdi(m_bar2BackColor));
    if (pct1 != 0) DrawBox(1, 1, FillWidth(pct1, m_w), half, RgbToGdi(pct1 >= 25 ? m_bar1Color : m_lowColor));
    if (pct2 != 0) DrawBox(1, m_h / 2 + 1, FillWidth(pct2, m_w), half, RgbToGdi(m_bar2Color));
}
