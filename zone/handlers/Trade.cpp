// Trade between two characters: the request, the reply that opens the trade
// window, both offers, the locks and the end of the trade.
#include <cstring>
#include <string>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// Runs a trade from request to end, keeping the offers in the session and the partner's name and
// the pending flags in the game mode. A request stores the name, and an accepting reply uses it to
// open the window with both offers empty. Own additions are sent first and booked when the answer
// arrives, using the amount remembered in the mode. A cancelled or failed trade puts the user's
// offer back.
enum : int { kSetPartner = 50, kOwnLocked = 51, kPartnerLocked = 52 };
constexpr std::size_t kNameField = 24;
constexpr int kMsgUnavailable = 1708;

// The length stops at 24 bytes, so a name that fills its field needs no closing zero.
std::string Name(const char* at) { return std::string(at, strnlen(at, kNameField)); }
// Window messages carry integers, so the text travels as a pointer. It is valid only as long as
// the string it came from.
std::intptr_t Arg(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

void ErrorLine(const char* text) {
    ShowChatWindow();
    ChatLine(text, 0xff, 0);
}
void ErrorMsgLine(int msgId) { ErrorLine(GetMsgString(msgId)); }

// The request: answered at once while requests are refused.
void OnRequest(CGameMode& mode, const char* packet, bool withChar) {
    // The refusal is sent without opening a window, and the stored partner name stays as it was.
    if (g_session.m_isTradeRefused) {
        mode.SendMsg(MM_ACK_EXCHANGE, 4, 0, 0);
        return;
    }
    const std::string name = Name(packet + 2);
    // The shorter packet ends after the name, so id and level are passed as 0 instead of being
    // read past its end.
    if (UIWindow* accept = windowMgr.MakeWindow(WID_EXCHANGEACCEPT))
        accept->SendMsg(nullptr, kSetPartner, Arg(name.c_str()), withChar ? U32At(packet, 26) : 0,
                        withChar ? I16At(packet, 30) : 0);
    // Kept because the reply carries no name; OnReply takes it from here.
    mode.m_exchangePartnerName = name;
}

// [2] result; for 0x01f5 [3..6] character id  [7..8] level
void OnReply(CGameMode& mode, const char* packet, bool withChar) {
    switch (U8At(packet, 2)) {
    case 0: ErrorMsgLine(70); return;
    case 1: ErrorMsgLine(71); return;
    case 2: ErrorMsgLine(72); return;
    // Accepted: other trade windows are closed, both offers are emptied and an old trade window is
    // deleted before a new one is made, so nothing from an earlier trade shows up in it.
    case 3: {
        mode.SendMsg(MM_CLOSE_TRADE_WNDS, 0, 0, 0);
        // From here on, item packets that change the inventory know there is an offer to put back
        // first.
        mode.m_isExchangeOfferOut = 1;
        g_session.ClearExchangeOffer();
        g_session.ClearPartnerExchangeOffer();
        windowMgr.DeleteWindow(WID_EXCHANGE);
        if (UIWindow* trade = windowMgr.MakeWindow(WID_EXCHANGE))
            trade->SendMsg(nullptr, kSetPartner, Arg(mode.m_exchangePartnerName.c_str()),
                           withChar ? U32At(packet, 3) : 0, withChar ? I16At(packet, 7) : 0);
        return;
    }
    case 4: ErrorMsgLine(69); return;
    case 5:
        // The short form shows nothing for result 5.
        if (withChar)
            ErrorLine(FillFormat(GetMsgString(kMsgUnavailable), {mode.m_exchangePartnerName}).c_str());
        return;
    default: return;
    }
}

// Shared by the cancelled and the failed trade. The redrawing restore is used here, unlike in
// OnExchangeRestore.
void PutOfferBack(CGameMode& mode) {
    mode.m_isExchangeOfferOut = 0;
    g_session.RestoreExchangeOfferAndRedraw();
}

}  // namespace

// [2..25] requester name
void CGameMode::OnExchangeRequest(const char* packet) { OnRequest(*this, packet, false); }
// [2..25] requester name  [26..29] character id  [30..31] level
void CGameMode::OnExchangeRequest2(const char* packet) { OnRequest(*this, packet, true); }
void CGameMode::OnExchangeReply(const char* packet) { OnReply(*this, packet, false); }
void CGameMode::OnExchangeReply2(const char* packet) { OnReply(*this, packet, true); }

// [2..3] item id (0 money)  [4] type  [5..8] count or amount  [9] identified
// [10] damaged  [11] refine  [12..19] cards
void CGameMode::OnExchangePartnerItem(const char* packet) {
    const int itemId = U16At(packet, 2);
    const std::int32_t count = I32At(packet, 5);
    // A negative count is no offer: the trade is cancelled and nothing is added.
    if (count < 0) {
        SendMsg(MM_REQ_PKT_00ED, 0, 0, 0);
        return;
    }
    // Item id 0 means money. The amount is handed over as it stands and not added to an earlier
    // one, unlike the user's own money in OnExchangeAddAck.
    if (itemId == 0) {
        g_session.SetOtherExchangeZell(count);
        return;
    }
    ItemInfo item;
    // The packet gives no index for the partner's item, so -1 marks that it has none.
    item.m_itemIndex = -1;
    item.m_num = count;
    item.SetItemId(itemId);
    item.m_itemType = U8At(packet, 4);
    item.m_isIdentified = U8At(packet, 9);
    item.m_isDamaged = U8At(packet, 10);
    item.m_refiningLevel = U8At(packet, 11);
    for (int c = 0; c < 4; ++c) item.m_slot[c] = U16At(packet, 12 + 2 * c);
    g_session.AddOtherExchangeItem(item);
}

// [2..3] inventory index (0 money)  [4] result (0 added, 1 the partner cannot carry it)
void CGameMode::OnExchangeAddAck(const char* packet) {
    const int index = I16At(packet, 2);
    const int result = U8At(packet, 4);
    // The answer has arrived whatever it says, so another addition may follow even after a
    // refusal.
    m_exchangeAddPending = 0;
    if (result == 1) ErrorMsgLine(73);
    // Other non-zero results end here without a message; nothing has been booked yet, so nothing
    // needs undoing.
    if (result != 0) return;
    if (index != 0) {
        ItemInfo item = g_session.GetInventoryItem(index);
        // The answer holds no count. With 30 held and 10 offered, the copy taken from the
        // inventory is cut to the remembered 10 before it goes into the offer.
        item.m_num = m_lastExchangeAmount;
        g_session.AddToOwnExchange(item);
        return;
    }
    // Money moves from the purse to the offer and adds up: with 1000 held, 300 already offered and
    // 200 more, the purse falls to 800 and the offer rises to 500.
    g_session.m_money -= m_lastExchangeAmount;
    g_session.RefreshAllWindows();
    g_session.SetOwnExchangeZell(g_session.m_exchangeZell + m_lastExchangeAmount);
}

// [2] side: 0 the user, 1 the partner
void CGameMode::OnExchangeLocked(const char* packet) {
    UIWindow* trade = windowMgr.GetWindow(WID_EXCHANGE);
    const int side = U8At(packet, 2);
    // A side above 1 is ignored, as is a lock that arrives with no trade window open.
    if (trade && side <= 1) trade->SendMsg(nullptr, side == 0 ? kOwnLocked : kPartnerLocked, 0, 0, 0);
}

void CGameMode::OnExchangeCancelled(const char*) {
    // An addition still waiting for its answer is given up with the trade.
    m_exchangeAddPending = 0;
    SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
    windowMgr.DeleteWindow(WID_EXCHANGE);
    // The request window is closed too, since a cancel can come before the request was answered.
    windowMgr.DeleteWindow(WID_EXCHANGEACCEPT);
    PutOfferBack(*this);
    ErrorMsgLine(74);
}

// [2] result: 0 done, 1 failed
void CGameMode::OnExchangeDone(const char* packet) {
    SendMsg(MM_CANCEL_DRAG, 0, 0, 0);
    // The window closes for whatever result, including codes that print no line.
    windowMgr.DeleteWindow(WID_EXCHANGE);
    ShowChatWindow();
    switch (U8At(packet, 2)) {
    case 0: ChatMsgLine(75, 0xffff00); break;
    case 1:
        // The offer is restored before the failure is reported.
        PutOfferBack(*this);
        ChatMsgLine(76, 0xff);
        break;
    default: break;
    }
}

// Puts the offer back without a message and without touching the windows.
void CGameMode::OnExchangeRestore(const char*) {
    m_isExchangeOfferOut = 0;
    g_session.RestoreExchangeOffer();
}
