/*
 * Stores a percentage and, on each draw, lays the gauge pieces over a fixed background bitmap.
 */
#include "ui/controls/UIBitmapGauge.h"

#include "ui/controls/ControlDraw.h"

void UIBitmapGauge::SetPercent(float percent) {
    m_percent = percent;
    Invalidate();
}

void UIBitmapGauge::OnDraw() {
    DrawBitmapByName(0, 0, "유저인터페이스\\basic_interface\\gze_bg.bmp", false);
    DrawGaugePieces(this, m_percent);
}
