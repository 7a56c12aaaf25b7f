// The inventory: the carried items over three tabs by item type in the item
// grid. Items are dragged out, used or worn by double click, described by the
// right button, and dropped in from storage, the cart, the equipment and the
// mail window. Folds to its title bar and resizes in whole cells.
#pragma once
#include "wnd/item/UIItemGridWnd.h"

class UIBitmapButton;
class UITabCtrl;
struct ItemWndInfo;

class UIItemWnd : public UIItemGridWnd {
public:
    UIItemWnd() = default;
    bool IsDataDependent() override { return true; }
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Whether a record of the type shows under the tab (types 20 and above under none).
    static bool IsTypeInTab(int itemType, int tab);

    UITabCtrl* m_tabCtrl = nullptr;
    UIBitmapButton* m_baseButton = nullptr;
    UIBitmapButton* m_miniButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::int32_t m_curRadio1 = 3, m_curRadio2 = 3, m_curRadio3 = 4;
    std::int32_t m_curTab = 0;
    std::int32_t m_orgHeight = 0;

private:
    void SetUp(std::intptr_t record);
    void Rebuild();
    void TakeDrop();
    void UseByDoubleClick(const ItemInfo& item);
};
