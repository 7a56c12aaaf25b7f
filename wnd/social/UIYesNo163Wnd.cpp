/*
 * Asks for agreement; OK closes the two exchange windows, tells the mode and empties the trade
 * lists, while cancel only closes the box.
 */
#include "wnd/social/UIYesNo163Wnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"

namespace {
constexpr int UM_SETQUESTION = 91;
}

std::intptr_t UIYesNo163Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETQUESTION) {
        Ask(GetMsgString(1584));
        return 0;
    }
    if (message != UM_COMMAND) return UIExchangeAcceptWnd::SendMsg(sender, message, a, b, c, d);
    if (a == ID_OK) {
        windowMgr.DeleteWindow(WID_ITEMEXCHANGESHOP);
        windowMgr.DeleteWindow(WID_ITEMEXCHANGESELL);
        // Told before ClearNpcTradeLists, so the lists are not yet emptied by this method when the
        // mode handles the message.
        Tell(MM_ID_263);
        CloseBox();
        g_session.ClearNpcTradeLists();
    } else if (a == ID_CANCEL) {
        CloseBox();
    }
    return 0;
}
