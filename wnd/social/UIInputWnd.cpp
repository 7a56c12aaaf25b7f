/*
 * Takes a masked password and sends it with a room id to the current mode. UM_SETCHATROOMID must
 * come before OK, or the request carries room 0.
 */
#include "wnd/social/UIInputWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/social/InputBoxParts.h"

void UIInputWnd::OnCreate(int w, int h) {
    m_edit = AddInputEdit(this, 15, 22, 90, 8, 232);
    m_edit->m_maskChar = '*';
    AddLoginButton(this, "btn_ok", w - 55, h - 32, ID_OK);
    m_defOkId = ID_OK;
}

void UIInputWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    // The prompt is shortened to leave 15 pixels free on either side.
    TextOut(15, 6, EllipsizeText(GetMsgString(15), m_w - 30, 0, 12, false), 0, 0, 12, 0);
}

std::intptr_t UIInputWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                  std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_SETCHATROOMID:
        m_roomId = static_cast<int>(a);
        return 0;
    case UM_COMMAND:
        // Other commands neither send nor close.
        if (a != ID_OK) return 0;
        // The password travels as a pointer to the edit box's text, so the box may be deleted only
        // after this call returns.
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_REQ_PKT_00D9, m_roomId, reinterpret_cast<std::intptr_t>(m_edit->GetText()), 0);
        windowMgr.DeleteWindow(WID_INPUT);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
