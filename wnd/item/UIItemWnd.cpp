/*
 * Shows the carried items in a grid of cells, one of three tabs at a time, and turns clicks and
 * drops into requests to the game mode. The list holds copies from the session that Rebuild renews
 * on UM_REFRESHITEM, so a request changes nothing on screen by itself. A drop passes through
 * DragAndDrop, which decides whether a count must be asked, and then UM_DROPITEM, where TakeDrop
 * reads the mode's drag record and picks the request. The window can be folded to its title bar;
 * m_orgHeight keeps the height to unfold to, and StoreInfo and SetUp carry both heights across
 * sessions of the window.
 */
#include "wnd/item/UIItemWnd.h"

#include <algorithm>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabCtrl.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"

using namespace item_wnd;

namespace {

constexpr char kResizeBitmap[] = "유저인터페이스\\btn_resize.bmp";
constexpr int kTextTitle = 106, kTextToolTip = 183, kTextOpenBox = 1226;
constexpr int kMsgMakeItemName = 75, kMsgMailDetach = 104;
constexpr int kStatusManner = 4;
enum SourceKind : int { kFromInventory = 1, kFromEquip = 2, kFromStorage = 6, kFromCart = 9, kFromNamed = 14,
                        kFromMail = 15 };

}  // namespace

// The tabs do not overlap, and a type missing here belongs to none of them, so its record is not
// listed in the window at all. A new item type needs a place here as well as in UseByDoubleClick.
bool UIItemWnd::IsTypeInTab(int itemType, int tab) {
    switch (itemType) {
    case 0: case 1: case 2: case 18: return tab == 0;
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: return tab == 1;
    case 3: case 6: case 7: case 10: case 16: case 17: case 19: return tab == 2;
    default: return false;
    }
}

void UIItemWnd::OnCreate(int w, int h) {
    m_resizer = new UIResizer;
    m_resizer->SetBitmap(kResizeBitmap);
    m_resizer->SetDirection(UIResizer::kRightBottom);
    m_resizer->SetColors(static_cast<int>(0xFFFF00FF), static_cast<int>(0xFFFF00FF));
    m_resizer->Create(16, 16);
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    m_tabCtrl = new UITabCtrl;
    m_tabCtrl->Create(20, 82);
    m_tabCtrl->Move(0, kTitleHeight);
    AddChild(m_tabCtrl);
    m_tabCtrl->SendMsg(this, UM_SETSTATE, 0, 0, 0);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kTitleHeight, 1, h - kChromeHeight);
    AddChild(m_scrollBar);
    m_baseButton = MakeBaseButton();
    m_miniButton = MakeMiniButton("Ctrl+E");
    m_closeButton = MakeCloseButton("Alt+E");
    // The unfolded height, which ToggleFold is given by address. It has to be set before the first
    // fold, or there would be no height to return to.
    m_orgHeight = h;
    // Only whole cells count: a width of 280 gives (280 - 40) / 32 = 7 columns, and one of 300
    // still gives 7 as 260 / 32 is cut down to 8 only from 296 on.
    m_columns = (w - kGridLeft) / kCell;
    m_rows = (h - kChromeHeight) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemWnd::StoreInfo() {
    // A window that never accepted its record through SetUp writes nothing, so the saved values
    // are not replaced by the size and place of such a window.
    if (m_wndInfo != &ITEMWNDINFO) return;
    ItemWndInfo& r = ITEMWNDINFO;
    r.x = m_x;
    r.y = m_y;
    r.w = m_w;
    r.h = m_h;
    r.orgHeight = m_orgHeight;
    r.curTab = m_curTab;
    r.curRadio1 = m_curRadio1;
    r.curRadio2 = m_curRadio2;
    r.curRadio3 = m_curRadio3;
}

void UIItemWnd::SetUp(std::intptr_t value) {
    // Only the inventory's own record is taken; its check resets a bad one to the default.
    if (reinterpret_cast<ItemWndInfo*>(value) != &ITEMWNDINFO || !CheckedRecord(value)) return;
    m_wndInfo = &ITEMWNDINFO;
    const ItemWndInfo& r = ITEMWNDINFO;
    // Opened at the unfolded height first, because UM_RESIZE copies the resulting height into
    // m_orgHeight. Resizing to a folded r.h would lose the height to unfold to.
    SendMsg(this, UM_RESIZE, UIResizer::kRightBottom, r.w, r.orgHeight);
    m_curRadio3 = 4;
    m_curTab = r.curTab;
    m_curRadio1 = m_curRadio2 = 3;
    if (m_tabCtrl) m_tabCtrl->SendMsg(this, UM_SETSTATE, m_curTab, 0, 0);
    Invalidate();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    // Two different heights mean the window was folded when it was saved, so it is folded again
    // here. The move comes after this, when the final size is known.
    if (r.h != r.orgHeight) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
    Move(r.x, r.y);
}

void UIItemWnd::Rebuild() {
    m_itemList.clear();
    for (const ItemInfo& item : g_session.GetInventoryItems()) {
        if (item.m_itemIndex != 0 && IsTypeInTab(item.m_itemType, m_curTab)) m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

std::intptr_t UIItemWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_ITEM);
        if (a == ID_MINI) ToggleFold(&m_orgHeight);
        return 0;
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom && ResizeToCells(static_cast<int>(b), static_cast<int>(c))) {
            Invalidate();
            if (m_baseButton) m_baseButton->Move(3, 3);
            if (m_miniButton) m_miniButton->Move(m_w - 28, 3);
            if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
        }
        // Done even when the size did not change, so m_orgHeight follows the window's height after
        // any resize message.
        m_orgHeight = m_h;
        windowMgr.UpdateSnapRect(this);
        return 0;
    case UM_TABCHANGED:
        m_curTab = static_cast<int>(std::clamp<std::intptr_t>(a, 0, 2));
        Invalidate();
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO: SetUp(a); return 0;
    case UM_DROPITEM: TakeDrop(); return 0;
    default: return UIItemGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(true, GetMsgString(kTextTitle));
    if (m_h == kFoldedHeight) return;
    const int length = m_h - kChromeHeight;
    DrawBorders(99, m_h - 120, length);
    DrawFill(length);
    DrawButtonBar(0, 1);
    const int columns = (m_w - kGridLeft) / kCell, rows = length / kCell;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) DrawItemSlot(kGridLeft + kCell * col, kTitleHeight + kCell * r);
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int col, int r, int) {
        DrawItem(kGridLeft + 4 + kCell * col, kTitleHeight + 4 + kCell * r, item, false, false);
    });
}

void UIItemWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    ItemInfo item = GetItemAtPoint(x, y);
    CGameMode* mode = GameMode();
    if (item.m_itemIndex == 0 || !mode) return;
    // The listed copy may be older than the session's record, so the record is read again before
    // its count goes into the drag.
    item.CopyFrom(g_session.GetInventoryItem(item.m_itemIndex));
    mode->BeginItemDrag(kFromInventory, item, item.m_num, -1);
}

void UIItemWnd::OnLBtnDblClk(int x, int y) {
    if (y <= kTitleHeight - 1) return ToggleFold(&m_orgHeight);
    // Held as a separate copy, so a rebuild of m_itemList while the question box is open cannot
    // change the record being used.
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) UseByDoubleClick(item);
}

void UIItemWnd::UseByDoubleClick(const ItemInfo& item) {
    const int index = item.m_itemIndex;
    switch (item.m_itemType) {
    case 0: case 1: case 2: SendModeMsg(MM_USE_ITEM, index); return;
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: {
        const int id = item.GetItemId();
        // The normal case needs a place to wear the item, an item not yet worn and an identified
        // one. The second test lets ids 10001 to 10038 through without the first two conditions:
        // an identified 10005 with location 0 fails here but is still sent. An unidentified item
        // sends nothing.
        if (item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified)
            SendModeMsg(MM_WEAR_EQUIP, index, static_cast<std::intptr_t>(item.m_location));
        else if (id >= 10001 && id <= 10038 && item.m_isIdentified)
            SendModeMsg(MM_WEAR_EQUIP, index, static_cast<std::intptr_t>(item.m_location));
        return;
    }
    case 6: SendModeMsg(MM_REQ_PKT_017A, index); return;
    case 10: case 16: case 17: case 19:
        // Double-clicking a stack that is already equipped does nothing; this path does not take
        // it off.
        if (item.m_wearState == 0) SendModeMsg(MM_WEAR_EQUIP_ARROW, index, static_cast<std::intptr_t>(item.m_location));
        return;
    case 18:
        // A negative value ends the action silently, before the question is asked. Otherwise the
        // item is used only when the answer is ID_YES.
        if (g_session.GetStatusValue(kStatusManner) < 0) return;
        if (windowMgr.ErrorMsg(MsgText(kTextOpenBox, {item.GetDisplayName()}).c_str(), 2, 1, 0, 0, nullptr) == ID_YES)
            SendModeMsg(MM_USE_ITEM, index);
        return;
    default: return;
    }
}

void UIItemWnd::OnMouseHover(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const int column = (x - kGridLeft) / kCell, row = (y - kTitleHeight) / kCell;
    ShowCellBalloon(this, MsgText(kTextToolTip, {item.GetDisplayName(), item.m_num}), kGridLeft + kCell * column,
                    kTitleHeight + kCell * row, item);
}

void UIItemWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item);
}

void UIItemWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info || IsTradeOpen()) return UIWindow::DragAndDrop(x, y, info);
    const int kind = info->m_dragType;
    // Only storage and cart stacks ask for a count. A single piece from there, and an equipped or
    // mail item whatever its count, goes on to UM_DROPITEM at once.
    if ((kind == kFromStorage || kind == kFromCart) && info->m_dragCount != 1) {
        AskCount(this, UIItemDropCntWnd::kInventory);
        return;
    }
    if (kind == kFromEquip || kind == kFromMail || kind == kFromStorage || kind == kFromCart) {
        SendMsg(this, UM_DROPITEM, 0, 0, 0);
        return;
    }
    if (kind == kFromNamed)
        if (UIWindow* making = windowMgr.GetWindow(WID_DIALOG80))
            making->SendMsg(this, kMsgMakeItemName, reinterpret_cast<std::intptr_t>(info->m_dragName.c_str()), 0, 0);
    CancelDrag();
}

void UIItemWnd::TakeDrop() {
    if (CGameMode* mode = GameMode()) {
        const DragInfo& drag = mode->m_dragInfo;
        switch (drag.m_dragType) {
        // Worn equipment is named by its slot, while the other sources use the item's index and
        // count.
        case kFromEquip: mode->SendMsg(MM_TAKEOFF_EQUIP, drag.m_dragSlot, 0, 0); break;
        case kFromStorage: mode->SendMsg(MM_REQ_ITEM_00F7, drag.m_dragIndex, drag.m_dragCount, 0); break;
        case kFromCart: mode->SendMsg(MM_REQ_ITEM_0127, drag.m_dragIndex, drag.m_dragCount, 0); break;
        case kFromMail:
            // The detach goes through the mail window, so nothing is requested when that window is
            // closed. The drag still ends below.
            if (UIWindow* mail = windowMgr.GetWindow(WID_MAILLIST))
                mail->SendMsg(this, kMsgMailDetach, drag.m_dragIndex, drag.m_dragCount, 0);
            break;
        default: break;
        }
    }
    CancelDrag();
}
