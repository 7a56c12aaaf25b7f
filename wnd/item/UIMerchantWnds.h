// The vending and buying-store windows; kind 0 is the vending shop, 1 the
// buying store.
#pragma once
#include <cstdint>

#include "ui/UIMessages.h"
#include "ui/UIRecordFrameWnd.h"

class UIMerchantItemShopWnd : public UIRecordFrameWnd {
public:
    explicit UIMerchantItemShopWnd(int kind = 0) : m_kind(kind) {}
    // UM_SETNAID: the account id of the shop's owner.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message != UM_SETNAID) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
        m_ownerId = static_cast<std::uint32_t>(a);
        return 0;
    }
    int m_kind;
    std::uint32_t m_ownerId = 0;
};

class UIMerchantItemPurchaseWnd : public UIRecordFrameWnd {
public:
    explicit UIMerchantItemPurchaseWnd(int kind = 0) : m_kind(kind) {}
    int m_kind;
};

class UIMerchantItemMyShopWnd : public UIRecordFrameWnd {
public:
    explicit UIMerchantItemMyShopWnd(int kind = 0) : m_kind(kind) {}
    int m_kind;
};
