#include "login/UIWaitWnd.h"

#include "ui/UIMessages.h"

void UIWaitWnd::SetMsgText(const char* text) {
    m_msgText = text ? text : "";
    Invalidate();
}

void UIWaitWnd::OnDraw() {
    ClearSurface(0x00F0F0F0);
    DrawBoxOutline(0, 0, m_w, m_h, 0x00808080);
    TextOut(12, 40, m_msgText.c_str(), 0, 0, 12, 0x00000000);
}

std::intptr_t UIWaitWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    switch (message) {
    case UM_SETMSGBOXTEXT:
        SetMsgText(reinterpret_cast<const char*>(a));
        return 0;
    case 88:  // the cancel button comes into view
        m_cancelShown = true;
        Invalidate();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
