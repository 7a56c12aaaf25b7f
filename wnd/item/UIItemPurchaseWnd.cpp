/*
 * Collects what the player wants to buy, checks it against the balance and sends the purchase. The
 * session's purchase basket is the real store; m_itemList is a copy made by Rebuild for drawing,
 * for the total and for the line count in AddDragged. A drop from the shop list goes through
 * DragAndDrop to UM_DROPITEM and AddDragged, which changes the session and then sends
 * UM_REFRESHITEM to renew the copy. Buying splits in two: with money the trade closes after the
 * request, while in the cash shop the player is asked first and the window stays open.
 */
#include "wnd/item/UIItemPurchaseWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/NumberText.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {

constexpr int kTextTitle = 166, kTextOneEquip = 119, kTextOneKind = 1216, kTextLineCap = 1704;
constexpr int kTextNoCash = 1254, kTextNoMoney = 55, kTextUseFreeCash = 1329, kTextAskFree = 1312;
constexpr int kTextAsk = 1253, kTextFreeCashLabel = 1306, kTextCashLabel = 1307;
// These values travel in DragInfo::m_dragType and tell a drop target which list the item left; the
// sell and shop windows use the same numbers, so they must stay equal.
enum SourceKind : int { kFromShop = 3, kFromBasket = 4 };

std::string TotalText(long long total, bool cash) {
    return "Total : " + FormatThousands64(total, true, false) + " " + UIItemPriceListWnd::TotalWord(cash);
}

long long BasketTotal() {
    long long total = 0;
    for (int i = 0, n = g_session.GetPurchaseBasketCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetPurchaseBasketItemAt(i);
        // The cast comes before the product, because 30,000 pieces at 100,000 make 3,000,000,000,
        // which a 32-bit int cannot hold.
        total += static_cast<long long>(item.m_num) * item.m_discountPrice;
    }
    return total;
}

}  // namespace

void UIItemPurchaseWnd::OnCreate(int w, int h) {
    m_freeCashEdit = new UIEditBox;
    m_freeCashEdit->Create(64, 16);
    // Parked outside the window until SetMode turns the cash shop on.
    m_freeCashEdit->Move(-100, -100);
    // Nine digits keep the typed number at 999,999,999 or less, which fits the int that
    // ParseGroupedText is compared as.
    m_freeCashEdit->m_maxLength = 9;
    m_freeCashEdit->SetBackColor(232, 232, 232);
    AddChild(m_freeCashEdit);
    m_freeCashEdit->SetText("0");
    windowMgr.SetFocusWindow(m_freeCashEdit);
    m_defOkId = kFreeCashCommand;
    m_totalLabel = MakeLabel(12, h - 21, 160, false, "");
    MakeLabel(16, 2, 160, true, GetMsgString(kTextTitle));
    MakeScrollAndGrip(UIResizer::kBottom, h - kChromeHeight);
    m_buttons[0] = MakeButton("btn_buy", ID_OK, w - 106, h - 24);
    m_buttons[1] = MakeButton("btn_cancel", ID_CANCEL, w - 61, h - 24);
    m_rows = (h - kChromeHeight) / kCell;
    m_columns = 1;
    // The refresh comes last because Rebuild writes into the total label and updates the scroll
    // bar made above.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemPurchaseWnd::SetMode(bool cash) {
    m_isCashShop = cash ? 1 : 0;
    // The box is moved out of view instead of being destroyed, so the same control serves both
    // modes. PlaceFooter repeats these positions after a resize, and the two must agree.
    if (m_freeCashEdit) m_freeCashEdit->Move(cash ? 110 : -100, cash ? m_h - 50 : -100);
    // The total is shown as 0 with the word of the new mode; the real sum returns with the next
    // Rebuild.
    if (m_totalLabel) m_totalLabel->SetTextAutoSize(TotalText(0, cash).c_str());
}

void UIItemPurchaseWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetPurchaseBasketCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetPurchaseBasketItemAt(i);
        // Records with index 0 are left out, so positions in m_itemList can differ from positions
        // in the session's basket.
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    }
    if (m_totalLabel) m_totalLabel->SetTextAutoSize(TotalText(TotalOf(m_itemList), m_isCashShop != 0).c_str());
    Invalidate();
    UpdateScrollBar();
}

void UIItemPurchaseWnd::PlaceFooter() {
    PlaceTotalAndButtons(m_totalLabel);
    if (m_freeCashEdit) m_freeCashEdit->Move(m_isCashShop ? 110 : -100, m_isCashShop ? m_h - 50 : -100);
}

std::intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            Buy();
        } else if (a == ID_CANCEL) {
            windowMgr.DeleteWindow(WID_ITEMSHOP);
            windowMgr.DeleteWindow(WID_ITEMPURCHASE);
            SendModeMsg(MM_CLOSE_TRADE_WNDS);
            g_session.ClearNpcTradeLists();
        } else if (a == kFreeCashCommand && m_isCashShop) {
            // Here the typed amount is limited by the free cash balance alone; BuyWithCash limits
            // it again by the cost of the item.
            TakeFreeCash(g_session.m_cashPoints2);
            windowMgr.SetFocusWindow(nullptr);
        }
        return 0;
    case UM_RESIZE: ResizeList({UIResizer::kBottom, kChromeHeight, 320, true}, a, b, c); return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO:
        TakeRecord(a, UIResizer::kBottom);
        return 0;
    case UM_SETSHOPMODE: SetMode(a != 0); return 0;
    case UM_DROPITEM: AddDragged(); return 0;
    default: return UIItemPriceListWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemPurchaseWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(false, "");
    // At title height there is no body, and the lengths computed below would be meaningless.
    if (m_h == kTitleHeight) return;
    const int length = m_h - kChromeHeight;
    DrawBorders(kTitleHeight, length, length);
    DrawFill(length);
    DrawButtonBar(2, 1);
    DrawRows(length / kCell, length / kCell, CurrencyWord(m_isCashShop != 0), m_isCashShop != 0, false);
    if (!m_isCashShop) return;
    TextOut(12, m_h - 48, GetMsgString(kTextFreeCashLabel), 0, 0, 12, 0x000000);
    TextOut(179, m_h - 48, GetMsgString(kTextCashLabel), 0, 0, 12, 0x000000);
    // The box is one pixel larger on each side than the 64 x 16 edit box at (110, m_h - 50), which
    // gives that control its frame.
    DrawBox(109, m_h - 51, 66, 18, 0x8E8E8E);
}

void UIItemPurchaseWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    ItemInfo item = RowClick(x, y);
    CGameMode* mode = GameMode();
    if (item.m_itemIndex == 0 || !mode) return;
    // The clicked record comes from the window's copy, so it is replaced by the session's record
    // of the same name before its count is used for the drag.
    item.CopyFrom(g_session.GetPurchaseBasketItem(item.m_itemName));
    mode->BeginItemDrag(kFromBasket, item, item.m_num, -1);
}

void UIItemPurchaseWnd::OnMouseHover(int x, int y) { HoverPrice(x, y, true, CurrencyWord(m_isCashShop != 0)); }

void UIItemPurchaseWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIItemPurchaseWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    // Without drag data, or while a trade is open, the basket takes nothing and leaves the drop to
    // UIWindow.
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    if (info->m_dragType != kFromShop) return CancelDrag();
    // Equipment is limited to one piece for a name, so there is no count to ask for and the drop
    // is taken at once.
    if (IsEquipmentType(info->m_dragItemType))
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
    else
        AskCount(this, UIItemDropCntWnd::kPurchase);
}

// The count is cut so that no basket line passes 30,000 pieces, and the money
// check is made for the pieces actually added, in 64 bits.
void UIItemPurchaseWnd::AddDragged() {
    CGameMode* mode = GameMode();
    if (!mode) return;
    const DragInfo& drag = mode->m_dragInfo;
    if (IsEquipmentType(drag.m_dragItemType) && g_session.GetPurchaseBasketItemNum(drag.m_dragName) > 0) {
        CancelDrag();
        RedLine(GetMsgString(kTextOneEquip));
        return;
    }
    ItemInfo item = ItemFromDrag(drag);
    long long already = 0;
    for (const ItemInfo& line : m_itemList)
        if (line.m_itemName == item.m_itemName) already = line.m_num;
    // In the cash shop a new drop replaces a basket whose total is not 0, even when the same item
    // is dropped again.
    if (m_isCashShop && BasketTotal() != 0) {
        RedLine(GetMsgString(kTextOneKind));
        g_session.ClearPurchaseBasket();
        // The count was read from m_itemList, which still shows the line just cleared from the
        // session.
        already = 0;
    }
    if (already + item.m_num > kMaxLineCount) {
        // With 29,990 pieces in the line and 20 dropped, 10 are added. A full line leaves 0, and
        // then the basket stays as it is.
        item.m_num = static_cast<int>(std::max<long long>(kMaxLineCount - already, 0));
        RedLine(MsgText(kTextLineCap, {kMaxLineCount}));
    }
    if (item.m_num > 0) {
        const long long added = static_cast<long long>(item.m_num) * item.m_discountPrice;
        // The cash basket had a total of 0 or has just been emptied, so the added pieces are the
        // whole cost; with money the rest of the basket counts too.
        const long long cost = m_isCashShop ? added : BasketTotal() + added;
        const long long balance = m_isCashShop
                                      ? static_cast<long long>(g_session.m_cashPoints) + g_session.m_cashPoints2
                                      : static_cast<long long>(g_session.m_money);
        // A balance equal to the cost is enough.
        if (balance < cost) {
            RedLine(GetMsgString(m_isCashShop ? kTextNoCash : kTextNoMoney));
        } else {
            g_session.AddToPurchaseBasket(item);
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        }
    }
    CancelDrag();
}

long long UIItemPurchaseWnd::TakeFreeCash(long long limit) {
    long long free = m_freeCashEdit ? std::max(ParseGroupedText(m_freeCashEdit->GetText()), 0) : 0;
    free = std::min(free, std::max(limit, 0LL));
    // The limited number is written back so that the box shows what will be used: 500 typed with a
    // limit of 300 becomes 300, and a negative limit gives 0.
    if (m_freeCashEdit) m_freeCashEdit->SetText(std::to_string(free).c_str());
    return free;
}

void UIItemPurchaseWnd::Buy() {
    if (m_isCashShop) return BuyWithCash();
    // The request carries no list of its own, so it goes out before the trade lists are cleared.
    SendModeMsg(MM_REQ_NPC_BUY);
    SendModeMsg(MM_CLOSE_TRADE_WNDS);
    g_session.ClearNpcTradeLists();
}

void UIItemPurchaseWnd::BuyWithCash() {
    if (g_session.GetPurchaseBasketCount() == 0) return;
    const ItemInfo item = g_session.GetPurchaseBasketItemAt(0);
    if (item.m_itemIndex == 0) return;
    const long long cost = static_cast<long long>(item.m_num) * item.m_discountPrice;
    // Free cash can cover neither more than the player has nor more than the price: with a cost of
    // 500, a balance of 300 and 400 typed, the result is 300, and the question names 200 and 300.
    const long long free = TakeFreeCash(std::min<long long>(g_session.m_cashPoints2, cost));
    std::string question;
    if (free != 0) {
        // This branch is for a purchase with some free cash. With none entered, a price that the
        // paid points cannot meet but the free points could ends in a hint instead of a question.
        question = MsgText(kTextAskFree, {item.GetDisplayName(), cost - free, free});
    } else if (g_session.m_cashPoints < cost && g_session.m_cashPoints2 >= cost) {
        windowMgr.ErrorMsg(GetMsgString(kTextUseFreeCash), 0, 1, 0, 0, nullptr);
        return;
    } else {
        question = MsgText(kTextAsk, {item.GetDisplayName(), cost});
    }
    if (windowMgr.ErrorMsg(question.c_str(), 2, 1, 0, 0, nullptr) != ID_YES) return;
    // The amount is already held in free, so the box can be reset before the message is sent.
    if (m_freeCashEdit) m_freeCashEdit->SetText("0");
    SendModeMsg(MM_ID_250, static_cast<std::intptr_t>(free));
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}
