/*
 * Shows the list that a trade starts from: goods for sale in buy mode, or the player's sellable
 * items in sell mode. SetMode, reached through UM_SETSHOPMODE, picks the mode and the cash shop
 * layout, and the drag handlers test m_isSellMode to decide which partner they deal with. Rows are
 * dragged from here to the basket or the sell window, and a drop coming back goes through
 * DragAndDrop and UM_DROPITEM to TakeBack. The rows are a copy of the session's shop list, so a
 * change there must be followed by UM_REFRESHITEM.
 */
#include "wnd/item/UIItemShopWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {

constexpr int kTextShop = 167, kTextGoods = 186, kTextSellable = 185, kTextDragAll = 295;
constexpr int kTextCashLine = 1210, kTextPortalLine = 1290, kTextFreeCashLine = 1305;
enum SourceKind : int { kFromShop = 3, kFromBasket = 4, kFromSellList = 5 };

}  // namespace

UIItemShopWnd::UIItemShopWnd() { m_showItemNum = 0; }

int UIItemShopWnd::PartnerId() const { return WID_ITEMSELL; }
std::string UIItemShopWnd::RowCurrency() const { return CurrencyWord(m_isCashShop != 0); }

void UIItemShopWnd::OnCreate(int, int h) {
    m_titleLabel = MakeLabel(16, 2, 70, true, GetMsgString(kTextShop));
    m_dragAllCheck = new UICheckBox;
    m_dragAllCheck->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                         GetMsgString(kTextDragAll));
    m_dragAllCheck->Create(200, 12);
    m_dragAllCheck->Move(12, h - 20);
    AddChild(m_dragAllCheck);
    // The box starts from the window manager's flag, so an earlier choice survives closing and
    // reopening the shop.
    m_dragAllCheck->SetCheck(windowMgr.M_ISDRAGALL);
    MakeScrollAndGrip(UIResizer::kRightBottom, ListHeight());
    m_columns = 1;
    m_rows = ListHeight() / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemShopWnd::SetMode(bool sell, bool cash) {
    m_isCashShop = cash ? 1 : 0;
    // Both flags change together: counts are shown in sell mode, where a row is a stack the player
    // owns.
    m_isSellMode = m_showItemNum = sell ? 1 : 0;
    if (m_titleLabel) m_titleLabel->SetTextAutoSize(GetMsgString(sell ? kTextSellable : kTextGoods));
    if (m_dragAllCheck) {
        // Drag-all has a meaning in sell mode only, so in buy mode the check box is hidden and
        // disabled as well.
        m_dragAllCheck->m_isDisabled = sell ? 0 : 1;
        m_dragAllCheck->SetHidden(sell ? 0 : 1);
    }
    m_cashFooterHeight = cash ? 20 : 0;
    // The row count and the scroll bar are measured again after the cash footer height is set, so
    // that both fit the new mode.
    m_rows = ListHeight() / kCell;
    if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, std::max(ListHeight(), 0));
    Invalidate();
}

void UIItemShopWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetNpcShopItemCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetNpcShopItemAt(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

void UIItemShopWnd::PlaceFooter() {
    if (m_dragAllCheck) m_dragAllCheck->Move(12, m_h - 20);
}

std::intptr_t UIItemShopWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        // The flag lives in the window manager because the sell window reads it too.
        if (a == UICheckBox::kDefaultId) windowMgr.M_ISDRAGALL = static_cast<std::int32_t>(b);
        return 0;
    // The space outside the rows differs between the modes, so it is measured here, while m_h and
    // ListHeight() still belong to the same size. The footer is placed only after a real change,
    // unlike in the basket and sell windows.
    case UM_RESIZE: ResizeList({UIResizer::kRightBottom, m_h - ListHeight(), 320, false}, a, b, c); return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO:
        TakeRecord(a, UIResizer::kRightBottom);
        return 0;
    case UM_SETSHOPMODE: SetMode(a != 0, b != 0); return 0;
    case UM_DROPITEM: TakeBack(a != 0); return 0;
    default: return UIItemPriceListWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemShopWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(false, "");
    if (m_h == kTitleHeight) return;
    const int length = m_h - m_bottomMargin - kTitleHeight;
    DrawBorders(kTitleHeight, length, length);
    DrawFill(length);
    // The band under the rows, where the check box sits, is deeper than the button bar: filled, so what lies
    // behind the window does not show through it.
    DrawBox(0, kTitleHeight + length, m_w, m_h - kTitleHeight - length, item_wnd::ChipColour(2, 2));
    DrawButtonBar(2, 1);
    const int rows = ListHeight() / kCell;
    // In the cash shop the name area runs over the full body length while the icon slots stop at
    // the list height; the extra box fills the icon cell beside the last name row.
    DrawRows(rows, m_isCashShop ? length / kCell : rows, RowCurrency(), false, m_isCashShop != 0);
    if (!m_isCashShop) return;
    const char* name = EllipsizeText(g_session.GetPlayerName(), 100, 0, 12, false);
    // The portal wording applies to service type 0 only, the same condition under which
    // CurrencyWord looks at the portal flag.
    const bool portal = g_serviceType == 0 && g_session.m_isPortalEdition;
    const std::string cash = MsgText(portal ? kTextPortalLine : kTextCashLine, {name, g_session.m_cashPoints});
    TextOut(12, m_h - 21, cash.c_str(), 0, 0, 12, 0x000000);
    const std::string free = MsgText(kTextFreeCashLine, {name, g_session.m_cashPoints2});
    TextOut(12, m_h - m_bottomMargin - 21, free.c_str(), 0, 0, 12, 0x000000);
}

bool UIItemShopWnd::StartDrag(int x, int y) {
    const ItemInfo item = RowClick(x, y);
    CGameMode* mode = GameMode();
    if (item.m_itemIndex == 0 || !mode) return false;
    // An item that the inventory holds is dragged with the count of its row, for example 12; one
    // that it does not hold is dragged as a single piece.
    const int count = g_session.HasInventoryItem(item.m_itemIndex) ? item.m_num : 1;
    mode->BeginItemDrag(kFromShop, item, count, -1);
    return true;
}

void UIItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    StartDrag(x, y);
}

void UIItemShopWnd::OnLBtnDblClk(int x, int y) {
    if (!m_isSellMode || !windowMgr.M_ISDRAGALL) return;
    UIWindow* sell = windowMgr.GetWindow(PartnerId());
    CGameMode* mode = GameMode();
    // The sell window and the mode are checked before StartDrag, so a drag is begun only when it
    // can be handed over at once.
    if (!sell || !mode || !StartDrag(x, y)) return;
    sell->DragAndDrop(x, y, &mode->m_dragInfo);
}

void UIItemShopWnd::OnMouseHover(int x, int y) {
    // The tool-tip names a count in sell mode only, as the rows do.
    HoverPrice(x, y, m_isSellMode != 0, CurrencyWord(m_isCashShop != 0));
}

void UIItemShopWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

// A drop that does not fit the mode still ends the drag.
void UIItemShopWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    if (info->m_dragType == kFromBasket && !m_isSellMode) {
        // Drag-all is not consulted here, since its check box is hidden in buy mode; a stack from
        // the basket therefore leads to the count question.
        if (info->m_dragCount == 1)
            SendMsg(this, UM_DROPITEM, 0, 0, 0);
        else
            AskCount(this, UIItemDropCntWnd::kShopFromBasket);
        return;
    }
    if (info->m_dragType == kFromSellList && m_isSellMode) {
        if (info->m_dragCount == 1 || windowMgr.M_ISDRAGALL)
            SendMsg(this, UM_DROPITEM, 1, 0, 0);
        else
            AskCount(this, UIItemDropCntWnd::kShopFromSell);
        return;
    }
    CancelDrag();
}

void UIItemShopWnd::TakeBack(bool fromSellList) {
    if (CGameMode* mode = GameMode()) {
        const ItemInfo item = ItemFromDrag(mode->m_dragInfo);
        if (fromSellList) {
            // Pieces were taken off the shop list when they went to the sell list, so they are put
            // back here.
            g_session.AddNpcShopItem(item);
            g_session.RemoveFromSellList(item);
            if (UIWindow* sell = windowMgr.GetWindow(PartnerId())) sell->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        } else {
            // Filling the basket does not take goods off the shop list, so a return has nothing to
            // add to it.
            g_session.RemoveFromPurchaseBasket(item);
            if (UIWindow* basket = windowMgr.GetWindow(WID_ITEMPURCHASE))
                basket->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        }
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    }
    // The drag ends here even when there is no game mode to read it from.
    CancelDrag();
}
