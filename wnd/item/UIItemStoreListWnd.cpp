/*
 * Fills a one-column list with copies of the session's stored records and serves two kinds of
 * window: one keeps a single category, the other keeps what matches a search text. Rebuild follows
 * a fixed path of Keeps, an optional sort and AfterRebuild, and the derived classes at the end
 * supply the varying steps. As the list holds copies, a change in the session shows only after the
 * next UM_REFRESHITEM. Dragging, hovering, dropping and name sorting go through static methods of
 * UIItemStoreWnd, so these lists follow the same rules as the storage window itself.
 */
#include "wnd/item/UIItemStoreListWnd.h"

#include <algorithm>

#include "session/Session.h"
#include "ui/ItemDisplayName.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/item/ItemWndSupport.h"
#include "wnd/item/UIItemStoreFindWnd.h"
#include "wnd/item/UIItemStoreSubWnd.h"
#include "wnd/item/UIItemStoreWnd.h"

using namespace item_wnd;

namespace {

constexpr char kFirstTitle[] = "서브창고";
constexpr int kIconLeft = 10;

// The icons stand at x 14, so the hit area is 19 < x < 52 with cells from x 20.
ItemInfo HitAt(const UIItemStoreListWnd& w, int x, int y) {
    // A point outside the cells gives an empty record, which the callers recognise by index 0.
    // With x from 20 to 51 the column is 0, so y alone picks the cell: y 85 gives (85 - 17) / 32 =
    // 2, the third visible row.
    if (!(x > 19 && x < 52 && y > 16 && y < 17 + 32 * w.m_rows)) return ItemInfo();
    const int cell = (x - 20) / 32 + (y - 17) / 32 * w.m_columns;
    return w.GetItemByListPos(w.ListPosOfCell(cell));
}

}  // namespace

UIItemStoreListWnd::UIItemStoreListWnd() {
    // ResizeStep changes the row count but not this one, so a wider window gives the names more
    // room and adds no cells.
    m_columns = 1;
    m_rows = 3;
}

void UIItemStoreListWnd::OnCreate(int w, int h) {
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - kChromeHeight);
    AddChild(m_scrollBar);
    m_titleLabel = MakeLabel(16, 2, w - 32, true, kFirstTitle);
    MakeGrip(UIResizer::kRightBottom);
    // The first fill comes last because Rebuild ends by updating the scroll bar made above.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIItemStoreListWnd::SetTitle(const char* title) {
    // Without a label, before OnCreate, the caption is dropped; null shows as an empty caption.
    if (m_titleLabel) m_titleLabel->SetTextEllipsis(title ? title : "");
}

void UIItemStoreListWnd::StoreInfo() { UIRecordFrameWnd::StoreInfo(); }

void UIItemStoreListWnd::Rebuild() {
    m_itemList.clear();
    for (const ItemInfo& item : g_session.GetStorageItems()) {
        if (item.m_itemIndex != 0 && Keeps(item)) m_itemList.push_back(item);
    }
    // The sort runs before AfterRebuild, and the find window's filter removes records without
    // reordering the rest, so the sorted order survives it.
    if (m_isSorted) UIItemStoreWnd::SortByDisplayName(this, m_itemList);
    AfterRebuild();
    Invalidate();
    UpdateScrollBar();
}

void UIItemStoreListWnd::Sort() {
    if (m_itemList.size() >= SortMinimum()) UIItemStoreWnd::SortByDisplayName(this, m_itemList);
    Invalidate();
    UpdateScrollBar();
    // Set even when the list was too short to sort, so that records arriving with a later refresh
    // are sorted by Rebuild.
    m_isSorted = 1;
}

void UIItemStoreListWnd::ResizeStep(int w, int h) {
    w = std::clamp(w, 140, 320);
    h = std::clamp(h, 145, 336);
    // Sizes snap down to whole cells: a request of 200 x 250 gives 140 + 32 x 1 = 172 wide and 145
    // + 32 x 2 = 209 high. The largest results are 300 and 305, below the clamp limits.
    const int width = 140 + kCell * ((w - 140) / kCell);
    const int height = 145 + kCell * ((h - 160) / kCell);
    if (width == m_w && height == m_h) return;
    // The row count is about to change, so the list goes back to its top. An unchanged size has
    // already returned and keeps its scroll position.
    m_startRow = 0;
    Resize(width, height);
    PlaceGripAndScrollBar(14, height - kChromeHeight);
    m_rows = (height - kChromeHeight) / kCell;
    UpdateScrollBar();
}

std::intptr_t UIItemStoreListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) {
            ResizeStep(static_cast<int>(b), static_cast<int>(c));
            windowMgr.UpdateSnapRect(this);
        }
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO: {
        WndInfo* record = CheckedRecord(a);
        if (!record) return 0;
        m_wndInfo = record;
        // Resized before the move, so that the snap to the screen edges sees the final size.
        // The resize step snaps a requested height h to 145 + 32 x ((h - 160) / 32), which
        // would take a stored 177 back to 145: the stored height is asked for as h + 15,
        // which the step gives back unchanged.
        SendMsg(this, UM_RESIZE, UIResizer::kRightBottom, record->w, std::min(record->h, 400) + 15);
        Move(record->x, record->y);
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        return 0;
    }
    case UM_DROPITEM: UIItemStoreWnd::StoreDragged(); return 0;
    case ID_BACK:
        // Cleared before the refresh, or Rebuild would sort the fresh copies again instead of
        // leaving them in the session's order.
        m_isSorted = 0;
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        return 0;
    case ID_SORT: Sort(); return 0;
    default: return UIItemGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemStoreListWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(true, "");
    if (m_h == kTitleHeight) return;
    const int length = m_h - kChromeHeight;
    DrawBox(0, kTitleHeight, m_w, length, ChipColour(2, 2));
    DrawButtonBar(0, 1);
    const int rows = length / kCell;
    for (int r = 0; r < rows; ++r) DrawItemSlot(kIconLeft, kTitleHeight + kCell * r);
    DrawBox(72, kTitleHeight, kCell * ((m_w - kGridLeft) / kCell) - kCell, kCell * rows, ChipColour(2, 2));
    ForEachVisible(m_rows * m_columns, [&](const ItemInfo& item, int col, int r, int) {
        DrawItem(14 + kCell * col, 21 + kCell * r, item, false, false);
        DrawItemNameInWidth(50 + kCell * col, 29 + kCell * r, m_w - kCell * col - 76, item, 12);
    });
}

void UIItemStoreListWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) return UIFrameWnd::OnLBtnDown(x, y);
    UIItemStoreWnd::DragStored(HitAt(*this, x, y));
}

void UIItemStoreListWnd::OnMouseHover(int x, int y) {
    UIItemStoreWnd::ShowNameBalloon(this, HitAt(*this, x, y), x, y);
}

void UIItemStoreListWnd::OnRBtnDown(int x, int y) {
    const ItemInfo item = HitAt(*this, x, y);
    if (item.m_itemIndex != 0) ShowItemDescription(item, 0);
}

void UIItemStoreListWnd::DragAndDrop(int, int, const DragInfo* info) { UIItemStoreWnd::TakeDrop(this, info); }

bool UIItemStoreSubWnd::Keeps(const ItemInfo& item) const {
    // A type outside the categories gives -1, which matches no index from 0 to 6, so such a record
    // can turn up in the find window but in no sub-window.
    return UIItemStoreWnd::StoreCategory(item.m_itemType) == m_index;
}

void UIItemStoreSubWnd::AfterRebuild() {}

std::size_t UIItemStoreSubWnd::SortMinimum() const { return 1; }

std::intptr_t UIItemStoreFindWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    if (message != ID_FIND) return UIItemStoreListWnd::SendMsg(sender, message, a, b, c, d);
    if (!m_searchText.empty()) {
        // This narrows the present list and cannot bring back records dropped by an earlier text;
        // a new text needs UM_REFRESHITEM first, as UIItemStoreWnd::Find does.
        Filter();
        Invalidate();
        UpdateScrollBar();
    }
    return 0;
}

void UIItemStoreFindWnd::AfterRebuild() {
    if (!m_searchText.empty()) Filter();
}

// The names as the lists show them, refine level and card words included.
void UIItemStoreFindWnd::Filter() {
    if (m_itemList.empty()) return;
    for (ItemInfo& item : m_itemList) {
        ItemNamePieces pieces;
        BuildItemDisplayName(item, &pieces, false);
        item.SetDisplayName(pieces.text);
    }
    m_itemList.erase(std::remove_if(m_itemList.begin(), m_itemList.end(),
                                    [&](const ItemInfo& item) {
                                        return item.m_displayName.find(m_searchText) == std::string::npos;
                                    }),
                     m_itemList.end());
}
