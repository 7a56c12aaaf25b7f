// The storage window: the stored items in one column of cells with their
// composed names, filtered by seven category tabs, sorted by name on demand,
// searched through the find window, and shown by category in up to seven
// sub-windows that it opens, closes, sorts and refreshes. Items come in from
// the inventory and the cart; the server's answers change the list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wnd/item/UIItemGridWnd.h"

class UICheckBox;
class UIEditBox;
class UILabel;
class UITabCtrl;

class UIItemStoreWnd : public UIItemGridWnd {
public:
    static constexpr int kCategories = 7;
    static constexpr int kSubWndCommand = 500;  // + category: a sub-window's check box
    static constexpr int kSearchLimit = 20;

    UIItemStoreWnd() = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The category (0-6) of an item type, or -1 for a type outside every category.
    static int StoreCategory(int itemType);
    // Each record's composed name (list form) stored as its display name, then a stable
    // sort by it, byte by byte as unsigned values, a prefix first.
    static void SortByDisplayName(UIFrameWnd* window, std::vector<ItemInfo>& list);
    // The drop rule the storage windows share: inventory and cart drags only, one piece
    // at once (UM_DROPITEM to the receiver), more through the count box; the
    // equipped ammunition is refused with message 657. Every other drop ends the drag.
    static void TakeDrop(UIWindow* receiver, const DragInfo* info);
    // The request for a dragged item (inventory or cart into storage), then the drag's end.
    static void StoreDragged();
    // The session's storage record of a hit record's index dragged out (kind 6).
    static void DragStored(const ItemInfo& hit);
    // The composed name in the item's name colour over the cell under the point
    // (cell left 40 + 32 x ((x - 40) / 32), balloon 16 pixels above the cell's top).
    static void ShowNameBalloon(UIWindow* window, const ItemInfo& item, int x, int y);

    // The manager tells the window that sub-window 146 + category was deleted (state 0).
    void SetSubButtonState(int category, int state);
    // The manager tells the window that the find window was deleted.
    void OnFindWndDeleted() { m_findWnd = nullptr; }

    UIEditBox* m_findEdit = nullptr;
    UICheckBox* m_subWndChecks[kCategories] = {};
    UIWindow* m_subWnds[kCategories] = {};
    UIWindow* m_findWnd = nullptr;
    std::string m_countText;
    UILabel* m_titleLabel = nullptr;
    UITabCtrl* m_tabCtrl = nullptr;
    std::int32_t m_curTab = 0;
    std::uint8_t m_isSorted = 0;

private:
    void Rebuild();
    void Restore(std::intptr_t record);
    bool ResizeStep(int w, int h);
    void PlaceControls();
    void Command(int id, int state);
    void Sort();
    void Back();
    void Find();
    void SubWndChecked(int category, int state);
    // The open sub-windows and, with withFind, the find window.
    std::vector<UIWindow*> Companions(bool withFind) const;
};
