// The cart and vending shops: the cart's figures and lists, the shop set-up,
// shop signs over vendors, another player's shop and the user's own shop.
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
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Keeps the cart and shop lists in the session in step with the server and tells the windows to
// redraw. Cart lists share one record reader steered by a layout, and both shop lists share
// another that differs in the order of two words. Shop lists are cleared before they are filled,
// while cart lists add to what is held. Windows are made when a shop opens, but later updates
// reach only windows that are already open.
constexpr int kCartFiguresMsg = 55, kOwnShopOpenedMsg = 36, kOwnShopCloseButton = 139;
enum : int {
    kMsgNoMoney = 55, kMsgOverweight = 56, kMsgTooManyKinds = 221, kMsgBuyFailed = 229, kMsgSold = 231,
    kMsgOutOfStock = 240, kMsgInExchange = 281, kMsgAllSold = 311, kMsgShopAndChatRoom = 587, kMsgShopChanged = 1695,
};
constexpr std::uint32_t kPurchaseColour = 0x6464ff, kSoldColour = 0xffff64;

// A cart list's record layout: its size and the fields it has beyond the first ten bytes.
struct CartLayout {
    std::size_t size;
    // The flags must agree with the size, since they decide which offsets are read. For equipment
    // the cards are read whatever `cards` says, and `extraWord` has an effect only there.
    bool equipment, cards, timeLimit, extraWord;
};

ItemInfo CartRecord(const char* r, const CartLayout& layout) {
    ItemInfo item;
    item.m_itemIndex = U16At(r, 0);
    item.SetItemId(U16At(r, 2));
    item.m_itemType = U8At(r, 4);
    item.m_isIdentified = U8At(r, 5);
    item.m_wearState = U16At(r, 8);
    // The word at 6 has two meanings: a location for equipment, a count for stacks. Equipment
    // carries no count, so it is set to 1.
    if (layout.equipment) {
        item.m_num = 1;
        item.m_location = U16At(r, 6);
        item.m_isDamaged = U8At(r, 10);
        item.m_refiningLevel = U8At(r, 11);
        for (int i = 0; i < 4; ++i) item.m_slot[i] = U16At(r, 12 + 2 * static_cast<std::size_t>(i));
        if (layout.timeLimit) item.m_expireTime = U32At(r, 20);
        if (layout.extraWord) item.m_bindOnEquip = I16At(r, 24);
    } else {
        item.m_num = I16At(r, 6);
        if (layout.cards)
            for (int i = 0; i < 4; ++i) item.m_slot[i] = U16At(r, 10 + 2 * static_cast<std::size_t>(i));
        // The time limit follows the four cards at 10 to 17, so a stack layout with a time limit
        // must have room for the cards as well.
        if (layout.timeLimit) item.m_expireTime = U32At(r, 18);
    }
    return item;
}

void AddCartList(const char* packet, const CartLayout& layout) {
    // An empty list gives n = 0: nothing is added, but the window is still refreshed.
    const std::size_t n = RecordCount(packet, 4, layout.size);
    for (std::size_t i = 0; i < n; ++i) g_session.AddCartItem(CartRecord(packet + 4 + i * layout.size, layout), false);
    g_session.RefreshCartWnd();
}

// The vending record after its price and two 16-bit words (count and index in either order).
ItemInfo ShopRecord(const char* r, bool indexFirst) {
    ItemInfo item;
    // The packet has a single price, so the normal and the discount price start out equal.
    item.m_price = item.m_discountPrice = static_cast<int>(U32At(r, 0));
    // With indexFirst the index is at 4 and the count at 6, as in the user's own shop; another
    // player's shop has them the other way round.
    item.m_itemIndex = I16At(r, indexFirst ? 4 : 6);
    item.m_num = I16At(r, indexFirst ? 6 : 4);
    item.m_itemType = U8At(r, 8);
    item.SetItemId(U16At(r, 9));
    item.m_isIdentified = U8At(r, 11);
    item.m_isDamaged = U8At(r, 12);
    item.m_refiningLevel = U8At(r, 13);
    for (int i = 0; i < 4; ++i) item.m_slot[i] = U16At(r, 14 + 2 * static_cast<std::size_t>(i));
    return item;
}
constexpr std::size_t kShopRecordSize = 22;

void SendTo(int windowId, int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    // Looks the window up but does not make it, so an update never opens a window the user has
    // closed.
    if (UIWindow* window = windowMgr.GetWindow(windowId)) window->SendMsg(nullptr, message, a, b, 0);
}
UIWindow* MadeWindow(int windowId) { return windowMgr.MakeWindow(windowId); }

void SignMessage(CGameMode& mode, const char* packet, int message, const char* title) {
    // A sign for an actor that cannot be found is dropped. The title goes as a pointer, null when
    // the sign is taken down.
    if (CGameActor* actor = mode.FindNoticeActor(U32At(packet, 2)))
        actor->SendMsg(nullptr, message, reinterpret_cast<std::intptr_t>(title), 0, 0);
}

}  // namespace

// [2] count (i16)  [4] maximum count (i16)  [6] weight  [10] maximum weight (tenths, i32)
void CGameMode::OnCartInfo(const char* packet) {
    g_session.m_cartCount = I16At(packet, 2);
    g_session.m_cartMaxCount = I16At(packet, 4);
    // Weights arrive in tenths and the division drops the rest: 12345 becomes 1234.
    g_session.m_cartWeight = I32At(packet, 6) / 10;
    g_session.m_cartMaxWeight = I32At(packet, 10) / 10;
    SendTo(WID_MERCHANTITEM, kCartFiguresMsg);
}

// The flags are equipment, cards, timeLimit, extraWord. The sizes add up from them: a stack has 10
// bytes, plus 8 for cards, plus 4 for the time limit, giving 10, 18 and 22.
void CGameMode::OnCartStackList(const char* packet) { AddCartList(packet, {10, false, false, false, false}); }
void CGameMode::OnCartStackList2(const char* packet) { AddCartList(packet, {18, false, true, false, false}); }
void CGameMode::OnCartStackList3(const char* packet) { AddCartList(packet, {22, false, true, true, false}); }
// Equipment starts with 12 bytes and 8 for cards, giving 20; the time limit makes it 24 and the
// extra word 26.
void CGameMode::OnCartEquipList(const char* packet) { AddCartList(packet, {20, true, true, false, false}); }
void CGameMode::OnCartEquipList2(const char* packet) { AddCartList(packet, {24, true, true, true, false}); }
void CGameMode::OnCartEquipList3(const char* packet) { AddCartList(packet, {26, true, true, true, true}); }

// [2] index  [4] count (u32)  [8] item id  [10] identified  [11] damaged  [12] refine  [13] cards
void CGameMode::OnCartItemAdded(const char* packet) {
    ItemInfo item;
    item.m_itemIndex = U16At(packet, 2);
    item.m_num = static_cast<int>(U32At(packet, 4));
    item.SetItemId(U16At(packet, 8));
    item.m_isIdentified = U8At(packet, 10);
    item.m_isDamaged = U8At(packet, 11);
    item.m_refiningLevel = U8At(packet, 12);
    // The cards start at an odd offset here: 13, 15, 17 and 19.
    for (int i = 0; i < 4; ++i) item.m_slot[i] = U16At(packet, 13 + 2 * static_cast<std::size_t>(i));
    g_session.AddCartItem(item);
}

// [2] index  [4] count removed (u32)
void CGameMode::OnCartItemRemoved(const char* packet) {
    ItemInfo item;
    item.m_itemIndex = U16At(packet, 2);
    item.m_num = static_cast<int>(U32At(packet, 4));
    // Index and count are all the session is given; the rest of the item stays at its defaults.
    g_session.TakeFromCart(item);
}

void CGameMode::OnCartOff(const char*) {
    g_session.ClearCart();
    windowMgr.DeleteWindow(WID_MERCHANTITEM);
}

// [2] reason: 0 overweight, 1 too many kinds
void CGameMode::OnCartAddFailed(const char* packet) {
    const int reason = U8At(packet, 2);
    // Checked before the chat window is shown, so an unknown reason has no visible effect.
    if (reason != 0 && reason != 1) return;
    ShowChatWindow();
    ChatMsgLine(reason == 0 ? kMsgOverweight : kMsgTooManyKinds, 0x0000ff);
}

// [2] number of items the shop may hold (i16)
void CGameMode::OnOpenShopSetup(const char* packet) {
    const int n = I16At(packet, 2);
    // The limit is held between 3 and 13: 2 becomes 3, 8 stays 8 and 20 becomes 13.
    g_session.m_shopMaxItems = n < 3 ? 3 : n > 13 ? 13 : n;
    // Entries left from an earlier set-up are dropped before the new set-up can start.
    g_session.ClearShopSetupList();
    if (windowMgr.GetWindow(WID_CHATROOM) || windowMgr.GetWindow(WID_CHATROOMMAKE)) {
        // The box runs frames (and so this dispatcher) until answered: the state above is complete first.
        windowMgr.ErrorMsg(GetMsgString(kMsgShopAndChatRoom), 0, 1, 0, 0, "message");
        // With a chat room open or being made, this request is sent after the box is answered and
        // the set-up window is not opened.
        SendMsg(MM_REQ_SHOP_012E, 0, 0, 0);
        return;
    }
    MadeWindow(WID_MERCHANTSHOPMAKE);
}

// [2] vendor's account id  [6] title (80 bytes)
void CGameMode::OnShopSign(const char* packet) {
    // The title is kept in a local string so that the pointer stays valid while the actor handles
    // the message.
    const std::string title = FieldText(packet + 6, 80);
    SignMessage(*this, packet, AM_SHOW_SIGN, title.c_str());
}

void CGameMode::OnShopSignOff(const char* packet) { SignMessage(*this, packet, AM_HIDE_SIGN, nullptr); }

// [4] vendor's account id  [8] shop value  [12] records of 22 bytes
void CGameMode::OnPlayerShopItems(const char* packet) {
    const std::uint32_t vendor = U32At(packet, 4);
    const std::uint32_t shopValue = U32At(packet, 8);
    // Emptied first, so goods of the shop viewed before do not stay among the new ones.
    g_session.ClearPlayerShop();
    const std::size_t n = RecordCount(packet, 12, kShopRecordSize);
    for (std::size_t i = 0; i < n; ++i) g_session.AddPlayerShopItem(ShopRecord(packet + 12 + i * kShopRecordSize, false));
    if (UIWindow* shop = MadeWindow(WID_MERCHANTITEMSHOP)) {
        shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        shop->SendMsg(nullptr, UM_SETNAID, static_cast<std::intptr_t>(vendor), 0, 0);
    }
    // Both windows get the vendor's id, but only the purchase window is also given the shop value.
    // Each is refreshed after the list is complete.
    if (UIWindow* basket = MadeWindow(WID_MERCHANTITEMPURCHASE)) {
        basket->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        basket->SendMsg(nullptr, UM_SETNAID, static_cast<std::intptr_t>(vendor), static_cast<std::intptr_t>(shopValue), 0);
    }
    // Set even when the list is empty or a window could not be made.
    m_npcTalkLock = 1;
}

// [2] index asked for  [4] count (the stock for result 4)  [6] result
void CGameMode::OnShopPurchaseResult(const char* packet) {
    const int result = U8At(packet, 6);
    // Handled before the item lookup, because this message names no item.
    if (result == 6) {
        ChatMsgLine(kMsgShopChanged, kPurchaseColour);
        return;
    }
    const ItemInfo item = g_session.GetPendingShopPurchaseItem(U16At(packet, 2));
    // An index with no matching pending purchase gives an item without a name, and then no line is
    // shown.
    if (item.m_itemName.empty()) return;
    const std::string name = item.GetDisplayName();
    ShowChatWindow();
    std::string line;
    switch (result) {
    // The reason is itself a message text, placed inside the general failure message next to the
    // item name.
    case 1: line = FormatMsgText(GetMsgString(kMsgBuyFailed), {name, GetMsgString(kMsgNoMoney)}); break;
    case 2: line = FormatMsgText(GetMsgString(kMsgBuyFailed), {name, GetMsgString(kMsgOverweight)}); break;
    // For this result the count word is the stock left, so a 3 there is shown as 3 remaining.
    case 4: line = FormatMsgText(GetMsgString(kMsgOutOfStock), {name, std::to_string(I16At(packet, 4))}); break;
    case 5: line = GetMsgString(kMsgInExchange); break;
    // Result 0 and unknown codes leave without a line.
    default: return;
    }
    ChatLine(line.c_str(), kPurchaseColour, 0);
}

// [4] account id (not read)  [8] records of 22 bytes
void CGameMode::OnOwnShopItems(const char* packet) {
    g_session.ClearOwnShop();
    const std::size_t n = RecordCount(packet, 8, kShopRecordSize);
    // Index before count here, the reverse of OnPlayerShopItems.
    for (std::size_t i = 0; i < n; ++i) g_session.AddOwnShopItem(ShopRecord(packet + 8 + i * kShopRecordSize, true));
    if (UIWindow* shop = MadeWindow(WID_MERCHANTITEMMYSHOP)) {
        shop->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        shop->SendMsg(nullptr, kOwnShopOpenedMsg, 0, 0, 0);
    }
    m_npcTalkLock = 1;
}

// [2] index of the sold item  [4] count sold
void CGameMode::OnOwnShopSold(const char* packet) {
    ItemInfo sold;
    sold.m_itemIndex = U16At(packet, 2);
    sold.m_num = U16At(packet, 4);
    // The packet gives just index and count, so the name needed for the line below must be filled
    // in from the shop's own list first.
    g_session.FillFromOwnShop(sold);
    const std::string line = FormatMsgText(GetMsgString(kMsgSold), {sold.GetDisplayName(), std::to_string(sold.m_num)});
    ShowChatWindow();
    ChatLine(line.c_str(), kSoldColour, 0);
    SendTo(WID_MERCHANTITEM, UM_REFRESHITEM);
    // While goods remain, a redraw is enough and the shop stays open.
    if (g_session.GetOwnShopCount() > 0) {
        SendTo(WID_MERCHANTITEMMYSHOP, UM_REFRESHITEM);
        return;
    }
    ChatMsgLine(kMsgAllSold, 0x00ff00);
    SendTo(WID_MERCHANTITEMMYSHOP, UM_REFRESHITEM);
    // The shop window is closed by sending it the command of its close button. The refresh goes
    // before it, and each call looks the window up anew, so one that is already gone is skipped.
    SendTo(WID_MERCHANTITEMMYSHOP, UM_COMMAND, kOwnShopCloseButton);
}
