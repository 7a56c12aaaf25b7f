/*
 * Shows a text over a box picture during a wait and tells the current mode when cancel is pressed.
 * The text lives in m_msgText and is passed to the list control by SetMsgText, which OnCreate and
 * UM_SETMSGBOXTEXT both use. Cancel only sends MM_CANCEL_WAIT; the window does not close itself
 * here.
 */
#include "login/UIWaitWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "login/LoginMode.h"
#include "session/UIMessages.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextListBox.h"

namespace {

constexpr int kWrapBytes = 38;
constexpr int kPleaseWait = 121;

}  // namespace

void UIWaitWnd::OnCreate(int w, int h) {
    m_cancelButton = AddLoginButton(this, "btn_cancel", 0, 50, ID_CANCEL, "");
    // Centred in a second step, since the button's width is read from the finished button.
    m_cancelButton->Move((w - m_cancelButton->m_w) / 2, 50);
    m_textList = AddBoxTextList(this, 10, 22, w - 20, h - 55);
    SetMsgText(GetMsgString(kPleaseWait));
}

void UIWaitWnd::SetMsgText(const char* text) {
    m_msgText = text ? text : "";
    // Until OnCreate has made the list, the text is only stored; null counts as empty.
    if (m_textList) {
        m_textList->ClearItems();
        m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(m_msgText.c_str()), kWrapBytes, 0);
    }
    Invalidate();
}

void UIWaitWnd::OnDraw() {
    // The plain fill and outline stand in when the picture cannot be drawn.
    if (DrawBitmapByName(0, 0, "유저인터페이스\\win_msgbox.bmp", true)) return;
    ClearSurface(0x00F0F0F0);
    DrawBoxOutline(0, 0, m_w, m_h, 0x00808080);
}

std::intptr_t UIWaitWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CANCEL)
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_CANCEL_WAIT, 0, 0, 0);
        return 0;
    case UM_SETMSGBOXTEXT:
        SetMsgText(reinterpret_cast<const char*>(a));
        return 0;
    case 88:  // the cancel button to the bottom edge
        if (m_cancelButton)
            m_cancelButton->Move((m_w - m_cancelButton->m_w) / 2, m_h - m_cancelButton->m_h - 5);
        return 0;
    default:
        UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        return 0;
    }
}
