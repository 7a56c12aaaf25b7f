/*
 * Routes both ways of committing through UM_RETURN, which SendMsg turns into a command for the
 * parent. The input is not cleared afterwards.
 */
#include "ui/controls/UIGuildEditBox.h"

void UIGuildEditBox::SetText(const char* text) {
    UIEditBox::SetText(text);
    Invalidate();
}

void UIGuildEditBox::OnKillFocus() {
    // Must come before the commit, so that the parent's handler finds the final text in m_text.
    SyncFromIme();
    Invalidate();
    SendMsg(this, UM_RETURN, 0, 0, 0, 0);
}

void UIGuildEditBox::OnWheel(int delta) {
    if (m_parent) m_parent->OnWheel(delta);
}

std::intptr_t UIGuildEditBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    if (message == UM_RETURN) {
        if (m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, 0, 0, 0);
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
