/*
 * Passes presses on to the parent and does nothing without one; a press leaves the button's own
 * m_state alone, which changes only through UM_SETSTATE.
 */
#include "ui/controls/UIPictureButton.h"

void UIPictureButton::OnLBtnDown(int, int) {
    if (!m_parent) return;
    // The value goes first, so the parent has it when the command arrives.
    m_parent->SendMsg(this, UM_SETSTATE, m_value, 0, 0, 0);
    m_parent->SendMsg(this, UM_COMMAND, m_id, 0, 0, 0);
}

void UIPictureButton::OnLBtnDblClk(int, int) {
    if (m_parent) m_parent->SendMsg(this, UM_COMMAND, ID_OK, 0, 0, 0);
}

std::intptr_t UIPictureButton::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETSTATE) {
        m_state = static_cast<int>(a);
        Invalidate();
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
