/*
 * Asks a question with the requester's name in it; a yes opens box 110 for confirmation, and only
 * a no is answered from here.
 */
#include "wnd/social/UIYesNo105Wnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"

namespace {
// Box 110 has to use the same number, since it gets this message too.
constexpr int UM_SETQUESTION = 91;
constexpr int kConfirmValue = 122;
}  // namespace

// [a] id  [b] name
std::intptr_t UIYesNo105Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETQUESTION) {
        m_requestId = static_cast<int>(a);
        m_name = b ? reinterpret_cast<const char*>(b) : "";
        Ask(Named(m_name.c_str(), GetMsgString(794)));
        return 0;
    }
    if (message != UM_COMMAND) return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_OK) {
        // m_name is still read below, which works because the close takes effect only after this
        // message.
        CloseBox();
        if (UIWindow* confirm = windowMgr.MakeWindow(WID_YESNO110))
            confirm->SendMsg(this, UM_SETQUESTION, kConfirmValue, reinterpret_cast<std::intptr_t>(m_name.c_str()), 0);
    } else if (a == ID_CANCEL) {
        Answered(a, MM_REQ_PKT_01F7, m_requestId, 1, 0);
    }
    return 0;
}
