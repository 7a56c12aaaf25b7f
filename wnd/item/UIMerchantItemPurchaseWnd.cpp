/*
 * Collects what the user wants to buy from a vending stall, or sell to a buying store, and sends
 * the deal. The basket itself lives in the session; m_itemList is a copy that Rebuild refreshes on
 * UM_REFRESHITEM. A drop passes through DragAndDrop, which may ask for a count, and UM_DROPITEM
 * then runs AddDragged, which trims the count and checks the money. The action button runs Act,
 * which needs the ids delivered earlier by UM_SETNAID, and both buttons end in CloseShop.
 */
#include "wnd/item/UIMerchantItemPurchaseWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/NumberText.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIMerchantItemShopWnd.h"

using namespace item_wnd;

namespace {

constexpr int kTextToSell = 168, kTextToBuy = 228, kTextOneEquip = 119, kTextNoMoney = 55, kTextPieces = 588;
constexpr int kTextBuyable = 1706, kTextSellable = 1739, kTextBuyCap = 1704, kTextSellCap = 1705;
constexpr int kTextOverLimit = 1740;
// These numbers tag where a drag began and must agree between windows: the stall list starts its
// drags with 12 and accepts 13 back.
enum SourceKind : int { kFromPlayerShop = 12, kFromPlayerBasket = 13, kFromBuyingBasket = 19,
                        kFromBuyingMirror = 20 };
constexpr int kSellableList = 2;

std::string TotalText(long long total) { return "Total : " + FormatThousands64(total, true, false) + " Zell"; }

long long BasketTotal() {
    long long total = 0;
    for (int i = 0, n = g_session.GetPlayerShopBasketCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetPlayerShopBasketItemAt(i);
        // The cast comes before the multiplication because a single line can exceed 32 bits:
        // 30,000 pieces at 100,000 make 3,000,000,000.
        total += static_cast<long long>(item.m_num) * item.m_discountPrice;
    }
    return total;
}

// The pieces the other player's list offers (vending, by index) or wants (buying store, by item id).
long long Available(const ItemInfo& item, bool buyingStore) {
    if (!buyingStore) return g_session.GetPlayerShopCountByIndex(item.m_itemIndex);
    for (int i = 0, n = g_session.GetPlayerShopItemCount(); i < n; ++i) {
        const ItemInfo offer = g_session.GetPlayerShopItemAt(i);
        // The first entry with the same item id decides. With no match the result is 0, and
        // AddDragged then cuts the count to nothing.
        if (offer.GetItemId() == item.GetItemId()) return offer.m_num;
    }
    return 0;
}

}  // namespace

// Creating the window empties the session's basket, so pieces from an earlier stall cannot carry
// over. A kind other than 1 means vending.
UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(int kind) {
    m_isBuyingStore = kind == 1 ? 1 : 0;
    g_session.ClearPlayerShopBasket();
}

void UIMerchantItemPurchaseWnd::OnCreate(int w, int h) {
    m_totalLabel = MakeLabel(12, h - 21, 160, false, "Total : 0 Zell");
    MakeLabel(16, 2, 160, true, GetMsgString(m_isBuyingStore ? kTextToSell : kTextToBuy));
    MakeScrollAndGrip(UIResizer::kBottom, h - kChromeHeight);
    m_buttons[0] = MakeButton(m_isBuyingStore ? "btn_sell" : "btn_buy", ID_OK, w - 106, h - 24);
    m_buttons[1] = MakeButton("btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_columns = 1;
    m_rows = (h - kChromeHeight) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIMerchantItemPurchaseWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetPlayerShopBasketCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetPlayerShopBasketItemAt(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    }
    // The total is summed from the list just rebuilt, so label and rows agree.
    if (m_totalLabel) m_totalLabel->SetTextAutoSize(TotalText(TotalOf(m_itemList)).c_str());
    Invalidate();
    UpdateScrollBar();
}

// The windows deleted here include this one, so callers must not touch members afterwards; Act and
// the cancel branch use only the mode and the session from then on.
void UIMerchantItemPurchaseWnd::CloseShop() {
    if (m_isBuyingStore) {
        for (int id : {WID_BUYINGSTOREITEMSHOP, WID_BUYINGSTOREITEMSELL, WID_BUYINGSTOREMIRRORSELLLIST})
            windowMgr.DeleteWindow(id);
    } else {
        windowMgr.DeleteWindow(WID_MERCHANTITEMSHOP);
        windowMgr.DeleteWindow(WID_MERCHANTITEMPURCHASE);
    }
}

void UIMerchantItemPurchaseWnd::Act() {
    if (m_isBuyingStore) {
        const auto* store = dynamic_cast<const UIMerchantItemShopWnd*>(windowMgr.GetWindow(WID_BUYINGSTOREITEMSHOP));
        // The limit is kept by the neighbouring list window, not here. If that window is gone the
        // limit counts as 0, and a basket worth anything is refused. A total equal to the limit
        // passes.
        const long long limit = store ? store->m_limit : 0;
        if (BasketTotal() > limit) {
            windowMgr.ErrorMsg(GetMsgString(kTextOverLimit), 0, 1, 0, 0, nullptr);
            return;
        }
    }
    // Only the owner and store ids travel as arguments, not the basket, and the session's lists
    // are cleared only after the request has gone out.
    SendModeMsg(m_isBuyingStore ? MM_ID_269 : MM_REQ_PKT_0801, static_cast<std::intptr_t>(m_ownerId),
                static_cast<std::intptr_t>(m_storeId));
    SendModeMsg(MM_CLOSE_TRADE_WNDS);
    g_session.ClearPlayerShopLists();
    CloseShop();
}

void UIMerchantItemPurchaseWnd::PlaceFooter() { PlaceTotalAndButtons(m_totalLabel); }

std::intptr_t UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                                 std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            Act();
        } else if (a == ID_CANCEL) {
            CloseShop();
            SendModeMsg(MM_CLOSE_TRADE_WNDS);
            g_session.ClearPlayerShopLists();
        }
        return 0;
    case UM_RESIZE: ResizeList({UIResizer::kBottom, kChromeHeight, 320, false}, a, b, c); return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETNAID:
        m_ownerId = static_cast<std::uint32_t>(a);
        m_storeId = static_cast<std::uint32_t>(b);
        return 0;
    case UM_SETWNDINFO: TakeRecord(a, UIResizer::kBottom); return 0;
    case UM_DROPITEM: AddDragged(); return 0;
    default: return UIItemPriceListWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMerchantItemPurchaseWnd::OnDraw() {
    // When the frame reports false, nothing of the list is drawn.
    if (!DrawListFrame(false, "", 2)) return;
    const int rows = (m_h - kChromeHeight) / kCell;
    for (int r = 0; r < rows; ++r) DrawItemSlot(kGridLeft, kTitleHeight + kCell * r);
    DrawBox(kNameLeft, kTitleHeight, kCell * ((m_w - kGridLeft) / kCell) - kCell, kCell * rows, ChipColour(2, 2));
    const std::uint32_t selected = ChipColour(6, 2);
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int, int r, int position) {
        const int x0 = kGridLeft, y0 = kTitleHeight + kCell * r;
        // The highlight is drawn before the icon and the texts so that they stay visible on top of
        // it.
        if (position == m_selectedPos) DrawBox(x0 + 32, y0 + 2, 191, 28, selected);
        DrawItem(x0 + 4, y0 + 4, item, false, false);
        TextOut(x0 + 36, y0 + 12, EllipsizeText(item.GetDisplayName().c_str(), 90, 0, 12, false), 0, 0, 12,
                0x000000);
        TextOutRight(m_w - 18, y0 + 12, PriceText(item, "Zell").c_str(), 0, 0, 12, 0x000000);
    });
}

void UIMerchantItemPurchaseWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ItemInfo hit = RowClick(x, y);
    CGameMode* mode = GameMode();
    if (hit.m_itemIndex == 0 || !mode) return;
    ItemInfo entry = hit;
    // The session's own record, looked up by item name, replaces the clicked copy, so the drag
    // starts with the line's full current count.
    entry.CopyFrom(g_session.GetPlayerShopBasketItem(hit.m_itemName));
    mode->BeginItemDrag(m_isBuyingStore ? kFromBuyingBasket : kFromPlayerBasket, entry, entry.m_num, -1);
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string text = item.GetDisplayName() + " " + std::to_string(item.m_num) + " " +
                             GetMsgString(kTextPieces) + " " + FormatThousands(item.m_discountPrice, true, false) +
                             " Zell";
    ShowCellBalloon(this, text, kGridLeft + kCell * ((x - kGridLeft) / kCell),
                    kTitleHeight + kCell * ((y - kTitleHeight) / kCell), item);
}

void UIMerchantItemPurchaseWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIMerchantItemPurchaseWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    // While a trade is open, or without drag data, the drop is left to the base window.
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    if (!m_isBuyingStore && info->m_dragType == kFromPlayerShop) {
        // Stackable goods ask for a count first. Equipment goes in directly, and only if its index
        // is not in the basket yet; a second drop of it ends the drag with a red line.
        if (!IsEquipmentType(info->m_dragItemType)) return AskCount(this, UIItemDropCntWnd::kPlayerShopBasket);
        if (g_session.GetPlayerShopBasketCountByIndex(info->m_dragIndex) == 0) {
            SendMsg(this, UM_DROPITEM, 0, 0, 0);
            return;
        }
        CancelDrag();
        RedLine(GetMsgString(kTextOneEquip));
        return;
    }
    if (m_isBuyingStore && info->m_dragType == kFromBuyingMirror) {
        // With fewer than two pieces there is nothing to choose, so the count question is skipped.
        if (info->m_dragCount < 2)
            SendMsg(this, UM_DROPITEM, 0, 0, 0);
        else
            AskCount(this, UIItemDropCntWnd::kBuyingStoreSell);
        return;
    }
    CancelDrag();
}

// The count is cut to what the other player's list holds and to 30,000 pieces a
// line; the money check covers the whole basket with the added pieces, in 64 bits.
void UIMerchantItemPurchaseWnd::AddDragged() {
    CGameMode* mode = GameMode();
    if (!mode) return;
    const bool buying = m_isBuyingStore != 0;
    // The item is built from the mode's drag data, so the drag must still be running when
    // UM_DROPITEM arrives.
    ItemInfo item = ItemFromDrag(mode->m_dragInfo);
    const long long already = g_session.GetPlayerShopBasketCountByIndex(item.m_itemIndex);
    const long long available = Available(item, buying);
    // Pieces already in the basket count against the supply: with 10 available, 7 in the basket
    // and 5 dragged, 12 exceeds 10 and the count becomes 3. The max keeps it from going negative.
    if (already + item.m_num > available) {
        item.m_num = static_cast<int>(std::max<long long>(available - already, 0));
        RedLine(MsgText(buying ? kTextSellable : kTextBuyable, {static_cast<int>(available)}));
    }
    // This second cut works on the count left by the first: with 29,990 in the basket and 20 still
    // to add, 10 remain.
    if (already + item.m_num > kMaxLineCount) {
        item.m_num = static_cast<int>(std::max<long long>(kMaxLineCount - already, 0));
        RedLine(MsgText(buying ? kTextSellCap : kTextBuyCap, {kMaxLineCount}));
    }
    if (item.m_num > 0) {
        // The user is the seller here, so no money is checked; the store's limit is tested later
        // in Act. The same trimmed count goes into the basket and out of the sellable list, which
        // keeps the two in step.
        if (buying) {
            g_session.AddToPlayerShopBasket(item);
            g_session.RemoveFromShopMirrorList(item, kSellableList);
            // The basket's present total counts too: with 1,000 in hand, 600 in the basket and 3
            // pieces at 150, 1,050 would be needed and the drop is refused. An exact match is
            // accepted.
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        } else if (static_cast<long long>(g_session.m_money) >=
                   BasketTotal() + static_cast<long long>(item.m_discountPrice) * item.m_num) {
            g_session.AddToPlayerShopBasket(item);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        } else {
            RedLine(GetMsgString(kTextNoMoney));
        }
    }
    // The drag ends here whether the pieces were added, cut to zero or refused.
    CancelDrag();
}
