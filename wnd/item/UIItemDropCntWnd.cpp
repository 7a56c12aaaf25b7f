/*
 * Turns a typed piece count into a finished item drop. Showing the box loads count and name from
 * the game mode's drag record; OK parses the text, checks it against the source list that matches
 * the receiver number and drag type, writes the accepted count back into that record and messages
 * the receiver. UM_SETSTATE has to set the receiver number before OK, since it selects both the
 * check and the target window. The drag record is the shared state: the message itself carries no
 * count. A confirmed count, accepted or refused, ends the drag and hides the box.
 */
#include "wnd/item/UIItemDropCntWnd.h"

#include <algorithm>
#include <string>

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "wnd/item/ItemWndSupport.h"

using namespace item_wnd;

namespace {

constexpr int kTextPurchaseCap = 1704;
constexpr int kCountChars = 6;
// Compared with the drag record's m_dragType. The same m_dragIndex means a different item in each
// list, so this kind decides which session list the index is read from.
enum SourceKind : int { kFromInventory = 1, kFromStorage = 6, kFromCart = 9, kFromSetup = 10, kFromMirror = 11,
                        kFromPlayerShop = 13, kFromMail = 15, kFromBuyingBasket = 19, kFromBuyingMirror = 20 };

// Where a receiver number sends UM_DROPITEM, and its value a.
struct Target {
    // -1 stands for no receiver; Confirm then skips the window lookup and sends nothing.
    int windowId;
    int a;
};

// kGround has no row because Confirm handles it before asking for a target. The shop window
// appears twice and tells its two sources apart by a: 0 for the basket, 1 for the sell list.
Target TargetOf(int state) {
    switch (state) {
    case UIItemDropCntWnd::kPurchase: return {WID_ITEMPURCHASE, 0};
    case UIItemDropCntWnd::kSell: return {WID_ITEMSELL, 0};
    case UIItemDropCntWnd::kShopFromBasket: return {WID_ITEMSHOP, 0};
    case UIItemDropCntWnd::kShopFromSell: return {WID_ITEMSHOP, 1};
    case UIItemDropCntWnd::kTrade: return {WID_EXCHANGE, 0};
    case UIItemDropCntWnd::kInventory: return {WID_ITEM, 0};
    case UIItemDropCntWnd::kStorage: return {WID_ITEMSTORE, 0};
    case UIItemDropCntWnd::kCart: return {WID_MERCHANTITEM, 0};
    case UIItemDropCntWnd::kShopSetup: return {WID_MERCHANTSHOPMAKE, 0};
    case UIItemDropCntWnd::kShopSetupSource: return {WID_MERCHANTMIRRORITEM, 0};
    case UIItemDropCntWnd::kPlayerShop: return {WID_MERCHANTITEMSHOP, 0};
    case UIItemDropCntWnd::kPlayerShopBasket: return {WID_MERCHANTITEMPURCHASE, 0};
    case UIItemDropCntWnd::kMail: return {WID_MAILLIST, 0};
    case UIItemDropCntWnd::kExchangeList: return {WID_ITEMEXCHANGESHOP, 1};
    case UIItemDropCntWnd::kExchangeBasket: return {WID_ITEMEXCHANGESELL, 0};
    case UIItemDropCntWnd::kBuyingStoreSell: return {WID_BUYINGSTOREITEMSELL, 0};
    case UIItemDropCntWnd::kBuyingStoreSource: return {WID_BUYINGSTOREMIRRORSELLLIST, 0};
    default: return {-1, 0};
    }
}

// What the receiver may take of the dragged item: -1 refuses the drop, else the count.
// Each row follows the receiver's own rule for counts below 1 and for what is available.
int CheckedCount(int state, int n, const DragInfo& drag) {
    const int index = drag.m_dragIndex;
    // With 3 available, a typed 5 gives 3, while a typed 0 gives -1 and so ends the drag.
    const auto capped = [&](int available) { return available == 0 ? -1 : (n < 1 ? -1 : std::min(n, available)); };
    // Counts below 1 count as 1; nothing available tells the receiver nothing.
    const auto atLeastOne = [&](int available) { return available == 0 ? -1 : std::min(std::max(n, 1), available); };
    // The stack may have gone since the drag began, so its presence is checked before its count is
    // read. A recorded count of 0 sets no limit and n passes as typed.
    const auto fromInventory = [&]() {
        if (!g_session.HasInventoryItem(index) || n < 1) return -1;
        const int available = g_session.GetInventoryItem(index).m_num;
        return available != 0 ? std::min(n, available) : n;
    };
    switch (state) {
    // No stock is looked up for a purchase; the fixed cap is the limit, so 40000 becomes 30000.
    case UIItemDropCntWnd::kPurchase: return n < 1 ? -1 : std::min(n, UIItemDropCntWnd::kMaxPurchaseCount);
    case UIItemDropCntWnd::kSell:
    case UIItemDropCntWnd::kExchangeBasket: return capped(g_session.GetNpcShopCountByIndex(index));
    // Basket entries are found by item name, unlike the sell list below, which goes by index.
    case UIItemDropCntWnd::kShopFromBasket: return capped(g_session.GetPurchaseBasketItemNum(drag.m_dragName));
    case UIItemDropCntWnd::kShopFromSell:
    case UIItemDropCntWnd::kExchangeList: return capped(g_session.GetSellListCountByIndex(index));
    case UIItemDropCntWnd::kTrade:
    case UIItemDropCntWnd::kMail: return fromInventory();
    // The limit comes from the list the item was dragged from; mail has no list here, so the drag
    // record's own count serves. With 10 in storage, a typed 25 gives 10. Where available stays 0,
    // n is returned unchanged.
    case UIItemDropCntWnd::kInventory: {
        if (n < 1) return -1;
        int available = 0;
        if (drag.m_dragType == kFromStorage && g_session.GetStorageCountByIndex(index) != 0)
            available = g_session.GetStorageItem(index).m_num;
        else if (drag.m_dragType == kFromCart && g_session.GetCartItemCountByIndex(index) != 0)
            available = g_session.GetCartItem(index).m_num;
        else if (drag.m_dragType == kFromMail)
            available = drag.m_dragCount;
        return available != 0 ? std::min(n, available) : n;
    }
    // Unlike the inventory, a typed 0 moves one piece here. A drag from a source other than the
    // cart or the inventory is refused.
    case UIItemDropCntWnd::kStorage:
        if (drag.m_dragType == kFromCart) return atLeastOne(g_session.GetCartItem(index).m_num);
        if (drag.m_dragType == kFromInventory && g_session.HasInventoryItem(index))
            return atLeastOne(g_session.GetInventoryItem(index).m_num);
        return -1;
    case UIItemDropCntWnd::kCart:
        if (drag.m_dragType == kFromInventory) return atLeastOne(g_session.GetInventoryItem(index).m_num);
        if (drag.m_dragType == kFromStorage) return atLeastOne(g_session.GetStorageItem(index).m_num);
        return -1;
    // This case and the next are the two directions between the shop setup and its source list, so
    // each accepts drags from the other side and refuses the rest.
    case UIItemDropCntWnd::kShopSetup:
        return drag.m_dragType == kFromMirror ? atLeastOne(g_session.GetShopMirrorItem(index).m_num) : -1;
    case UIItemDropCntWnd::kShopSetupSource:
        return drag.m_dragType == kFromSetup ? atLeastOne(g_session.GetShopSetupItem(index).m_num) : -1;
    case UIItemDropCntWnd::kPlayerShop:
        return drag.m_dragType == kFromPlayerShop ? atLeastOne(g_session.GetPlayerShopBasketCountById(drag.m_dragName))
                                                  : -1;
    case UIItemDropCntWnd::kPlayerShopBasket: return n < 1 ? -1 : n;
    case UIItemDropCntWnd::kBuyingStoreSell:
        return drag.m_dragType == kFromBuyingMirror ? atLeastOne(g_session.GetShopMirrorItem(index).m_num) : -1;
    case UIItemDropCntWnd::kBuyingStoreSource:
        return drag.m_dragType == kFromBuyingBasket
                   ? atLeastOne(g_session.GetPlayerShopBasketItemByIndex(index).m_num)
                   : -1;
    default: return -1;
    }
}

}  // namespace

void UIItemDropCntWnd::OnCreate(int w, int h) {
    m_defOkId = ID_OK;
    m_nameLabel = new UILabel;
    m_nameLabel->Create(w - 30, 15);
    m_nameLabel->Move(15, 6);
    AddChild(m_nameLabel);
    m_countEdit = new UIEditBox;
    m_countEdit->Create(80, 16);
    m_countEdit->Move(15, 22);
    m_countEdit->m_maxLength = kCountChars;
    m_countEdit->SetBackColor(232, 232, 232);
    AddChild(m_countEdit);
    AddSkinButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, ID_OK);
    // The box is made hidden; showing it fills it from the drag record.
}

// Runs each time the box is shown, because the same window is reused for later drags and still
// holds the last text.
void UIItemDropCntWnd::Fill() {
    if (!m_countEdit || !m_nameLabel) return;
    CGameMode* mode = GameMode();
    const DragInfo* drag = mode ? &mode->m_dragInfo : nullptr;
    // Offers the whole dragged count. The text has to be set before SelectAll, so that the
    // selection covers the new number and typing replaces it.
    m_countEdit->SetText(std::to_string(drag ? drag->m_dragCount : 0).c_str());
    windowMgr.SetFocusWindow(m_countEdit);
    m_countEdit->SelectAll();
    const char* name = mode ? mode->GetDragItemName() : nullptr;
    std::string shown;
    if (name) {
        // A temporary record with just the name and the identified flag, enough for GetDisplayName
        // to compose the label. A name exists only when mode does, so drag is not null here.
        ItemInfo item;
        item.m_itemName = name;
        item.m_isIdentified = drag->m_dragIdentified;
        shown = item.GetDisplayName();
    }
    // Also runs without a name: the empty text clears the label of the previous item.
    m_nameLabel->SetText(shown.c_str(), 0);
}

void UIItemDropCntWnd::SetShow(int show) {
    m_show = show;
    if (show) {
        Fill();
        Invalidate();
        windowMgr.UpdateSnapRect(this);
        return;
    }
    // Focus moves to the chat window only if the count box still holds it; focus that has gone
    // elsewhere is left alone.
    if (m_countEdit && windowMgr.GetFocusWindow() == m_countEdit)
        if (UIWindow* chat = windowMgr.GetWindow(WID_CHAT)) chat->SendMsg(this, UM_FOCUSINPUT, 0, 0, 0);
    windowMgr.RemoveSnapRect(this);
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

std::intptr_t UIItemDropCntWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    if (message == UM_SETSTATE) {
        m_state = static_cast<int>(a);
        return 0;
    }
    if (message == UM_COMMAND) {
        // With an empty text OK does nothing: the box stays open and the drag goes on.
        if (a == ID_OK && m_countEdit && m_countEdit->GetTextLength() > 0) Confirm();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIItemDropCntWnd::Confirm() {
    CGameMode* mode = GameMode();
    if (mode) {
        DragInfo& drag = mode->m_dragInfo;
        const int n = ParseCountText(m_countEdit->GetText());
        // The ground is stricter than the other receivers: a count outside 1 to the dragged count
        // cancels instead of being cut down. With 5 pieces dragged, a typed 7 drops nothing.
        if (m_state == kGround) {
            if (n >= 1 && n <= drag.m_dragCount)
                mode->SendMsg(MM_ID_21, n, 0, 0);
            else
                CancelDrag();
        } else {
            const int count = CheckedCount(m_state, n, drag);
            if (count < 0) {
                CancelDrag();
            } else {
                // Tests the checked count, so the line appears for exactly 30000 typed as well as
                // for more.
                if (m_state == kPurchase && count == kMaxPurchaseCount)
                    RedLine(MsgText(kTextPurchaseCap, {kMaxPurchaseCount}));
                // Must be written before the message goes out, since UM_DROPITEM passes just the
                // source number and the count travels in the drag record.
                drag.m_dragCount = count;
                const Target target = TargetOf(m_state);
                if (UIWindow* receiver = target.windowId >= 0 ? windowMgr.GetWindow(target.windowId) : nullptr)
                    receiver->SendMsg(this, UM_DROPITEM, target.a, 0, 0);
            }
        }
    }
    // Comes after the message because the receiver still needs the drag record while it handles
    // the drop.
    CancelDrag();
    windowMgr.ShowWindow(WID_ITEMDROPCNT, 0);
}
