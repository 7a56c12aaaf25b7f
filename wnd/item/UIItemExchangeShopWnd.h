// The items an NPC can convert: the NPC shop list always in sell mode, with no
// prices drawn, paired with the conversion list (UIItemExchangeSellWnd).
#pragma once
#include "wnd/item/UIItemShopWnd.h"

class UIItemExchangeShopWnd : public UIItemShopWnd {
public:
    UIItemExchangeShopWnd() = default;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

protected:
    int PartnerId() const override;
    std::string RowCurrency() const override { return ""; }
};
