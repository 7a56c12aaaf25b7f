// The cart window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMerchantItemWnd : public UIRecordFrameWnd {
public:
    UIMerchantItemWnd() = default;
};
