/*
 * Draws one choice with its caption and reports presses to the parent. A press does not select the
 * button: m_state waits for UM_SETSTATE, which leaves the parent to keep one choice on.
 */
#include "ui/controls/UIRadioButton.h"

void UIRadioButton::SetCaption(const char* text) {
    m_caption = text ? text : "";
    Invalidate();
}

void UIRadioButton::OnLBtnDown(int, int) {
    if (m_isEnabled && m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, 0, 0, 0);
}

std::intptr_t UIRadioButton::SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                                     std::intptr_t) {
    if (message == UM_SETSTATE) {
        m_state = static_cast<int>(a);
        Invalidate();
    }
    // Nothing is handed to UIWindow::SendMsg, so other messages end here.
    return 0;
}

void UIRadioButton::OnDraw() {
    ClearSurface(0xFFFF00FF);
    // Any state but 0 counts as on; only then does m_onStyle matter.
    const char* name = m_state == 0   ? "유저인터페이스\\radiobtn_off.bmp"
                       : m_onStyle == 1 ? "유저인터페이스\\radiobtn_on1.bmp"
                                        : "유저인터페이스\\radiobtn_on.bmp";
    DrawBitmapByName(0, 0, name, false);
    TextOut(13, 0, m_caption.c_str(), 0, 0, 12, m_isEnabled ? 0 : 0xB5B5B5);
}
