// Another player's stall as a list of priced rows: a vending stall (kind 0,
// window 43) whose rows are dragged into the basket, or a buying store (kind 1,
// window 177) that shows what it wants, the wanted counts and its spending limit.
#pragma once
#include <cstdint>
#include <string>

#include "wnd/item/UIItemPriceListWnd.h"

class UILabel;

class UIMerchantItemShopWnd : public UIItemPriceListWnd {
public:
    static constexpr int kSetLimit = 119;

    explicit UIMerchantItemShopWnd(int kind = 0);
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // " %s " with the price grouped when both prices are equal, else " %d -> %s ".
    static std::string ListPriceText(const ItemInfo& item);
    // The price's colours by its size: bold with a second colour, or plain.
    struct PriceLook {
        bool bold;
        std::uint32_t colour;
        std::uint32_t second;
    };
    static PriceLook PriceLookOf(long long price);
    // The title: the shop's word and the owner's name, or the word alone while the name is unknown.
    std::string TitleText(bool* nameKnown) const;

    std::uint32_t m_ownerId = 0;
    UILabel* m_limitLabel = nullptr;
    std::int32_t m_limit = 0;
    std::int32_t m_isBuyingStore = 0;

private:
    // The buying store's limit label follows a changed size.
    void PlaceFooter() override;
    void Rebuild();
    void TakeBack();
    void SetLimit(int limit);
};
