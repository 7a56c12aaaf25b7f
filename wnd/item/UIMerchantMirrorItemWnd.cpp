/*
 * Lists the session's shop mirror, the stock from which a stall's set-up or a selling basket is
 * filled. OnCreate makes the session fill the mirror according to m_mode, and Rebuild then copies
 * it into the grid. A drag out carries a kind chosen by the mode, by which the receiving window
 * knows its source. A drag back passes DragAndDrop and UM_DROPITEM to TakeBack, which moves the
 * item between the session's lists.
 */
#include "wnd/item/UIMerchantMirrorItemWnd.h"

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIResizer.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {

enum SourceKind : int {
    kFromSetup = 10, kFromMirror = 11, kFromBuyingSetup = 17, kFromBuyingMirror = 18, kFromBuyingBasket = 19,
    kFromBuyingSellList = 20,
};
// This table and the next are indexed by m_mode, so each needs one entry for every mode from 0 to
// 2.
constexpr int kCaptions[] = {232, 1733, 1738};
constexpr int kDragKinds[] = {kFromMirror, kFromBuyingMirror, kFromBuyingSellList};

}  // namespace

void UIMerchantMirrorItemWnd::OnCreate(int w, int h) {
    // An unknown mode falls back to 0 before it is used as a table index here and in OnLBtnDown.
    if (m_mode < 0 || m_mode > 2) m_mode = 0;
    MakeLabel(16, 2, 150, true, GetMsgString(kCaptions[m_mode]));
    MakeScrollAndGrip(UIResizer::kRightBottom, h - kChromeHeight);
    m_columns = (w - kGridLeft) / kCell;
    m_rows = (h - kChromeHeight) / kCell;
    // The mirror has to be filled before the refresh below, because Rebuild only reads it.
    switch (m_mode) {
    case 0: g_session.CopyCartToShopMirror(); break;
    case 1: g_session.CollectBuyingStoreItems(); break;
    default: g_session.PriceBuyingStoreItems(); break;
    }
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIMerchantMirrorItemWnd::Rebuild() {
    RefillList(g_session.GetShopMirrorItemCount(), [](int i) { return g_session.GetShopMirrorItemAt(i); });
}

std::intptr_t UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                               std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND: return 0;
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) ResizeFrom120(static_cast<int>(b), static_cast<int>(c));
        windowMgr.UpdateSnapRect(this);
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO: TakeRecord(a, UIResizer::kRightBottom); return 0;
    case UM_DROPITEM: TakeBack(); return 0;
    default: return UIItemGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMerchantMirrorItemWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    const ItemInfo item = GetItemAtPoint(x, y);
    CGameMode* mode = GameMode();
    if (item.m_itemIndex == 0 || !mode) return;
    mode->BeginItemDrag(kDragKinds[m_mode], item, item.m_num, -1);
}

void UIMerchantMirrorItemWnd::OnMouseHover(int x, int y) { HoverCount(x, y); }

void UIMerchantMirrorItemWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIMerchantMirrorItemWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return UIWindow::DragAndDrop(x, y, info);
    if (IsTradeOpen()) return CancelDrag();
    // Set-up and basket drags carry a count, so more than one piece leads to a question. A buying
    // set-up entry goes back whole, whatever its count, and needs none.
    switch (info->m_dragType) {
    case kFromSetup:
    case kFromBuyingBasket:
        if (info->m_dragCount == 1)
            SendMsg(this, UM_DROPITEM, 0, 0, 0);
        else
            AskCount(this, m_mode == 2 ? UIItemDropCntWnd::kBuyingStoreSource : UIItemDropCntWnd::kShopSetupSource);
        return;
    case kFromBuyingSetup: SendMsg(this, UM_DROPITEM, 0, 0, 0); return;
    default: CancelDrag(); return;
    }
}

void UIMerchantMirrorItemWnd::TakeBack() {
    CGameMode* mode = GameMode();
    if (mode) {
        const ItemInfo item = ItemFromDrag(mode->m_dragInfo);
        const int index = item.m_itemIndex;
        switch (mode->m_dragInfo.m_dragType) {
        case kFromSetup:
            // Nothing is given back unless the set-up still holds the item; otherwise the mirror
            // would gain pieces that were not taken from anywhere.
            if (g_session.GetShopSetupItem(index).m_itemIndex != 0) {
                g_session.AddCountToShopMirror(item, m_mode);
                g_session.TakeFromShopSetup(item, 0);
            }
            break;
        case kFromBuyingSetup:
            // The entry must be missing here and present in the set-up, so dropping it twice
            // cannot list it twice. Its full set-up record is added first, while it can still be
            // looked up, and only then taken out.
            if (g_session.GetShopMirrorItem(index).m_itemIndex == 0 && g_session.GetShopSetupItem(index).m_itemIndex != 0) {
                g_session.AddCountToShopMirror(g_session.GetShopSetupItem(index), m_mode);
                g_session.TakeFromShopSetup(item, 1);
            }
            break;
        case kFromBuyingBasket:
            g_session.AddCountToShopMirror(item, m_mode);
            g_session.RemoveFromPlayerShopBasket(item);
            // The basket list has just changed, so its window is told to refresh if it is open.
            if (UIWindow* basket = windowMgr.GetWindow(WID_BUYINGSTOREITEMSELL))
                basket->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
            break;
        default: break;
        }
    }
    // Reached on every path, so a refused item does not leave the drag hanging.
    CancelDrag();
}
