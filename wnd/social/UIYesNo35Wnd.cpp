/*
 * Puts the given name into the question and keeps the id, which the answer hands back;
 * UM_SETINVITER therefore has to come before the command.
 */
#include "wnd/social/UIYesNo35Wnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"

// [a] id  [b] name
std::intptr_t UIYesNo35Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d) {
    if (message == UM_SETINVITER) {
        m_partyId = static_cast<int>(a);
        Ask(Named(reinterpret_cast<const char*>(b), GetMsgString(94)));
        return 0;
    }
    if (message == UM_COMMAND) return Answered(a, MM_REQ_PKT_02C7, m_partyId, 1, 0), 0;
    return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
}
