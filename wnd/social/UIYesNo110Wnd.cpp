/*
 * Shows the confirmation text and answers with the value that UM_SETQUESTION stored, so that
 * message has to come before the command.
 */
#include "wnd/social/UIYesNo110Wnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"

namespace {
constexpr int UM_SETQUESTION = 91;
}

// [a] the value the answer carries
std::intptr_t UIYesNo110Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETQUESTION) {
        m_value = a;
        Ask(GetMsgString(888));
        return 0;
    }
    // The comma runs Answered first and then makes 0 the return value.
    if (message == UM_COMMAND) return Answered(a, MM_REQ_PKT_01F7, m_value, 1, 0), 0;
    return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
}
