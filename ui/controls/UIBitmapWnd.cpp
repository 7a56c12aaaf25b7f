/*
 * Keeps a bitmap name, sizes the window from it, and paints the bitmap or the transparent colour
 * depending on the state.
 */
#include "ui/controls/UIBitmapWnd.h"

#include "ui/controls/ControlDraw.h"

void UIBitmapWnd::SetBitmap(const char* name) {
    m_bitmapName = name ? name : "";
    MeasureBitmap(m_bitmapName.c_str(), false, &m_w, &m_h);
}

void UIBitmapWnd::OnDraw() {
    if (m_bitmapName.empty()) return;
    if (m_state == 0)
        DrawBitmapByName(0, 0, m_bitmapName.c_str(), false);
    else if (m_state == 1)
        ClearSurface(0xFFFF00FF);
}
