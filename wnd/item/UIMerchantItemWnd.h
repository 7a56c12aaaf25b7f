// The cart: an item grid over the session's cart list with its count and
// weight figures below. Items come in from the inventory and the storage by
// drag and drop (the server's answers fill the list); they leave by dragging.
#pragma once
#include <string>

#include "wnd/item/UIItemGridWnd.h"

class UIBitmapButton;
class UILabel;

class UIMerchantItemWnd : public UIItemGridWnd {
public:
    enum : int { UM_CARTFIGURES = 55 };

    UIMerchantItemWnd() = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // "Num: %d/%d Weight: %d/%d" with the session's cart figures.
    static std::string StatusText();

    UIBitmapButton* m_closeButton = nullptr;
    UILabel* m_statusLabel = nullptr;

private:
    void Rebuild();
    void PutIn();
};
