/*
 * Asks the player for a line of text for an NPC script, reusing the controls and the NPC id of the
 * number box. OK checks the text against the word list before it goes to the current mode.
 */
#include "wnd/social/UINpcInputStrWnd.h"

#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "session/tables/WordList.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIEditBox.h"

void UINpcInputStrWnd::OnCreate(int w, int h) { MakeControls(w, h, 70); }

void UINpcInputStrWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

void UINpcInputStrWnd::Confirm() {
    const char* text = m_edit->GetText();
    if (!text || !*text) return;
    if (!g_mannerWordList.HasNoListedWord(text)) {
        m_edit->SetTextColor(255, 0, 0);
        windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(14)), 0x0000FF, 0);
        return;
    }
    // The text pointer comes from the edit box, so it is passed on before the window is deleted.
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_REQ_PKT_01D5, m_npcId, reinterpret_cast<std::intptr_t>(text), 0);
    windowMgr.DeleteWindow(WID_NPCINPUTSTR);
}

std::intptr_t UINpcInputStrWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    // OK is caught here because the base's Confirm is not virtual and would send the text as a
    // number.
    if (message != UM_COMMAND) return UINpcInputNumWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_OK) Confirm();
    return 0;
}
