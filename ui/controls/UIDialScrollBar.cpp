/*
 * Paints back to front, trough, up arrow, thumb and down arrow, and leaves just the cleared
 * surface when there is no range or the orientation is not 1.
 */
#include "ui/controls/UIDialScrollBar.h"

void UIDialScrollBar::OnDraw() {
    ClearSurface(0xFFFF00FF);
    if (m_maxPos == 0 || m_orientation != 1) return;
    DrawBox(0, 11, 10, m_h - 21, 0);
    DrawBitmapByName(0, 0, "유저인터페이스\\basic_interface\\dialscr_up.bmp", false);
    DrawBox(0, m_arrowSize + ThumbOffset() + 1, 10, GetThumbLength() - 1, 0xAFAAA5);
    DrawBitmapByName(0, m_h - m_arrowSize - 1, "유저인터페이스\\basic_interface\\dialscr_down.bmp", false);
}
