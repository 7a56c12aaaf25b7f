/*
 * Gathers the items to be sold and sends the sale. The session keeps two lists, the shop list and
 * the sell list, and pieces move from one to the other: TakeDragged brings them here, and the shop
 * window takes them back when they are dropped there. After a move both windows get
 * UM_REFRESHITEM, on which this one copies the sell list into m_itemList and recomputes the sum.
 * Partner window, title, first button, row currency and count receiver come from virtual methods,
 * so a derived window can replace them and keep the rest.
 */
#include "wnd/item/UIItemSellWnd.h"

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

constexpr int kTextTitle = 168;
enum SourceKind : int { kFromShop = 3, kFromSellList = 5 };

std::string TotalText(const std::string& sum) { return "Total : " + sum + " Zell"; }

}  // namespace

int UIItemSellWnd::PartnerId() const { return WID_ITEMSHOP; }
int UIItemSellWnd::CountReceiver() const { return UIItemDropCntWnd::kSell; }
int UIItemSellWnd::TitleText() const { return kTextTitle; }
std::string UIItemSellWnd::RowCurrency() const { return "Zell"; }
const char* UIItemSellWnd::FirstButton() const { return "btn_sell"; }

void UIItemSellWnd::OnCreate(int w, int h) {
    m_totalLabel = MakeLabel(12, h - 21, 160, false, "");
    m_totalLabel->SetTextAutoSize(TotalText("0").c_str());
    // The virtual methods are asked here and not in a constructor, where the override of a derived
    // class would not be reached yet.
    MakeLabel(16, 2, 90, true, GetMsgString(TitleText()));
    MakeScrollAndGrip(UIResizer::kBottom, h - kChromeHeight);
    m_buttons[0] = MakeButton(FirstButton(), ID_OK, w - 106, h - 24);
    m_buttons[1] = MakeButton("btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - kChromeHeight) / kCell;
    m_columns = 1;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemSellWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetSellListCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetSellListItemAt(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    }
    // The sum is taken from the filtered copy, so it matches the rows that are listed.
    if (m_totalLabel)
        m_totalLabel->SetTextAutoSize(TotalText(FormatThousands64(TotalOf(m_itemList), true, false)).c_str());
    Invalidate();
    UpdateScrollBar();
}

void UIItemSellWnd::Close() {
    windowMgr.DeleteWindow(WID_ITEMSHOP);
    windowMgr.DeleteWindow(WID_ITEMSELL);
    SendModeMsg(MM_CLOSE_TRADE_WNDS);
    g_session.ClearNpcTradeLists();
}

void UIItemSellWnd::PlaceFooter() { PlaceTotalAndButtons(m_totalLabel); }

std::intptr_t UIItemSellWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        // The request must precede Close, which clears the trade lists. When the list is not
        // valid, OK closes the trade without selling.
        if (a == ID_OK && g_session.IsSellListValid()) SendModeMsg(MM_REQ_NPC_SELL);
        if (a == ID_OK || a == ID_CANCEL) Close();
        return 0;
    case UM_RESIZE: ResizeList({UIResizer::kBottom, kChromeHeight, 320, true}, a, b, c); return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO:
        TakeRecord(a, UIResizer::kBottom);
        return 0;
    case UM_DROPITEM: TakeDragged(); return 0;
    default: return UIItemPriceListWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemSellWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(false, "");
    if (m_h == kTitleHeight) return;
    const int length = m_h - kChromeHeight;
    DrawBorders(kTitleHeight, length, length);
    DrawFill(length);
    DrawButtonBar(2, 1);
    DrawRows(length / kCell, length / kCell, RowCurrency(), false, false);
}

// Returns true when a drag has begun, so that the double click knows that the mode's m_dragInfo is
// filled.
bool UIItemSellWnd::StartDrag(int x, int y) {
    ItemInfo item = RowClick(x, y);
    CGameMode* mode = GameMode();
    if (item.m_itemIndex == 0 || !mode) return false;
    // The count to drag is read from the session's sell list, not from the copy that was clicked.
    item.CopyFrom(g_session.GetSellListItem(item.m_itemIndex));
    mode->BeginItemDrag(kFromSellList, item, item.m_num, -1);
    return true;
}

void UIItemSellWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    StartDrag(x, y);
}

void UIItemSellWnd::OnLBtnDblClk(int x, int y) {
    UIWindow* shop = windowMgr.GetWindow(PartnerId());
    CGameMode* mode = GameMode();
    // StartDrag stands last in the condition: if drag-all is off or the shop window is missing, no
    // drag is begun that nobody would finish.
    if (!windowMgr.M_ISDRAGALL || !shop || !mode || !StartDrag(x, y)) return;
    // With drag-all on, the shop window in sell mode takes the whole stack without asking for a
    // count.
    shop->DragAndDrop(x, y, &mode->m_dragInfo);
}

void UIItemSellWnd::OnMouseHover(int x, int y) { HoverPrice(x, y, true, "Zell"); }

void UIItemSellWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIItemSellWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    if (info->m_dragType != kFromShop) return CancelDrag();
    // A single piece needs no count, and with drag-all on the whole stack is meant.
    if (info->m_dragCount == 1 || windowMgr.M_ISDRAGALL)
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
    else
        AskCount(this, CountReceiver());
}

void UIItemSellWnd::TakeDragged() {
    if (CGameMode* mode = GameMode()) {
        const ItemInfo item = ItemFromDrag(mode->m_dragInfo);
        // The sell list refuses more than the inventory holds; the shop list then keeps the pieces.
        const int before = g_session.GetSellListCountByIndex(item.m_itemIndex);
        // An item that the shop list does not hold is not added; the drop then just ends the drag.
        if (g_session.HasNpcShopItem(item.m_itemIndex)) {
            g_session.AddToSellList(item);
            // An unchanged count means the addition was refused: if it was 5 before and is 5
            // after, the pieces must stay in the shop list, or they would vanish from both.
            if (g_session.GetSellListCountByIndex(item.m_itemIndex) != before) g_session.RemoveFromNpcShopList(item);
            if (UIWindow* shop = windowMgr.GetWindow(PartnerId())) shop->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        }
    }
    // Reached on every path, so the dragged icon does not stay at the mouse.
    CancelDrag();
}
