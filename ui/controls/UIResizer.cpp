/*
 * Turns a drag on the grip into size requests for its parent. The press takes the mouse capture
 * and records the pointer and the parent's size, moves send UM_RESIZE while the capture is held,
 * and the release lets the parent adjust its position before the capture ends.
 */
#include "ui/controls/UIResizer.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlDraw.h"

void UIResizer::SetBitmap(const char* name) {
    m_bitmapName = name ? name : "";
    MeasureBitmap(m_bitmapName.c_str(), false, &m_w, &m_h);
}

void UIResizer::SetColors(int line, int fill) {
    Invalidate();
    m_lineColor = line;
    m_fillColor = fill;
}

void UIResizer::OnLBtnDown(int x, int y) {
    windowMgr.SetCaptureWindow(this);
    GetGlobalCoor(&x, &y);
    m_dragStartX = x;
    m_dragStartY = y;
    if (m_parent) {
        m_startWidth = m_parent->m_w;
        m_startHeight = m_parent->m_h;
    }
}

void UIResizer::OnMouseMove(int x, int y) {
    if (windowMgr.GetCaptureWindow() != this || !m_parent) return;
    // Global coordinates, as at the press, keep the distance right even when the grip itself moves
    // with the window's edge.
    GetGlobalCoor(&x, &y);
    const int dx = x - m_dragStartX, dy = y - m_dragStartY;
    // Width and height change per direction: -1 shrinks with the motion, +1 grows.
    static const int kSigns[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    if (m_direction < 0 || m_direction > 7) return;
    // Direction 4 (left top) from 200 x 100, dragged by (-10, 5), asks for 210 x 95. No limit is
    // applied here.
    const int w = m_startWidth + kSigns[m_direction][0] * dx;
    const int h = m_startHeight + kSigns[m_direction][1] * dy;
    m_parent->SendMsg(this, UM_RESIZE, m_direction, w, h, 0);
}

void UIResizer::OnLBtnUp(int, int) {
    if (windowMgr.GetCaptureWindow() != this) return;
    if (m_parent) m_parent->AdjustPosition();
    windowMgr.ReleaseCaptureWindow();
}

void UIResizer::OnSetCursor(int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < m_w && y < m_h;
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SetMouseCursor(windowMgr.GetCaptureWindow() == this || inside ? 2 : 0);
}

void UIResizer::OnDraw() {
    if (!m_bitmapName.empty()) {
        DrawBitmapByName(0, 0, m_bitmapName.c_str(), false);
        return;
    }
    ClearSurface(static_cast<std::uint32_t>(m_fillColor));
    DrawBox(0, 0, m_w, 2, static_cast<std::uint32_t>(m_lineColor));
}
