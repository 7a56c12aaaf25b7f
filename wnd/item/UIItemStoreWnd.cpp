/*
 * Runs the storage window and steers the windows that go with it. The session holds the stored
 * records; Rebuild copies those of the current tab into the list and passes the refresh on to the
 * open sub-windows and the find window, and sort and back commands are passed on in a similar way.
 * Drags in either direction go through the game mode's drag record, which the static methods read
 * or fill for the other storage windows too. The check boxes, the m_subWnds pointers and the saved
 * subWnd bits describe the same open sub-windows and have to change together.
 */
#include "wnd/item/UIItemStoreWnd.h"

#include <algorithm>
#include <cstring>

#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/ItemDisplayName.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabCtrl.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemDropCntWnd.h"
#include "wnd/item/UIItemStoreFindWnd.h"

using namespace item_wnd;

namespace {

constexpr char kChecked[] = "유저인터페이스\\basic_interface\\grp_online.bmp";
constexpr char kUnchecked[] = "유저인터페이스\\basic_interface\\grp_offline.bmp";
constexpr int kTextTitle = 169, kTextTakeOffAmmo = 657;
constexpr int kTabSetStore = 3;
constexpr int kListChrome = 74;  // title bar, check boxes and the button bar
constexpr int kHiddenDrop = 100;  // the button not in use stands this far below its place
enum SourceKind : int { kFromInventory = 1, kFromStorage = 6, kFromCart = 9 };
enum ButtonSlot : int { kClose, kSort, kFind, kBack };

bool NameBefore(const ItemInfo& a, const ItemInfo& b) {
    const std::string& x = a.m_displayName;
    const std::string& y = b.m_displayName;
    // Only the shared length is compared first: for "Card" and "Card Album" the four common bytes
    // are equal, so the shorter size decides. Two equal names give false both ways, which the sort
    // requires of its comparison.
    const int order = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    return order != 0 ? order < 0 : x.size() < y.size();
}

}  // namespace

// An unlisted type gives -1, which equals no tab, so Rebuild leaves such a record out of every
// tab.
int UIItemStoreWnd::StoreCategory(int itemType) {
    switch (itemType) {
    case 0: case 1: case 2: return 0;
    case 18: return 1;
    case 4: case 11: case 12: case 13: case 14: return 2;
    case 5: case 8: case 9: case 15: return 3;
    case 10: case 16: case 17: case 19: return 4;
    case 6: return 5;
    case 3: case 7: return 6;
    default: return -1;
    }
}

void UIItemStoreWnd::SortByDisplayName(UIFrameWnd* window, std::vector<ItemInfo>& list) {
    // The names are composed before sorting because NameBefore reads only m_displayName. They are
    // written into the caller's list, not into the session's records.
    for (ItemInfo& item : list) {
        ItemNamePieces pieces;
        window->BuildItemDisplayName(item, &pieces, false);
        item.SetDisplayName(pieces.text);
    }
    std::stable_sort(list.begin(), list.end(), NameBefore);
}

void UIItemStoreWnd::TakeDrop(UIWindow* receiver, const DragInfo* info) {
    // The call names UIWindow explicitly to bypass the virtual override: the storage windows' own
    // DragAndDrop leads straight back here and would recurse without end.
    if (!info || IsTradeOpen()) return receiver->UIWindow::DragAndDrop(0, 0, info);
    if (info->m_dragType != kFromInventory && info->m_dragType != kFromCart) return CancelDrag();
    if (info->m_dragCount == 1) {
        receiver->SendMsg(receiver, UM_DROPITEM, 0, 0, 0);
        return;
    }
    // The equipped arrows, bullets or shuriken are taken off before they are stored.
    // An arrow slot that names no carried record is no equipped ammunition: the
    // count is asked as for any stack, so this drop too ends the drag.
    const int arrow = g_session.m_arrowIndex;
    if (arrow != 0 && info->m_dragIndex == arrow && g_session.HasInventoryItem(arrow)) {
        // The drag is ended before the message box opens, so no item is still being dragged while
        // the box is up.
        CancelDrag();
        windowMgr.ErrorMsg(GetMsgString(kTextTakeOffAmmo), 0, 1, 0, 0, "message");
        return;
    }
    AskCount(receiver, UIItemDropCntWnd::kStorage);
}

void UIItemStoreWnd::StoreDragged() {
    if (CGameMode* mode = GameMode()) {
        // A reference into the mode's own drag record, so CancelDrag must wait until the index and
        // count have been sent. Without a game mode nothing is sent and the drag just ends.
        const DragInfo& drag = mode->m_dragInfo;
        if (drag.m_dragType == kFromInventory) mode->SendMsg(MM_REQ_PKT_0094, drag.m_dragIndex, drag.m_dragCount, 0);
        if (drag.m_dragType == kFromCart) mode->SendMsg(MM_REQ_PKT_0129, drag.m_dragIndex, drag.m_dragCount, 0);
    }
    CancelDrag();
}

void UIItemStoreWnd::DragStored(const ItemInfo& hit) {
    CGameMode* mode = GameMode();
    if (hit.m_itemIndex == 0 || !mode) return;
    ItemInfo item = hit;
    // The hit is a copy from the last rebuild, so the session's record is read again by its index
    // to get the present count. The drag carries the whole stack, and a smaller amount is chosen
    // where it is dropped.
    item.CopyFrom(g_session.GetStorageItem(hit.m_itemIndex));
    mode->BeginItemDrag(kFromStorage, item, item.m_num, -1);
}

void UIItemStoreWnd::ShowNameBalloon(UIWindow* window, const ItemInfo& item, int x, int y) {
    if (item.m_itemIndex == 0) return;
    // Integer division snaps the point to its cell: x 55 gives 40 + 32 x (15 / 32) = 40. The small
    // lists pass x from 20 to 51, and as division cuts toward zero, (20 - 40) / 32 is 0 and their
    // balloon starts at 40 as well.
    ShowCellBalloon(window, item.GetDisplayName(), kGridLeft + kCell * ((x - kGridLeft) / kCell),
                    kTitleHeight + kCell * ((y - kTitleHeight) / kCell), item);
}

void UIItemStoreWnd::OnCreate(int w, int h) {
    m_titleLabel = MakeLabel(16, 2, 70, true, GetMsgString(kTextTitle));
    MakeGrip(UIResizer::kBottom);
    m_tabCtrl = new UITabCtrl;
    m_tabCtrl->m_tabCount = kCategories;
    m_tabCtrl->m_tabSet = kTabSetStore;
    m_tabCtrl->Create(20, 209);
    m_tabCtrl->Move(0, kTitleHeight);
    AddChild(m_tabCtrl);
    m_tabCtrl->SendMsg(this, UM_SETSTATE, 0, 0, 0);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 69);
    AddChild(m_scrollBar);
    m_findEdit = new UIEditBox;
    m_findEdit->Create(65, 16);
    m_findEdit->Move(w - 225, h - 23);
    m_findEdit->m_maxLength = kSearchLimit;
    m_findEdit->SetBackColor(202, 202, 202);
    AddChild(m_findEdit);
    m_buttons[kClose] = MakeButton("btn_close", ID_CLOSE, w - 61, h - 24);
    m_buttons[kSort] = MakeButton("btn_sort", ID_SORT, w - 105, h - 24);
    m_buttons[kFind] = MakeButton("btn_find", ID_FIND, w - 151, h - 24);
    // Sort and back share one place. The window opens unsorted, so back starts 100 pixels lower,
    // at h + 76, beyond the bottom edge; PlaceControls swaps the two when m_isSorted changes.
    m_buttons[kBack] = MakeButton("btn_back", ID_BACK, w - 105, h - 24 + kHiddenDrop);
    for (int i = 0; i < kCategories; ++i) {
        auto* box = new UICheckBox;
        box->SetBitmaps(kChecked, kUnchecked);
        box->Create(15, 15);
        box->Move(45 + 30 * i, h - 55);
        // The id carries the category: box 3 has id 503, and Command subtracts 500 to get 3 back.
        box->m_id = kSubWndCommand + i;
        AddChild(box);
        m_subWndChecks[i] = box;
    }
    m_defOkId = ID_FIND;
    m_columns = 1;
    m_rows = (h - kListChrome) / kCell;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemStoreWnd::StoreInfo() { UIRecordFrameWnd::StoreInfo(); }

// The pointers are borrowed from the window manager. They stay usable only because each slot is
// cleared when the manager reports its window deleted.
std::vector<UIWindow*> UIItemStoreWnd::Companions(bool withFind) const {
    std::vector<UIWindow*> open;
    for (UIWindow* sub : m_subWnds)
        if (sub) open.push_back(sub);
    if (withFind && m_findWnd) open.push_back(m_findWnd);
    return open;
}

void UIItemStoreWnd::Rebuild() {
    m_itemList.clear();
    for (const ItemInfo& item : g_session.GetStorageItems()) {
        if (item.m_itemIndex != 0 && StoreCategory(item.m_itemType) == m_curTab) m_itemList.push_back(item);
    }
    if (m_isSorted && m_itemList.size() >= 2) SortByDisplayName(this, m_itemList);
    // The other windows refill from the session themselves, so one UM_REFRESHITEM to the storage
    // window brings all the open lists up to date.
    for (UIWindow* other : Companions(true)) other->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    Invalidate();
    UpdateScrollBar();
}

// The grip drags the bottom edge only; the restore passes the record's width too.
bool UIItemStoreWnd::ResizeStep(int w, int h) {
    w = std::clamp(w, 232, 320);
    // The lower limit is applied last and wins on a low screen: with a screen height of 400, 7/10
    // gives 280, and the window still gets 330.
    h = std::max(std::min(h, windowMgr.GetScreenHeight() * 7 / 10), 330);
    // Only three widths can result. A w of 248 or less gives 280 - 32 = 248, one from 249 to 311
    // gives 280, and one from 312 gives 312. These three map to themselves, so a saved width is
    // restored unchanged.
    const int width = 280 + kCell * ((w - 280) / kCell);
    const int height = 330 + kCell * ((h - 330) / kCell);
    if (width == m_w && height == m_h) return false;
    Resize(width, height);
    m_columns = 1;
    // At the least height of 330 this is (330 - 74) / 32 = 8 rows, and each further 32 pixels add
    // one.
    m_rows = (height - kListChrome) / kCell;
    PlaceControls();
    UpdateScrollBar();
    return true;
}

void UIItemStoreWnd::PlaceControls() {
    const int w = m_w, h = m_h;
    PlaceGripAndScrollBar(14, h - kListChrome);
    if (m_buttons[kClose]) m_buttons[kClose]->Move(w - 61, h - 24);
    UIWindow* shown = m_isSorted ? m_buttons[kBack] : m_buttons[kSort];
    UIWindow* hidden = m_isSorted ? m_buttons[kSort] : m_buttons[kBack];
    if (shown) shown->Move(w - 105, h - 24);
    if (hidden) hidden->Move(w - 105, h - 24 + kHiddenDrop);
    if (m_buttons[kFind]) m_buttons[kFind]->Move(w - 151, h - 24);
    for (int i = 0; i < kCategories; ++i)
        if (m_subWndChecks[i]) m_subWndChecks[i]->Move(45 + 30 * i, h - 55);
    if (m_findEdit) m_findEdit->Move(w - 225, h - 23);
}

void UIItemStoreWnd::Restore(std::intptr_t value) {
    if (reinterpret_cast<ItemStoreWndInfo*>(value) != &ITEMSTOREWNDINFO || !CheckedRecord(value)) return;
    // Set before the boxes are checked, because SubWndChecked writes to the record only when
    // m_wndInfo points at it.
    m_wndInfo = &ITEMSTOREWNDINFO;
    const ItemStoreWndInfo& r = ITEMSTOREWNDINFO;
    // Resized before the move, so that the snap to the screen edges sees the final size.
    SendMsg(this, UM_RESIZE, UIResizer::kBottom, r.w, r.h);
    Move(r.x, r.y);
    // Read once into a copy, since SubWndChecked rewrites the record's bits as sub-windows open.
    // Bit i stands for category i: a value of 5 checks boxes 0 and 2.
    const std::uint8_t open = r.subWnd;
    for (int i = 0; i < kCategories; ++i)
        if ((open >> i & 1) && m_subWndChecks[i]) m_subWndChecks[i]->SetCheck(1);
    Invalidate();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemStoreWnd::SetSubButtonState(int category, int state) {
    // The category can come straight from a message argument, so a value outside the arrays is
    // ignored.
    if (category < 0 || category >= kCategories) return;
    // The sub-window is already being deleted: the box follows without deleting it again.
    if (state == 0) m_subWnds[category] = nullptr;
    if (m_subWndChecks[category]) m_subWndChecks[category]->SetCheck(state);
}

void UIItemStoreWnd::SubWndChecked(int category, int state) {
    auto* record = m_wndInfo == &ITEMSTOREWNDINFO ? &ITEMSTOREWNDINFO : nullptr;
    if (state) {
        if (!m_subWnds[category]) m_subWnds[category] = windowMgr.MakeWindow(WID_ITEMSTORESUB0 + category);
        // The bit is set only when a window really exists, so a failed creation is not remembered
        // as open.
        if (record && m_subWnds[category]) record->subWnd = static_cast<std::uint8_t>(record->subWnd | 1 << category);
        return;
    }
    UIWindow* open = m_subWnds[category];
    // The slot is cleared before the delete, because the manager reports the deletion back through
    // SetSubButtonState, and a nested call must find no window left to delete.
    m_subWnds[category] = nullptr;
    if (open) windowMgr.DeleteWindow(WID_ITEMSTORESUB0 + category);
    if (!record) return;
    // The bits are built anew from the windows still open: with 0, 2 and 3 open, closing 3 turns
    // 13 into 5.
    std::uint8_t bits = 0;
    for (int i = 0; i < kCategories; ++i)
        if (m_subWnds[i]) bits = static_cast<std::uint8_t>(bits | 1 << i);
    record->subWnd = bits;
}

void UIItemStoreWnd::Sort() {
    if (!m_itemList.empty()) SortByDisplayName(this, m_itemList);
    Invalidate();
    UpdateScrollBar();
    // The flag has to be set before PlaceControls, which uses it to choose the button to show, and
    // it makes later rebuilds sort as well. The companions get ID_SORT because they keep lists and
    // flags of their own.
    m_isSorted = 1;
    PlaceControls();
    for (UIWindow* other : Companions(true)) other->SendMsg(this, ID_SORT, 0, 0, 0);
}

void UIItemStoreWnd::Back() {
    // Cleared first, or the refresh would sort again. That refresh reaches the companions while
    // their own flags are still set, so the sub-windows then get ID_BACK to clear theirs. The find
    // window is left out and keeps its order.
    m_isSorted = 0;
    PlaceControls();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    for (UIWindow* other : Companions(false)) other->SendMsg(this, ID_BACK, 0, 0, 0);
}

void UIItemStoreWnd::Find() {
    if (!m_findEdit) return;
    const std::string text = m_findEdit->GetText();
    if (text.empty()) return;
    m_findWnd = windowMgr.MakeWindow(WID_ITEMSTOREFIND);
    auto* find = dynamic_cast<UIItemStoreFindWnd*>(m_findWnd);
    if (!find) return;
    // The text must be in place before the refresh, whose rebuild already filters by it;
    // refreshing first would filter by the previous search. An empty search has returned earlier
    // and leaves an open find window as it was.
    find->SetSearchText(text.c_str());
    find->SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    find->SendMsg(this, ID_FIND, 0, 0, 0);
    m_findEdit->SetText("");
}

void UIItemStoreWnd::Command(int id, int state) {
    switch (id) {
    case ID_CLOSE:
        // The sub-windows and the find window are deleted here, but the storage window is not: for
        // itself it only sends the request.
        for (int i = 0; i < kCategories; ++i) windowMgr.DeleteWindow(WID_ITEMSTORESUB0 + i);
        windowMgr.DeleteWindow(WID_ITEMSTOREFIND);
        m_findWnd = nullptr;
        SendModeMsg(MM_REQ_PKT_0193);
        return;
    case ID_SORT: Sort(); return;
    case ID_BACK: Back(); return;
    case ID_FIND: Find(); return;
    default:
        if (id >= kSubWndCommand && id < kSubWndCommand + kCategories) SubWndChecked(id - kSubWndCommand, state);
        return;
    }
}

std::intptr_t UIItemStoreWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND: Command(static_cast<int>(a), static_cast<int>(b)); return 0;
    case UM_SUBWNDCLOSED: SetSubButtonState(static_cast<int>(a), 0); return 0;
    case UM_FINDWNDCLOSED: OnFindWndDeleted(); return 0;
    case UM_RESIZE:
        if (a == UIResizer::kBottom) {
            ResizeStep(static_cast<int>(b), static_cast<int>(c));
            windowMgr.UpdateSnapRect(this);
        }
        return 0;
    case UM_TABCHANGED:
        // The tab is forced into 0 to 6, so a value of 9 selects tab 6 and m_curTab stays a valid
        // category.
        m_curTab = static_cast<int>(std::clamp<std::intptr_t>(a, 0, kCategories - 1));
        Invalidate();
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO: Restore(a); return 0;
    case UM_DROPITEM: StoreDragged(); return 0;
    case UM_SETITEMCOUNT:
        // The two numbers are joined as text, so 37 and 600 are drawn as "37/600" at the bottom
        // left.
        m_countText = std::to_string(static_cast<int>(a)) + "/" + std::to_string(static_cast<int>(b));
        Invalidate();
        return 0;
    default: return UIItemGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemStoreWnd::OnDraw() {
    if (!DrawListFrame(false, "", 3)) return;
    const int rows = (m_h - kListChrome) / kCell;
    for (int r = 0; r < rows; ++r) DrawItemSlot(kGridLeft, kTitleHeight + kCell * r);
    DrawBox(72, kTitleHeight, kCell * ((m_w - kGridLeft) / kCell) - kCell, kCell * rows, ChipColour(2, 2));
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int col, int r, int) {
        DrawItem(44 + kCell * col, 21 + kCell * r, item, false, false);
        DrawItemNameInWidth(80 + kCell * col, 29 + kCell * r, 180, item, 12);
    });
    TextOut(12, m_h - 20, m_countText.c_str(), 0, 0, 12, 0x000000);
}

void UIItemStoreWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    DragStored(GetItemAtPoint(x, y));
}

void UIItemStoreWnd::OnMouseHover(int x, int y) { ShowNameBalloon(this, GetItemAtPoint(x, y), x, y); }

void UIItemStoreWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item, 0);
}

void UIItemStoreWnd::DragAndDrop(int, int, const DragInfo* info) { TakeDrop(this, info); }
