// The NPC shop list: the NPC's goods (buy mode, paired with the purchase
// basket) or the user's sellable items (sell mode, paired with the sell
// window), one priced row per record; items go to the partner window by drag
// and drop and come back the same way. Also the cash shop's goods.
#pragma once
#include "wnd/item/UIItemPriceListWnd.h"

class UICheckBox;
class UILabel;

class UIItemShopWnd : public UIItemPriceListWnd {
public:
    UIItemShopWnd();
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override { UIRecordFrameWnd::StoreInfo(); }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UILabel* m_titleLabel = nullptr;
    UICheckBox* m_dragAllCheck = nullptr;
    std::int32_t m_isSellMode = 0;
    std::int32_t m_bottomMargin = 29;
    std::int32_t m_cashFooterHeight = 0;
    std::int32_t m_isCashShop = 0;

protected:
    // The window paired with the list in sell mode.
    virtual int PartnerId() const;
    // The currency word of the rows ("" draws no price).
    virtual std::string RowCurrency() const;
    void TakeBack(bool fromSellList);

private:
    // The check box follows a changed size.
    void PlaceFooter() override;
    int ListHeight() const { return m_h - m_cashFooterHeight - m_bottomMargin - kTitleHeight; }
    void SetMode(bool sell, bool cash);
    void Rebuild();
    // Starts the drag of the clicked row (kind 3); false when no row was hit.
    bool StartDrag(int x, int y);
};
