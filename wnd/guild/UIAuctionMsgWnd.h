// The auction window's two helpers: the box that confirms a bid, a buy, the
// end of one's own auction or a new bid and hands it to the game mode
// (window 121), and the two-entry picture menu beside an auction row (122).
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIAnimBitmapWnd;
class UIFormEditBox;

class UIAuctionMsgWnd : public UIFrameWnd {
public:
    enum : int { kBid = 0, kBuyNow = 1, kEndOwn = 2, kBidAgain = 3, UM_SETAUCTION = 34, kNameBytes = 27 };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_SETSTATE (mode), 34 (auction id, item name, price), UM_COMMAND (OK,
    // cancel, close).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIFormEditBox* m_amountEdit = nullptr;
    std::int32_t m_mode = kBid;
    std::int32_t m_price = 0;
    std::int32_t m_auctionId = 0;
    char m_itemName[kNameBytes + 1] = {};

private:
    void Confirm();
};

class UIAuctionMenuWnd : public UIFrameWnd {
public:
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // Every message goes to the strip; its answer is returned.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIAnimBitmapWnd* m_itemStrip = nullptr;
};
