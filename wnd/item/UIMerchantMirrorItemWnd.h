// The source list beside a stall's set-up: a copy of the cart (mode 0, vending),
// the inventory items a buying store may want (mode 1), or those another
// player's buying store buys, at its prices (mode 2). Items are dragged from
// here into the set-up window or basket and come back by drag and drop.
#pragma once
#include "wnd/item/UIItemGridWnd.h"

class UIMerchantMirrorItemWnd : public UIItemGridWnd {
public:
    explicit UIMerchantMirrorItemWnd(int mode = 0) : m_mode(mode) {}
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::int32_t m_mode = 0;

private:
    void Rebuild();
    void TakeBack();
};
