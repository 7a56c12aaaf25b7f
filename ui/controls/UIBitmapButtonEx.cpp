/*
 * Sends left and right clicks to the parent as separate messages, and hands drops to the parent
 * or, while the exchange window exists, to the base class.
 */
#include "ui/controls/UIBitmapButtonEx.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/ButtonClicks.h"

void UIBitmapButtonEx::Report(int message) {
    if (m_parent) m_parent->SendMsg(this, message, m_id, 0, 0, 0);
}

void UIBitmapButtonEx::DragAndDrop(int x, int y, const DragInfo* info) {
    if (windowMgr.GetRoleWindow(WindowRole::Exchange)) {
        UIWindow::DragAndDrop(x, y, info);
        return;
    }
    if (m_parent) m_parent->DragAndDrop(x, y, info);
}

void UIBitmapButtonEx::OnLBtnUp(int x, int y) {
    if (ReleaseClick(this, x, y)) Report(kLeftClick);
}

void UIBitmapButtonEx::OnRBtnDown(int, int) {
    if (m_isDisabled) return;
    // Reported on the press itself, with no capture needed.
    Report(kRightClick);
    Invalidate();
}

void UIBitmapButtonEx::OnRBtnUp(int x, int y) {
    if (ReleaseClick(this, x, y)) Report(kRightClick);
}
