/*
 * Asks about an alliance with the named guild and answers with the id that came with the question.
 */
#include "wnd/social/UIYesNo72Wnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "wnd/social/SocialText.h"

// [a] id of the asking side  [b] guild name
std::intptr_t UIYesNo72Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                    std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETALLYGUILD) {
        m_requesterId = static_cast<int>(a);
        // Limits the name to 24 bytes; the local string keeps the text alive while Named reads it.
        const std::string guild = BoundedText(reinterpret_cast<const char*>(b), kNameBytes);
        Ask(Named(guild.c_str(), GetMsgString(393)));
        return 0;
    }
    if (message == UM_COMMAND) return Answered(a, MM_REQ_PKT_0172, m_requesterId, 1, 0), 0;
    return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
}
