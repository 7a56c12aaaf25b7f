// The basket beside another player's stall: the items to buy from a vending
// stall (kind 0, window 44) or to sell to a buying store (kind 1, window 178),
// their total, and the action and cancel buttons.
#pragma once
#include <cstdint>

#include "wnd/item/UIItemPriceListWnd.h"

class UILabel;

class UIMerchantItemPurchaseWnd : public UIItemPriceListWnd {
public:
    static constexpr int kMaxLineCount = 30000;

    explicit UIMerchantItemPurchaseWnd(int kind = 0);
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UILabel* m_totalLabel = nullptr;
    std::uint32_t m_ownerId = 0;
    std::uint32_t m_storeId = 0;
    std::int32_t m_isBuyingStore = 0;

private:
    // The total label and the buttons follow only a changed size.
    void PlaceFooter() override;
    void Rebuild();
    void AddDragged();
    void Act();
    void CloseShop();
};
