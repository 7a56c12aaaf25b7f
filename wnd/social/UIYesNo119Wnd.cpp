/*
 * Picks one of two questions by its type and, on OK, sends that type to the mode; cancel only
 * closes the box.
 */
#include "wnd/social/UIYesNo119Wnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"

namespace {
constexpr int UM_SETQUESTION = 91;
constexpr int kGemstoneSpell = 10;
}  // namespace

// [a] the question's type
std::intptr_t UIYesNo119Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETQUESTION) {
        m_type = static_cast<int>(a);
        // Type 10 shows text 1263, and other types show 1028.
        Ask(GetMsgString(m_type == kGemstoneSpell ? 1263 : 1028));
        return 0;
    }
    if (message != UM_COMMAND) return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
    // Other commands leave the box open.
    if (a != ID_OK && a != ID_CANCEL) return 0;
    CloseBox();
    if (a == ID_OK) Tell(MM_REQ_PKT_0254, m_type);
    return 0;
}
