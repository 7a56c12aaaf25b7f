/*
 * Lists what another player's stall sells, or what a buying store wants, with a price on each row.
 * Rebuild copies the session's list into m_itemList on UM_REFRESHITEM, and OnDraw lays each row
 * out from the right edge. In a vending stall a pressed row starts a drag for the basket window,
 * and a basket entry dropped here comes back through UM_DROPITEM and TakeBack. A buying store's
 * list takes no part in dragging, but its m_limit is read by the basket window before a sale.
 */
#include "wnd/item/UIMerchantItemShopWnd.h"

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

using namespace item_wnd;

namespace {

constexpr int kTextVendingTitle = 227, kTextBuyingTitle = 1737, kTextLimit = 1735, kTextWanted = 182;
constexpr int kMaxWidthVending = 320, kMaxWidthBuying = 426;
// Measured, never drawn: its width reserves a fixed price column, so the wanted counts of a buying
// store end at the same place on each row.
constexpr char kWidestPrice[] = "  100,000,000Z";
enum SourceKind : int { kFromPlayerShop = 12, kFromPlayerBasket = 13 };

}  // namespace

UIMerchantItemShopWnd::UIMerchantItemShopWnd(int kind) { m_isBuyingStore = kind == 1 ? 1 : 0; }

std::string UIMerchantItemShopWnd::ListPriceText(const ItemInfo& item) {
    // Equal prices are shown once. Otherwise both appear around an arrow, the list price first as
    // plain digits and the discounted one through FormatThousands.
    if (item.m_price == item.m_discountPrice) return " " + FormatThousands(item.m_price, true, false) + " ";
    return " " + std::to_string(item.m_price) + " -> " + FormatThousands(item.m_discountPrice, true, false) + " ";
}

// The steps are tested from the highest down, so the first bound reached wins: 1,500 fails the
// test for 10,000 and takes the look for 1,000, bold with a second colour. Prices below 10 fall
// through to the last line.
UIMerchantItemShopWnd::PriceLook UIMerchantItemShopWnd::PriceLookOf(long long p) {
    if (p >= 100000000) return {true, 0x64c8c8, 0};
    if (p >= 10000000) return {false, 255, 0};
    if (p >= 1000000) return {true, 0xff00, 0};
    if (p >= 100000) return {false, 0xff0000, 0};
    if (p >= 10000) return {false, 0xff1eff, 0};
    if (p >= 1000) return {true, 0xffff, 0xff};
    if (p >= 100) return {true, 0xffff00, 0xff0000};
    if (p >= 10) return {true, 0xc800c8, 0xff0000};
    return {true, 0xffff00, 0};
}

std::string UIMerchantItemShopWnd::TitleText(bool* nameKnown) const {
    const std::string word = GetMsgString(m_isBuyingStore ? kTextBuyingTitle : kTextVendingTitle);
    CGameMode* mode = GameMode();
    // An empty name, also the result when there is no game mode, means the owner is not known yet;
    // the title is then the bare word and the caller learns of it through nameKnown.
    const std::string owner = mode ? mode->GetActorName(m_ownerId) : std::string();
    *nameKnown = !owner.empty();
    return owner.empty() ? word : word + " - " + owner;
}

void UIMerchantItemShopWnd::OnCreate(int, int h) {
    if (m_isBuyingStore) m_limitLabel = MakeLabel(12, h - 21, 160, false, MsgText(kTextLimit, {0}).c_str());
    MakeScrollAndGrip(UIResizer::kBottom, h - kChromeHeight);
    m_columns = 1;
    m_rows = (h - kChromeHeight) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIMerchantItemShopWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetPlayerShopItemCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetPlayerShopItemAt(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemShopWnd::SetLimit(int limit) {
    // The value is stored even when there is no label, because the basket window compares its
    // total with m_limit.
    m_limit = limit;
    if (!m_limitLabel) return;
    m_limitLabel->SetText(MsgText(kTextLimit, {limit}).c_str(), 0);
    m_limitLabel->Move(12, m_h - 21);
}

void UIMerchantItemShopWnd::PlaceFooter() {
    if (m_limitLabel) m_limitLabel->Move(12, m_h - 21);
}

// A basket entry dragged back: its pieces leave the basket.
void UIMerchantItemShopWnd::TakeBack() {
    // Only vending baskets give pieces back this way; for a buying store the drag is merely
    // cancelled. The pieces must leave the session's basket before the refreshes, as the basket
    // window rebuilds its rows and total from there.
    if (CGameMode* mode = GameMode(); mode && !m_isBuyingStore) {
        g_session.RemoveFromPlayerShopBasket(ItemFromDrag(mode->m_dragInfo));
        if (UIWindow* basket = windowMgr.GetWindow(WID_MERCHANTITEMPURCHASE))
            basket->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    }
    CancelDrag();
}

std::intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                             std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RESIZE: {
        const int maxWidth = m_isBuyingStore ? kMaxWidthBuying : kMaxWidthVending;
        ResizeList({UIResizer::kBottom, kChromeHeight, maxWidth, false}, a, b, c);
        return 0;
    }
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETNAID:
        m_ownerId = static_cast<std::uint32_t>(a);
        Invalidate();
        return 0;
    case UM_SETWNDINFO: TakeRecord(a, UIResizer::kBottom); return 0;
    case UM_DROPITEM: TakeBack(); return 0;
    case kSetLimit: SetLimit(static_cast<int>(a)); return 0;
    default: return UIItemPriceListWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMerchantItemShopWnd::OnDraw() {
    if (!DrawListFrame(false, "", 2)) return;
    const int rows = (m_h - kChromeHeight) / kCell;
    for (int r = 0; r < rows; ++r) DrawItemSlot(kGridLeft, kTitleHeight + kCell * r);
    // The strip right of the first column is painted over the slots, so only the icon cell keeps
    // its slot look.
    DrawBox(kNameLeft, kTitleHeight, kCell * ((m_w - kGridLeft) / kCell) - kCell, kCell * rows, ChipColour(2, 2));
    const int zWidth = GetTextWidth("Z", 0, 0, 12, false);
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int, int r, int position) {
        const int x0 = kGridLeft, y0 = kTitleHeight + kCell * r;
        if (position == m_selectedPos) DrawBox(x0 + 32, y0 + 2, 191, 28, ChipColour(6, 2));
        if (m_isBuyingStore) {
            const std::string wanted = MsgText(kTextWanted, {item.m_num});
            const int x = m_w - GetTextWidth(kWidestPrice, 0, 0, 12, false) -
                          GetTextWidth(wanted.c_str(), 0, 0, 12, false) - 18;
            TextOut(x, y0 + 12, wanted.c_str(), 0, 0, 12, 255);
            // The wanted count is already written out as text, so a buying store row draws the
            // bare icon.
            DrawItemIcon(x0 + 4, y0 + 4, item, false);
        } else {
            DrawItem(x0 + 4, y0 + 4, item, false, false);
        }
        TextOut(m_w - zWidth - 18, y0 + 12, "Z", 0, 0, 12, 0x000000);
        const std::string price = ListPriceText(item);
        // The look follows the undiscounted price: an item cut from 12,000 to 9,000 keeps the look
        // for 10,000 and above.
        const PriceLook look = PriceLookOf(item.m_price);
        // The width is measured with the same boldness as the drawing; otherwise the right
        // alignment would be off.
        const int priceWidth = GetTextWidth(price.c_str(), 0, 0, 12, look.bold);
        const int priceX = m_w - zWidth - priceWidth - 18;
        if (look.bold)
            TextOutBold(priceX, y0 + 12, price.c_str(), look.colour, look.second, 0, 0, 12);
        else
            TextOut(priceX, y0 + 12, price.c_str(), 0, 0, 12, look.colour);
        // The name gets what the price leaves over. With a window 280 wide, a Z of 8 and a price
        // of 60, the price starts at 194 and the name must end by 182, a gap of 12 pixels. A very
        // wide price can leave no room, and the name is then omitted.
        const int nameWidth = m_w - (zWidth + priceWidth) - x0 - 66;
        if (nameWidth > 0)
            TextOut(x0 + 36, y0 + 12, EllipsizeText(item.GetDisplayName().c_str(), nameWidth, 0, 12, false), 0, 0,
                    12, 0x000000);
    });
    bool known = false;
    const std::string title = TitleText(&known);
    // A missing owner name asks for another redraw, so the title can be completed once the name is
    // known.
    if (!known) windowMgr.AddDeferredRedraw(this);
    // The white copy lies one pixel right and down and is drawn first, so the black text stays on
    // top.
    TextOut(17, 3, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(16, 2, title.c_str(), 0, 0, 12, 0x000000);
}

void UIMerchantItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    // A buying store's rows only show what is wanted; the goods to sell are dragged in from
    // elsewhere, so no selection or drag starts here.
    if (m_isBuyingStore) return;
    const ItemInfo item = RowClick(x, y);
    CGameMode* mode = GameMode();
    // The drag starts with one piece; the basket window asks for the real count when the goods can
    // be stacked.
    if (item.m_itemIndex != 0 && mode) mode->BeginItemDrag(kFromPlayerShop, item, 1, -1);
}

void UIMerchantItemShopWnd::OnMouseHover(int x, int y) {
    const int row = (y - kTitleHeight) / kCell;
    ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) {
        ShowCellBalloon(this, item.GetDisplayName(), kGridLeft + kCell * ((x - kGridLeft) / kCell),
                        kTitleHeight + kCell * row, item);
        return;
    }
    // Off the icon, the row's list position is tried instead, and the balloon then appears at a
    // fixed x of 70 on that row.
    item = GetItemByListPos(GetListPosAtPoint(x, y));
    if (item.m_itemIndex != 0) ShowCellBalloon(this, item.GetDisplayName(), 70, 41 + kCell * row, item);
}

void UIMerchantItemShopWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIMerchantItemShopWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    if (info->m_dragType != kFromPlayerBasket) return CancelDrag();
    // A single piece goes back at once, while a larger line first asks how many pieces to return.
    if (info->m_dragCount == 1)
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
    else
        AskCount(this, UIItemDropCntWnd::kPlayerShop);
}
