/*
 * Asks the player for a number on behalf of an NPC script. Building the controls resets the NPC id
 * to -1, so UM_SETNAID has to come after creation; OK then hands that id and the parsed number to
 * the current mode and closes the window.
 */
#include "wnd/social/UINpcInputNumWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "login/LoginButtons.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"
#include "wnd/social/InputBoxParts.h"

// The text variant builds its box through this as well, so both start with OK as the default
// button and no NPC set.
void UINpcInputNumWnd::MakeControls(int w, int h, int maxLength) {
    m_edit = AddInputEdit(this, 15, 22, w - 77, maxLength, 232);
    AddLoginButton(this, "btn_ok", w - 55, h - 32, ID_OK);
    m_defOkId = ID_OK;
    m_npcId = -1;
}

void UINpcInputNumWnd::OnCreate(int w, int h) {
    MakeControls(w, h, 12);
    m_edit->SetText("0");
    m_edit->SelectAll();
}

void UINpcInputNumWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const char* prompt = g_serviceType == 12 ? "Insira o Numero" : g_serviceType == 15 ? GetMsgString(928) : "Input number ";
    TextOut(15, 6, prompt, 0, 0, 12, 0);
}

void UINpcInputNumWnd::Confirm() {
    const char* text = m_edit->GetText();
    // An empty box sends nothing and leaves the window open.
    if (!text || !*text) return;
    // Without a current mode the number is dropped, yet the window still closes.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_REQ_PKT_0143, m_npcId, ParseLeadingNumber(text), 0);
    windowMgr.DeleteWindow(WID_NPCINPUTNUM);
}

std::intptr_t UINpcInputNumWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) Confirm();
        return 0;
    case UM_SETNAID:
        m_npcId = static_cast<int>(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
