#include "wnd/social/UIFriendRequestWnd.h"

#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "session/ModeMsgId.h"

namespace {
constexpr int UM_SETFRIENDREQUEST = 95;
constexpr int kQuestionBytes = 128;

// The text with the name in place of its first "%s"; the name is never read as a format.
std::string WithName(const char* text, const char* name) {
    return UIWindow::TruncateTextBytes(FillFormat(text, {name}).c_str(), kQuestionBytes - 1);
}
}  // namespace

// [a] account id  [b] character id  [c] name
std::intptr_t UIFriendRequestWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETFRIENDREQUEST) {
        m_accountId = static_cast<int>(a);
        m_charId = static_cast<int>(b);
        Ask(WithName(GetMsgString(818), reinterpret_cast<const char*>(c)));
        return 0;
    }
    if (message != UM_COMMAND) return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
    if (a != ID_OK && a != ID_CANCEL) return 0;
    CloseBox();
    Tell(MM_REQ_PKT_0208, m_accountId, m_charId, a == ID_OK ? 1 : 0);
    return 0;
}
