// The vending and buying-store windows; kind 0 is the vending shop, 1 the
// buying store (the mirror list also has 2, the buying store's sale list).
#pragma once
#include <cstdint>

#include "ui/UIMessages.h"
#include "ui/UIRecordFrameWnd.h"

class UIMerchantShopMakeWnd : public UIRecordFrameWnd {
public:
    explicit UIMerchantShopMakeWnd(int kind = 0) : m_kind(kind) {}
    int m_kind;
};

class UIMerchantMirrorItemWnd : public UIRecordFrameWnd {
public:
    explicit UIMerchantMirrorItemWnd(int kind = 0) : m_kind(kind) {}
    int m_kind;
};
