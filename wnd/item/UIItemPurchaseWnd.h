// The NPC purchase basket: items dragged from the shop list, their total,
// buy and cancel; in the cash shop one kind of item at a time, paid partly
// with free cash.
#pragma once
#include "wnd/item/UIItemPriceListWnd.h"

class UIEditBox;
class UILabel;

class UIItemPurchaseWnd : public UIItemPriceListWnd {
public:
    static constexpr int kFreeCashCommand = 209;
    static constexpr int kMaxLineCount = 30000;

    UIItemPurchaseWnd() = default;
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
    std::int32_t m_isCashShop = 0;
    UIEditBox* m_freeCashEdit = nullptr;

private:
    void SetMode(bool cash);
    void Rebuild();
    void PlaceFooter() override;
    void AddDragged();
    void Buy();
    void BuyWithCash();
    // The free-cash box's number, below 0 taken as 0, at most limit; written back into the box.
    long long TakeFreeCash(long long limit);
};
