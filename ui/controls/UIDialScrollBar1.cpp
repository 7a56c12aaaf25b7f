/*
 * Draws the track first, so that the arrows and the thumb lie over it.
 */
#include "ui/controls/UIDialScrollBar1.h"

void UIDialScrollBar1::OnDraw() {
    ClearSurface(0xFFFF00FF);
    if (m_maxPos == 0) return;
    m_hasMinThumb = 0;
    if (m_orientation != 1) return;
    DrawBox(0, 10, 9, m_h - 20, 0xF1F1F1);
    DrawBitmapByName(0, 0, "유저인터페이스\\basic_interface\\dialscr_up1.bmp", false);
    const int start = m_arrowSize + ThumbOffset();
    const int thumb = GetThumbLength();
    // With m_h at 60 the track is 40 high: a thumb of 50 gets height 0, one of 20 is drawn 19
    // high.
    DrawBox(0, start < 9 ? 10 : start + 1, 9, m_h - 20 < thumb ? 0 : thumb - 1, 0xE9E9E9);
    DrawBitmapByName(0, m_h - m_arrowSize, "유저인터페이스\\basic_interface\\dialscr_down1.bmp", false);
}
