/*
 * Runs a picture menu whose cells divide the window evenly. SetCells resets the cell state, mouse
 * events turn a point into a cell through HitCell, and OnDraw lays that cell's highlight over the
 * background. HitCell also stores the cell width or height that OnDraw multiplies, so a highlight
 * relies on an earlier hit test. Messages set the cells, the owner and the per-cell flags.
 */
#include "ui/controls/UIAnimBitmapWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"

void UIAnimBitmapWnd::SetCells(int isHorizontal, int count, const char* baseName) {
    m_isHorizontal = isHorizontal;
    m_cellCount = std::max(0, count);
    m_baseName = baseName ? baseName : "";
    m_backBitmap = m_baseName + ".bmp";
    m_cellShifted.assign(static_cast<std::size_t>(m_cellCount), 0);
    m_cellDisabled.assign(static_cast<std::size_t>(m_cellCount), 0);
    // Without this reset a remembered cell could stay highlighted at a place worked out from the
    // previous cell size.
    m_hoverCell = -1;
}

void UIAnimBitmapWnd::SetAnimInfo(const AnimBitmapInfo& info) {
    SetCells(info.isHorizontal, info.cellCount, info.baseName);
    // HitCell takes the same 3 pixels off again, so the cells divide the picture's own size.
    const int w = info.width + 3, h = info.height + 3;
    UIWindow::Resize(w, h);
    OnCreate(w, h);
    OnPostCreate(w, h);
}

int UIAnimBitmapWnd::HitCell(int x, int y) {
    if (m_cellCount <= 0 || x <= 0 || x >= m_w - 3 || y <= 0 || y >= m_h - 3) return -1;
    int cell = 0;
    // A strip narrower than its cells hits none (no division by zero).
    if (m_isHorizontal) {
        m_cellWidth = (m_w - 3) / m_cellCount;
        if (m_cellWidth <= 0) return -1;
        cell = x / m_cellWidth;
    } else {
        m_cellHeight = (m_h - 3) / m_cellCount;
        if (m_cellHeight <= 0) return -1;
        cell = y / m_cellHeight;
    }
    // The division can leave a remainder: 100 pixels for 3 cells gives a width of 33, and x = 99
    // yields cell 3, which is brought back to 2.
    return std::min(cell, m_cellCount - 1);
}

bool UIAnimBitmapWnd::IsEnabled(int cell) const {
    return cell >= 0 && cell < m_cellCount && !m_cellDisabled[static_cast<std::size_t>(cell)];
}

void UIAnimBitmapWnd::OnMouseHover(int x, int y) {
    const int cell = HitCell(x, y);
    if (cell == m_hoverCell) return;
    m_hoverCell = cell;
    Invalidate();
}

void UIAnimBitmapWnd::OnSetCursor(int, int) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetMouseCursor(2);
}

void UIAnimBitmapWnd::OnLBtnUp(int x, int y) {
    // Hit-tested afresh, so the click does not depend on an earlier mouse move.
    m_hoverCell = HitCell(x, y);
    if (!IsEnabled(m_hoverCell)) return;
    if (UIWindow* owner = windowMgr.GetWindow(m_ownerId))
        owner->SendMsg(nullptr, kCellChosen, m_hoverCell, m_id, 0, 0);
    // Comes last because the pop-up holds this strip: the owner has its message by then, and no
    // member is used afterwards.
    windowMgr.DeleteWindow(windowMgr.RoleId(WindowRole::AuctionMenu));
}

std::intptr_t UIAnimBitmapWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    // These flag messages count cells from 1: a = 3 changes index 2, and 0 or a number above the
    // count is ignored.
    const bool cellInRange = a >= 1 && a <= m_cellCount;
    switch (message) {
    case UM_SETWNDINFO:
        // Clamped before the cast, so a huge value is not cut to an unrelated int and the flag
        // vectors stay at 65536 entries or fewer.
        SetCells(static_cast<int>(a), static_cast<int>(std::clamp<std::intptr_t>(b, 0, 1 << 16)),
                 reinterpret_cast<const char*>(c));
        Invalidate();
        return 0;
    case UM_SETPARENTID: m_ownerId = static_cast<std::int32_t>(a); return 0;
    case kSetControlId: m_id = static_cast<int>(a); return 0;
    case kSetShifted:
        if (cellInRange) m_cellShifted[static_cast<std::size_t>(a - 1)] = b != 0;
        return 0;
    case kSetDisabled:
        if (cellInRange) m_cellDisabled[static_cast<std::size_t>(a - 1)] = b != 0;
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIAnimBitmapWnd::OnDraw() {
    DrawBox(0, 0, m_w, m_h, 0x99A8AC);
    DrawBitmapByName(1, 1, m_backBitmap.c_str(), false);
    if (!IsEnabled(m_hoverCell)) return;
    // With cells 33 pixels wide, cell 2 is drawn at 2 * 33 + 1 = 67, or at 70 when shifted.
    const int offset = m_cellShifted[static_cast<std::size_t>(m_hoverCell)] ? 4 : 1;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "_%d.bmp", m_hoverCell);
    const std::string name = m_baseName + suffix;
    if (m_isHorizontal)
        DrawBitmapByName(m_hoverCell * m_cellWidth + offset, 1, name.c_str(), false);
    else
        DrawBitmapByName(1, m_hoverCell * m_cellHeight + offset, name.c_str(), false);
}
