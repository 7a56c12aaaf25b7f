/*
 * Shows the user's own running stall as a read-only grid and ends the stall when the close button
 * is pressed. The session holds the stock: UM_REFRESHITEM runs Rebuild, which copies it into
 * m_itemList, while hovering and right clicks look their item up by point. One flag, set in the
 * constructor, picks vending or buying store, and with it the captions, the closing request and
 * the window id. The stall title and the limit arrive later, as the messages kShowTitle and
 * kSetLimit.
 */
#include "wnd/item/UIMerchantItemMyShopWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/NumberText.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"

using namespace item_wnd;

namespace {

constexpr int kTextVending = 226, kTextBuying = 1734, kTextLimit = 1735, kTextBuyingHover = 1736;

}  // namespace

// A kind other than 1 counts as vending. The flag has to be set before OnCreate, which reads it to
// choose the caption and to decide whether a limit label exists at all.
UIMerchantItemMyShopWnd::UIMerchantItemMyShopWnd(int kind) { m_isBuyingStore = kind == 1 ? 1 : 0; }

void UIMerchantItemMyShopWnd::OnCreate(int w, int h) {
    if (m_isBuyingStore) m_limitLabel = MakeLabel(12, h - 21, 160, false, MsgText(kTextLimit, {0}).c_str());
    m_captionLabel = MakeLabel(16, 2, 240, true, GetMsgString(m_isBuyingStore ? kTextBuying : kTextVending));
    MakeGrip(UIResizer::kRightBottom);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - kChromeHeight);
    AddChild(m_scrollBar);
    m_closeButton = MakeButton("btn_close", ID_CLOSE, w - 61, h - 24);
    // Integer division drops the pixels that do not fill a cell. Both counts are set before the
    // refresh below, which runs Rebuild and UpdateScrollBar.
    m_columns = (w - kGridLeft) / kCell;
    m_rows = (h - kChromeHeight) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIMerchantItemMyShopWnd::Rebuild() {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetOwnShopCount(); i < n; ++i) {
        const ItemInfo item = g_session.GetOwnShopItemAt(i);
        // Item index 0 marks an empty record, the same test by which hover and right click
        // recognise no item.
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemMyShopWnd::CloseStall() {
    SendModeMsg(m_isBuyingStore ? MM_REQ_SHOP_0815 : MM_REQ_SHOP_012E);
    SendModeMsg(MM_CLOSE_TRADE_WNDS);
    // This deletes the very window the method runs in, so the flag is read beforehand and only the
    // session is touched afterwards.
    windowMgr.DeleteWindow(m_isBuyingStore ? WID_BUYINGSTOREITEMMYSHOP : WID_MERCHANTITEMMYSHOP);
    g_session.ClearOwnShop();
}

void UIMerchantItemMyShopWnd::Relayout() {
    if (m_closeButton) m_closeButton->Move(m_w - 61, m_h - 24);
    if (m_limitLabel) m_limitLabel->Move(12, m_h - 21);
}

std::intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                               std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) CloseStall();
        return 0;
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) {
            const int w = std::clamp(static_cast<int>(b), 232, 320);
            const int h = std::clamp(static_cast<int>(c), 120, 240);
            // The size moves in whole cells from a base of 280 by 120, and the division drops the
            // remainder: a drag to 285 by 125 settles at 280 by 120.
            const int width = 280 + kCell * ((w - 280) / kCell), height = 120 + kCell * ((h - 120) / kCell);
            // While the grip moves within one cell the snapped size stays the same, and the layout
            // work is skipped.
            if (width != m_w || height != m_h) {
                Resize(width, height);
                m_columns = (width - kGridLeft) / kCell;
                m_rows = (height - kChromeHeight) / kCell;
                PlaceGripAndScrollBar(14, height - kChromeHeight);
                Relayout();
                UpdateScrollBar();
            }
            windowMgr.UpdateSnapRect(this);
        }
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO: TakeRecord(a, UIResizer::kRightBottom); return 0;
    case kShowTitle:
        if (m_captionLabel) {
            CGameMode* mode = GameMode();
            // Without a game mode the title is taken as empty, leaving just the caption word and
            // the colon.
            const std::string name = mode ? mode->m_shopTitle : std::string();
            const std::string caption = GetMsgString(m_isBuyingStore ? kTextBuying : kTextVending) + std::string(" : ") + name;
            m_captionLabel->SetTextEllipsis(caption.c_str());
        }
        return 0;
    case kSetLimit:
        // A vending stall has no limit label, so there the message does nothing.
        if (m_limitLabel) {
            m_limitLabel->SetText(MsgText(kTextLimit, {static_cast<int>(a)}).c_str(), 0);
            m_limitLabel->Move(12, m_h - 21);
        }
        return 0;
    default: return UIItemGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMerchantItemMyShopWnd::OnLBtnDown(int x, int y) {
    // Only the title strip reaches the frame's handling; a press on a cell is swallowed, so
    // nothing can be dragged out.
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnMouseHover(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string price = FormatThousands(item.m_discountPrice, true, false);
    const std::string text = m_isBuyingStore ? MsgText(kTextBuyingHover, {item.GetDisplayName(), price, item.m_num})
                                             : item.GetDisplayName() + " " + price + " Zell";
    ShowCellBalloon(this, text, kGridLeft + kCell * ((x - kGridLeft) / kCell),
                    kTitleHeight + kCell * ((y - kTitleHeight) / kCell), item);
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}
