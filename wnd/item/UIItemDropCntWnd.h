// The box that asks how many pieces of a dragged stack are meant: shown by the
// receiving window with its receiver number as the state, it checks the count
// against what that receiver may take, writes it into the drag record and
// tells the receiver (UM_DROPITEM), or asks the game mode to drop the pieces.
// Hidden, not deleted, after use.
#pragma once
#include "ui/UIFrameWnd.h"

class UIEditBox;
class UILabel;

class UIItemDropCntWnd : public UIFrameWnd {
public:
    // The receivers of the state word.
    enum Receiver : int {
        kGround = 0, kPurchase = 1, kSell = 2, kShopFromBasket = 3, kShopFromSell = 4, kTrade = 5,
        kInventory = 6, kStorage = 7, kCart = 8, kShopSetup = 9, kShopSetupSource = 10, kPlayerShop = 11,
        kPlayerShopBasket = 12, kMail = 13, kNothing = 14, kExchangeList = 15, kExchangeBasket = 16,
        kBuyingStoreSell = 17, kBuyingStoreSource = 18,
    };
    static constexpr int kMaxPurchaseCount = 30000;

    UIItemDropCntWnd() = default;
    void SetShow(int show) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_countEdit = nullptr;
    UILabel* m_nameLabel = nullptr;

private:
    void Fill();
    void Confirm();
};
