/*
 * Shows a question with OK and cancel and turns the choice into a message for the current mode.
 * Message 80 sets what OK sends and has to arrive before the click, otherwise the default in
 * m_answerMsg goes out. The box does not close itself.
 */
#include "wnd/social/UIOkCancel20Wnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "login/LoginButtons.h"
#include "session/UIMessages.h"
#include "ui/controls/UITextListBox.h"

void UIOkCancel20Wnd::OnCreate(int w, int h) {
    AddLoginButton(this, "btn_ok", 189, 96, ID_OK);
    AddLoginButton(this, "btn_cancel", 234, 96, ID_CANCEL);
    m_defOkId = ID_OK;
    m_textList = AddBoxTextList(this, 10, 22, w - 20, h - 55);
    m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(GetMsgString(0)), 38, 0);
}

void UIOkCancel20Wnd::OnDraw() {
    // A plain fill stands in when the bitmap cannot be drawn.
    if (!DrawBitmapByName(0, 0, "유저인터페이스\\win_msgbox.bmp", true)) ClearSurface(0x00F0F0F0);
}

std::intptr_t UIOkCancel20Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    CMode* mode = g_modeMgr.GetCurMode();
    switch (message) {
    case 80:  // the mode message of the OK button
        m_answerMsg = static_cast<int>(a);
        return 0;
    case UM_RETURN:
        // The return key takes the same path as a click on OK.
        return SendMsg(sender, UM_COMMAND, ID_OK, 0, 0);
    case UM_COMMAND:
        // With no current mode there is nobody to answer, so both buttons do nothing.
        if (!mode) return 0;
        if (a == ID_OK) mode->SendMsg(m_answerMsg, 0, 0, 0);
        else if (a == ID_CANCEL) mode->SendMsg(MM_QUIT, 0, 0, 0);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
