// The NPC sell window: the items dragged from the shop list in sell mode,
// the sum the NPC pays, sell and cancel.
#pragma once
#include <string>

#include "wnd/item/UIItemPriceListWnd.h"

class UILabel;

class UIItemSellWnd : public UIItemPriceListWnd {
public:
    UIItemSellWnd() = default;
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

    UILabel* m_totalLabel = nullptr;

protected:
    // The list the items come from and go back to.
    virtual int PartnerId() const;
    // The count box's receiver number for a stack dropped here.
    virtual int CountReceiver() const;
    // The currency word of the rows ("" draws no price).
    virtual std::string RowCurrency() const;
    // The title's message text and the first button's picture name.
    virtual int TitleText() const;
    virtual const char* FirstButton() const;
    void PlaceFooter() override;

private:
    void Rebuild();
    void TakeDragged();
    void Close();
    bool StartDrag(int x, int y);
};
