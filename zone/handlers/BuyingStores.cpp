// Buying stores: the set-up, the user's own store and what it bought, signs
// over buyers, another player's store and the sales to it.
#include <cstdint>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "wnd/item/UIMerchantShopMakeWnd.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr int kOwnStoreOpenedMsg = 36, kMoneyLimitMsg = 119;
constexpr int kStatWeight = 24, kStatMaxWeight = 25;
enum : int {
    kMsgTradeFailed = 57, kMsgShopAndChatRoom = 587, kMsgOpenFailed = 1741, kMsgTooHeavy = 1742,
    kMsgLimitReached = 1743, kMsgAllBought = 1744, kMsgBuyerPoor = 1745, kMsgSold = 1746, kMsgTooMany = 1747,
};
constexpr std::size_t kRecordSize = 9;

// [0] price  [4] count  [6] type  [7] item id; the index is the record's place counted from 1.
void AddStoreRecords(const char* packet, std::size_t header, void (CSession::*add)(const ItemInfo&)) {
    const std::size_t n = RecordCount(packet, header, kRecordSize);
    for (std::size_t i = 0; i < n; ++i) {
        const char* r = packet + header + i * kRecordSize;
        ItemInfo item;
        item.m_price = item.m_discountPrice = static_cast<int>(U32At(r, 0));
        item.m_num = U16At(r, 4);
        item.m_itemType = U8At(r, 6);
        item.SetItemId(U16At(r, 7));
        item.m_isIdentified = 1;
        item.m_itemIndex = static_cast<int>(i + 1);
        (g_session.*add)(item);
    }
}

void SendTo(UIWindow* window, int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    if (window) window->SendMsg(nullptr, message, a, b, 0);
}
void CloseWindows(std::initializer_list<int> ids) {
    for (int id : ids) windowMgr.DeleteWindow(id);
}
void FailLine(const std::string& text) {
    ShowChatWindow();
    ChatLine(text.c_str(), 0x0000ff, 0);
}

// How far the listed items' weight (tenths) goes beyond nine tenths of the carrying limit.
int ExcessWeight(std::int32_t listedTenths) {
    const double excess = listedTenths / 10 + static_cast<double>(g_session.GetStatusValue(kStatWeight)) -
                          g_session.GetStatusValue(kStatMaxWeight) * 0.9;
    if (excess >= 2147483647.0) return 2147483647;
    if (excess <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(excess);
}

}  // namespace

// [2] number of item kinds the store may buy
void CGameMode::OnOpenBuyingStoreSetup(const char* packet) {
    const int n = U8At(packet, 2);
    g_session.m_buyingStoreMaxItems = n < 2 ? 2 : n > 5 ? 5 : n;
    g_session.ClearShopSetupList();
    if (windowMgr.GetWindow(WID_CHATROOM) || windowMgr.GetWindow(WID_CHATROOMMAKE) ||
        windowMgr.GetWindow(WID_MERCHANTSHOPMAKE)) {
        // The box runs frames (and so this dispatcher) until answered: the state above is complete first.
        windowMgr.ErrorMsg(GetMsgString(kMsgShopAndChatRoom), 0, 1, 0, 0, "message");
        SendMsg(MM_REQ_SHOP_0815, 0, 0, 0);
        return;
    }
    windowMgr.MakeWindow(WID_BUYINGSTOREMAKE);
}

// [2] reason (i16)  [4] listed items' weight (tenths)
void CGameMode::OnBuyingStoreOpenFailed(const char* packet) {
    switch (I16At(packet, 2)) {
    case 1:
        FailLine(GetMsgString(kMsgOpenFailed));
        g_session.ClearShopSetupList();
        CloseWindows({WID_BUYINGSTOREMAKE, WID_BUYINGSTOREMIRRORITEM});
        return;
    case 2: {
        const std::string text =
            FormatMsgText(GetMsgString(kMsgTooHeavy), {std::to_string(ExcessWeight(I32At(packet, 4)))});
        windowMgr.ErrorMsg(text.c_str(), 0, 1, 0, 0, "message");
        return;
    }
    default: return;
    }
}

// [4] account id (not read)  [8] money limit  [12] records of 9 bytes
void CGameMode::OnOwnBuyingStore(const char* packet) {
    const std::uint32_t limit = U32At(packet, 8);
    // A window kept under the id by a test may be of another class.
    if (auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windowMgr.GetWindow(WID_BUYINGSTOREMAKE))) setup->PrintBuyList();
    g_session.ClearShopSetupList();
    CloseWindows({WID_BUYINGSTOREMAKE, WID_BUYINGSTOREMIRRORITEM});
    g_session.ClearOwnShop();
    AddStoreRecords(packet, 12, &CSession::AddOwnShopItem);
    UIWindow* store = windowMgr.MakeWindow(WID_BUYINGSTOREITEMMYSHOP);
    SendTo(store, UM_REFRESHITEM);
    SendTo(store, kOwnStoreOpenedMsg);
    SendTo(store, kMoneyLimitMsg, static_cast<std::intptr_t>(limit));
    m_npcTalkLock = 1;
}

// [2] buyer's account id  [6] title (80 bytes)
void CGameMode::OnBuyingStoreSign(const char* packet) {
    const std::string title = FieldText(packet + 6, 80);
    if (CGameActor* actor = FindNoticeActor(U32At(packet, 2)))
        actor->SendMsg(nullptr, AM_SHOW_SIGN2, reinterpret_cast<std::intptr_t>(title.c_str()), 0, 0);
}

void CGameMode::OnBuyingStoreSignOff(const char* packet) {
    if (CGameActor* actor = FindNoticeActor(U32At(packet, 2))) actor->SendMsg(nullptr, AM_HIDE_SIGN2, 0, 0, 0);
}

// [4] buyer's account id  [8] store id  [12] money limit  [16] records of 9 bytes
void CGameMode::OnPlayerBuyingStore(const char* packet) {
    const auto buyer = static_cast<std::intptr_t>(U32At(packet, 4));
    const auto storeId = static_cast<std::intptr_t>(U32At(packet, 8));
    const auto limit = static_cast<std::intptr_t>(U32At(packet, 12));
    g_session.ClearPlayerShop();
    AddStoreRecords(packet, 16, &CSession::AddPlayerShopItem);
    UIWindow* store = windowMgr.MakeWindow(WID_BUYINGSTOREITEMSHOP);
    SendTo(store, UM_REFRESHITEM);
    SendTo(store, UM_SETNAID, buyer);
    SendTo(store, kMoneyLimitMsg, limit);
    UIWindow* basket = windowMgr.MakeWindow(WID_BUYINGSTOREITEMSELL);
    SendTo(basket, UM_REFRESHITEM);
    SendTo(basket, UM_SETNAID, buyer, storeId);
    SendTo(windowMgr.MakeWindow(WID_BUYINGSTOREMIRRORSELLLIST), UM_REFRESHITEM);
    m_npcTalkLock = 1;
}

// [2] reason (i16): 3 the money limit was reached, 4 everything was bought
void CGameMode::OnBuyingStoreClosed(const char* packet) {
    const int reason = I16At(packet, 2);
    if (reason == 3 || reason == 4) FailLine(GetMsgString(reason == 3 ? kMsgLimitReached : kMsgAllBought));
    SendMsg(MM_CLOSE_TRADE_WNDS, 0, 0, 0);
    windowMgr.DeleteWindow(WID_BUYINGSTOREITEMMYSHOP);
}

// [2] item id  [4] count bought  [6] remaining money limit
void CGameMode::OnOwnBuyingStoreBought(const char* packet) {
    ItemInfo bought;
    bought.SetItemId(U16At(packet, 2));
    bought.m_num = U16At(packet, 4);
    g_session.SellFromOwnShop(bought);
    SendTo(windowMgr.GetWindow(WID_ITEM), UM_REFRESHITEM);
    if (UIWindow* store = windowMgr.GetWindow(WID_BUYINGSTOREITEMMYSHOP)) {
        SendTo(store, kMoneyLimitMsg, static_cast<std::intptr_t>(U32At(packet, 6)));
        SendTo(store, UM_REFRESHITEM);
    }
}

// [2] inventory index  [4] count sold (i16)  [6] price of one
void CGameMode::OnSoldToBuyingStore(const char* packet) {
    const int index = U16At(packet, 2);
    const int count = I16At(packet, 4);
    const std::int64_t total = static_cast<std::int64_t>(count) * U32At(packet, 6);
    const std::string name = g_session.GetInventoryItem(index).GetDisplayName();
    ShowChatWindow();
    const std::string line =
        FormatMsgText(GetMsgString(kMsgSold), {name, std::to_string(count), std::to_string(total)});
    ChatLine(line.c_str(), 0xffff64, 0);
    g_session.DecItem(index, count);
}

// [2] reason (i16)  [4] item id
void CGameMode::OnBuyingStoreSellFailed(const char* packet) {
    switch (I16At(packet, 2)) {
    case 5: FailLine(GetMsgString(kMsgTradeFailed)); break;
    case 6:
        FailLine(FormatMsgText(GetMsgString(kMsgTooMany),
                               {g_session.GetInventoryItemById(U16At(packet, 4)).GetDisplayName()}));
        break;
    case 7: FailLine(GetMsgString(kMsgBuyerPoor)); break;
    default: break;
    }
    CloseWindows({WID_BUYINGSTOREITEMSHOP, WID_BUYINGSTOREITEMSELL, WID_BUYINGSTOREMIRRORSELLLIST});
}
