/*
 * Collects the items picked for an NPC conversion and sends the player's answer. A UM_REFRESHITEM
 * with a non-zero value stores the conversion id, and each refresh copies the rows anew from the
 * session's sell list. OK or cancel leads to Finish, which answers the game mode with that id,
 * closes this window and its partner and empties the shared trade lists.
 */
#include "wnd/item/UIItemExchangeSellWnd.h"

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {
constexpr int kTextToConvert = 1569, kTextConsumed = 1584;
constexpr int kYesNoBox = 2;
}  // namespace

int UIItemExchangeSellWnd::PartnerId() const { return WID_ITEMEXCHANGESHOP; }
int UIItemExchangeSellWnd::CountReceiver() const { return UIItemDropCntWnd::kExchangeBasket; }
int UIItemExchangeSellWnd::TitleText() const { return kTextToConvert; }

void UIItemExchangeSellWnd::Rebuild() {
    if (m_totalLabel) m_totalLabel->SetTextAutoSize("");
    RefillList(g_session.GetSellListCount(), [](int i) { return g_session.GetSellListItemAt(i); });
}

// OK asks before the items are used (an empty list sends nothing); cancel declines. Both lists close.
void UIItemExchangeSellWnd::Finish(bool ok) {
    if (!ok) {
        SendModeMsg(MM_ID_264, m_conversionId);
    } else if (g_session.GetSellListCount() >= 1) {
        const int answer = windowMgr.ErrorMsg(GetMsgString(kTextConsumed), kYesNoBox, 1, 0, 0, "message");
        // Answering no sends the same decline as the cancel button, so the conversion is answered
        // either way.
        SendModeMsg(answer == ID_YES ? MM_ID_263 : MM_ID_264, m_conversionId);
    }
    // This deletes the window whose method is running, so m_conversionId is read above and no
    // member is touched from here on.
    windowMgr.DeleteWindow(WID_ITEMEXCHANGESHOP);
    windowMgr.DeleteWindow(WID_ITEMEXCHANGESELL);
    g_session.ClearNpcTradeLists();
}

std::intptr_t UIItemExchangeSellWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                             std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK || a == ID_CANCEL) Finish(a == ID_OK);
        return 0;
    case UM_REFRESHITEM:
        // A refresh with 0 keeps the id stored earlier; overwriting it would make Finish answer
        // for the wrong conversion.
        if (a != 0) m_conversionId = static_cast<std::int32_t>(a);
        Rebuild();
        return 0;
    case UM_RESIZE: {
        // The total label, always empty here, stays where it is.
        const int x = m_totalLabel ? m_totalLabel->m_x : 0, y = m_totalLabel ? m_totalLabel->m_y : 0;
        const std::intptr_t result = UIItemSellWnd::SendMsg(sender, message, a, b, c, d);
        if (m_totalLabel) m_totalLabel->Move(x, y);
        return result;
    }
    default: return UIItemSellWnd::SendMsg(sender, message, a, b, c, d);
    }
}
