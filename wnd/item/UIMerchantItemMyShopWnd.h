// The user's own open stall, read-only: what a vending stall (kind 0, window
// 45) still offers or what a buying store (kind 1, window 176) still wants;
// its close button closes the stall.
#pragma once
#include <cstdint>

#include "wnd/item/UIItemGridWnd.h"

class UILabel;

class UIMerchantItemMyShopWnd : public UIItemGridWnd {
public:
    static constexpr int kShowTitle = 36;
    static constexpr int kSetLimit = 119;

    explicit UIMerchantItemMyShopWnd(int kind = 0);
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UILabel* m_captionLabel = nullptr;
    UILabel* m_limitLabel = nullptr;
    std::int32_t m_isBuyingStore = 0;
    UIWindow* m_closeButton = nullptr;

private:
    void Rebuild();
    void CloseStall();
    void Relayout();
};
