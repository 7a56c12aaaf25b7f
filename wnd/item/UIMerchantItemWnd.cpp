/*
 * Shows the session's cart as an item grid and turns drops on it into requests to the server.
 * DragAndDrop filters the source, then either sends UM_DROPITEM at once or asks for a count, and
 * PutIn reads the drag held by the game mode to make the request. A drop never changes the grid
 * directly: Rebuild refills it from the session on UM_REFRESHITEM, and UM_CARTFIGURES rewrites the
 * figures line. The session must therefore hold its new values before either message arrives.
 */
#include "wnd/item/UIMerchantItemWnd.h"

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {
constexpr int kTextCart = 222;
enum SourceKind : int { kFromInventory = 1, kFromStorage = 6, kFromCart = 9 };
}  // namespace

std::string UIMerchantItemWnd::StatusText() {
    return "Num: " + std::to_string(g_session.m_cartCount) + "/" + std::to_string(g_session.m_cartMaxCount) +
           " Weight: " + std::to_string(g_session.m_cartWeight) + "/" + std::to_string(g_session.m_cartMaxWeight);
}

void UIMerchantItemWnd::OnCreate(int w, int h) {
    MakeLabel(16, 2, 90, true, GetMsgString(kTextCart));
    m_statusLabel = MakeLabel(16, h - 19, 220, false, StatusText().c_str());
    MakeScrollAndGrip(UIResizer::kRightBottom, h - kChromeHeight);
    m_closeButton = MakeCloseButton("Alt+W");
    // Integer division counts whole cells only, so a partly fitting column or row is left out.
    m_columns = (w - kGridLeft) / kCell;
    m_rows = (h - kChromeHeight) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIMerchantItemWnd::Rebuild() {
    RefillList(g_session.GetCartItems());
}

std::intptr_t UIMerchantItemWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_MERCHANTITEM);
        return 0;
    case UM_RESIZE:
        // The right bottom grip is the only one this window answers; a resize from another edge is
        // swallowed.
        if (a != UIResizer::kRightBottom) return 0;
        ResizeFrom120(static_cast<int>(b), static_cast<int>(c));
        // Same offset from the bottom as in OnCreate. The pointers are null until OnCreate has
        // run, hence the tests.
        if (m_statusLabel) m_statusLabel->Move(16, m_h - 19);
        if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
        windowMgr.UpdateSnapRect(this);
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO: TakeRecord(a, UIResizer::kRightBottom); return 0;
    case UM_DROPITEM: PutIn(); return 0;
    case UM_CARTFIGURES:
        if (m_statusLabel) m_statusLabel->SetText(StatusText().c_str(), 0);
        Invalidate();
        return 0;
    default: return UIItemGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The server's answer fills the cart; the window only asks.
void UIMerchantItemWnd::PutIn() {
    if (CGameMode* mode = GameMode()) {
        const DragInfo& drag = mode->m_dragInfo;
        // The two sources need different requests. Another drag kind sends nothing, but the drag
        // is still ended below.
        if (drag.m_dragType == kFromInventory)
            mode->SendMsg(MM_REQ_SHOP_0126, drag.m_dragIndex, drag.m_dragCount, 0);
        else if (drag.m_dragType == kFromStorage)
            mode->SendMsg(MM_REQ_SHOP_0128, drag.m_dragIndex, drag.m_dragCount, 0);
    }
    CancelDrag();
}

void UIMerchantItemWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return UIWindow::DragAndDrop(x, y, info);
    const bool talking = windowMgr.GetWindow(WID_SAYDIALOG) || windowMgr.GetWindow(WID_CHOOSE);
    // Nothing may enter the cart during a trade or while a dialogue or choice window is open.
    if (IsTradeOpen() || talking) return CancelDrag();
    if (info->m_dragType != kFromInventory && info->m_dragType != kFromStorage) return CancelDrag();
    // A single piece needs no count question and goes straight to PutIn.
    if (info->m_dragCount == 1)
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
    else
        AskCount(this, UIItemDropCntWnd::kCart);
}

void UIMerchantItemWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ItemInfo hit = GetItemAtPoint(x, y);
    CGameMode* mode = GameMode();
    if (hit.m_itemIndex == 0 || !mode) return;
    // The grid's copy only supplies the index. The record is read again from the session, so the
    // drag carries the current count and not the one from the last refill.
    const ItemInfo item = g_session.GetCartItem(hit.m_itemIndex);
    mode->BeginItemDrag(kFromCart, item, item.m_num, -1);
}

void UIMerchantItemWnd::OnMouseHover(int x, int y) { HoverCount(x, y); }

void UIMerchantItemWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    // Index 0 means that no item lies under the pointer.
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}
