// The base of the item windows: a frame window with its own copies of item
// records shown as 32 x 32 icons in a grid under the title bar, scrolled by
// whole rows, resized in whole cells, and a point-to-record hit test. It never
// reads the session: subclasses refill the list on UM_REFRESHITEM.
#pragma once
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "session/ItemInfo.h"
#include "ui/UIRecordFrameWnd.h"

class UILabel;
class UIResizer;
class UIScrollBar;
class UIWindow;

class UIItemGridWnd : public UIRecordFrameWnd {
public:
    // Layout of the grid in window pixels.
    static constexpr int kTitleHeight = 17;
    static constexpr int kGridLeft = 40;
    static constexpr int kCell = 32;
    static constexpr int kChromeHeight = 38;  // title bar and bottom button bar

    UIItemGridWnd();
    ~UIItemGridWnd() override = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override {}
    void OnDraw() override;
    void OnWheel(int delta) override;
    // Messages 7, 9 and 10 answer the rows actually scrolled.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // An empty record (index 0) when the point is off the grid or the cell is empty.
    ItemInfo GetItemAtPoint(int x, int y) const;
    // -1 when no record; a point right of the last column maps to the last column.
    int GetListPosAtPoint(int x, int y) const;
    ItemInfo GetItemByListPos(int position) const;
    void UpdateScrollBar();

    // The egg of the pet that is out takes no cell.
    static bool IsHiddenRecord(const ItemInfo& item);
    // The list position of the record that takes the visible cell, or -1.
    int ListPosOfCell(int cell) const;
    // Calls draw(record, column, row, list position) for the visible records in cell order, at most
    // maxCells of them.
    template <class Draw>
    void ForEachVisible(int maxCells, Draw draw) const;

    std::int32_t m_showItemNum = 0;
    std::int32_t m_btnBarType = 0;
    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIWindow* m_buttons[5] = {};
    std::int32_t m_startRow = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    std::int32_t m_isScrollable = 0;
    std::vector<ItemInfo> m_itemList;

protected:
    // The resize step: the clamped size snapped to whole cells; true when the size changed.
    bool ResizeToCells(int w, int h);
    // Grip to the lower right corner, the scroll bar to (w - 15, top) with the given length.
    void PlaceGripAndScrollBar(int scrollTop, int scrollLength);
    // Scroll by rows; the change made after clamping.
    int ScrollBy(int rows);
    // The left and right border strips from y 17 over length pixels (ceil(length / 8) pieces).
    void DrawBorders(int leftTop, int leftLength, int rightLength);
    // The two background boxes for a list of height length from y 17.
    void DrawFill(int length);
    // The check of a placement record given with UM_SETWNDINFO; null for a value that is no record.
    static WndInfo* CheckedRecord(std::intptr_t value);
    // A placement record kept (its default when invalid), then UM_RESIZE with the grip's direction
    // and the record's size, then Move to its place.
    void TakeRecord(std::intptr_t value, int gripDirection);
    // The list rebuilt from the n records get(i) gives (those with a non-zero index), then redrawn
    // with the scroll range updated.
    template <class Get>
    void RefillList(int n, Get get);
    void RefillList(const std::list<ItemInfo>& items);
    // The resize step of the cart and the shop source lists: width 248, 280 or 312, height 120, 152,
    // 184 or 216; columns, rows, grip and scroll bar follow. True when the size changed.
    bool ResizeFrom120(int w, int h);
    // The balloon "name count pieces" over the cell under the point.
    void HoverCount(int x, int y);
    // The resize grip in the lower right corner with its direction, kept in m_resizer.
    void MakeGrip(int direction);
    // A label at (x, y) of w x 15 (title labels: white shadow).
    UILabel* MakeLabel(int x, int y, int w, bool shadow, const char* text);
    // A three-picture button below "유저인터페이스\" with the control id.
    UIWindow* MakeButton(const char* base, int id, int x, int y);
    // The vertical scroll bar at (w - 15, 14) and the resize grip in the corner with its direction.
    void MakeScrollAndGrip(int gripDirection, int scrollLength);
    // The key-colour clear, the title bar, and unless folded the border strips, the list
    // background and the bottom button bar of the skin; false when folded.
    bool DrawListFrame(bool baseIcon, const char* title, int barSkin);
};

template <class Draw>
void UIItemGridWnd::ForEachVisible(int maxCells, Draw draw) const {
    if (m_columns < 1) return;
    const long long skip = static_cast<long long>(m_startRow) * m_columns;
    int cell = 0;
    long long position = 0;
    for (const ItemInfo& item : m_itemList) {
        if (cell >= maxCells) break;
        const long long p = position++;
        if (p < skip || IsHiddenRecord(item)) continue;
        draw(item, cell % m_columns, cell / m_columns, static_cast<int>(p));
        ++cell;
    }
}

inline void UIItemGridWnd::RefillList(const std::list<ItemInfo>& items) {
    m_itemList.clear();
    for (const ItemInfo& item : items)
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    Invalidate();
    UpdateScrollBar();
}

template <class Get>
void UIItemGridWnd::RefillList(int n, Get get) {
    m_itemList.clear();
    for (int i = 0; i < n; ++i) {
        ItemInfo item = get(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(std::move(item));
    }
    Invalidate();
    UpdateScrollBar();
}
