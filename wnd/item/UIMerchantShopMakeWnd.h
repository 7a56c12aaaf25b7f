// The set-up of a street stall before it opens: a vending stall (kind 0,
// items from the cart with a price each) or a buying store (kind 1, items
// wanted with a price and a count, and a spending limit). Items come from the
// source list beside it (UIMerchantMirrorItemWnd) and go back there; OK checks
// every box, sends the open request and writes the stall's list to the chat.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "session/ItemInfo.h"
#include "ui/UIRecordFrameWnd.h"

class UIEditBox;
class UIPriceEditBox;
class UIScrollBar;

class UIMerchantShopMakeWnd : public UIRecordFrameWnd {
public:
    static constexpr int kMaxVendingRows = 13;
    static constexpr int kMaxBuyingRows = 5;
    static constexpr int kMaxPrice = 99990000;
    static constexpr int kMaxPerItem = 30000;
    static constexpr int kMaxHeld = 9999;
    // The buying store's load line: "Weight : %3d / %3d".
    static std::string WeightText(int weight, int limit);

    explicit UIMerchantShopMakeWnd(int kind = 0) : m_isBuyingStore(kind == 1 ? 1 : 0) {}
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The entry drawn in the icon column under the point, or an empty record.
    ItemInfo ItemAt(int x, int y) const;
    // The buying store's list to the chat, as it opened.
    void PrintBuyList();
    // Places the rows' boxes for the first visible row (done before each drawing).
    void PlaceRows();

    std::string m_title;
    UIEditBox* m_shopNameEdit = nullptr;
    UIPriceEditBox* m_priceEdits[kMaxVendingRows] = {};
    std::int32_t m_rowCount = 0;
    UIPriceEditBox* m_countEdits[kMaxBuyingRows] = {};
    UIPriceEditBox* m_limitEdit = nullptr;
    std::int32_t m_isBuyingStore = 0;
    UIScrollBar* m_scrollBar = nullptr;
    std::int32_t m_startRow = 0;
    std::int32_t m_columns = 1;
    std::int32_t m_rows = 4;
    std::int32_t m_isScrollable = 0;
    std::vector<ItemInfo> m_items;

private:
    int Id() const;
    void Rebuild();
    int ScrollBy(int rows);
    void UpdateScrollRange();
    void Register();
    void FocusEmpty(UIEditBox* box);
    void Confirm();
    struct ChatLine {
        std::string text;
        std::uint32_t colour;
    };
    // The stall's list as written to the chat: the sale list, or the buy list with the counts.
    std::vector<ChatLine> ListLines(bool buying) const;
};
