/*
 * Edits the session's automatic reply text. The box opens with the stored text fully selected, so
 * typing replaces it; OK writes the box back to the session, reports it with a chat message and
 * closes the window.
 */
#include "wnd/social/UIOk116Wnd.h"

#include "app/config/MsgStringTable.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/social/InputBoxParts.h"

void UIOk116Wnd::OnCreate(int w, int h) {
    m_edit = AddInputEdit(this, 15, 22, w - 77, 100, 232);
    m_edit->SetText(g_session.m_autoReplyText.c_str());
    m_edit->SelectAll();
    AddLoginButton(this, "btn_ok", w - 55, h - 32, ID_OK);
    m_defOkId = ID_OK;
}

void UIOk116Wnd::OnDraw() {
    // Checked on each draw, so focus lost to another window returns to the box while this one is
    // shown.
    if (!m_edit->HasFocus()) windowMgr.SetFocusWindow(m_edit);
    DrawSysBox(0, 0, m_w, m_h);
    TextOut(15, 6, GetMsgString(944), 0, 0, 12, 0);
}

std::intptr_t UIOk116Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                  std::intptr_t c, std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a != ID_OK) return 0;
    const char* text = m_edit->GetText();
    // Empty text is accepted and clears the stored reply; a null pointer counts as empty.
    g_session.m_autoReplyText = text ? text : "";
    windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(942)), 0x64FFFF, 0);
    windowMgr.FocusFirstFocusable();
    windowMgr.DeleteWindow(WID_OK116);
    return 0;
}
