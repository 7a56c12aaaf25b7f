// The items chosen for an NPC's conversion: the NPC sell window with an
// exchange button, no prices and no total; OK asks before the items are used.
#pragma once
#include <cstdint>

#include "wnd/item/UIItemSellWnd.h"

class UIItemExchangeSellWnd : public UIItemSellWnd {
public:
    UIItemExchangeSellWnd() = default;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::int32_t m_conversionId = 0;

protected:
    int PartnerId() const override;
    int CountReceiver() const override;
    std::string RowCurrency() const override { return ""; }
    int TitleText() const override;
    const char* FirstButton() const override { return "btn_exchange"; }

private:
    void Rebuild();
    void Finish(bool ok);
};
