// The auction message box: a bid, a buy-now, the end of an own auction or a
// new bid on an auction the user bids on, confirmed with OK. The auction
// window sets the mode (UM_SETSTATE) and the auction (UM_SETWNDINFO with the
// auction id, the item's shown name and the price).
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIFormEditBox;

class UIAuctionMsgWnd : public UIFrameWnd {
public:
    enum Mode : int { kBid = 0, kBuyNow = 1, kEnd = 2, kBidAgain = 3 };
    enum : int { kNameBytes = 100 };

    UIAuctionMsgWnd() = default;
    ~UIAuctionMsgWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_mode = kBid;
    std::uint32_t m_auctionId = 0;
    std::string m_itemName;
    std::uint32_t m_price = 0;
    UIFormEditBox* m_amountBox = nullptr;

private:
    void PlaceAmountBox();
    void Confirm();
};
