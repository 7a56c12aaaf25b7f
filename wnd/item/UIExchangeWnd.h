// The trade window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIExchangeWnd : public UIRecordFrameWnd {
public:
    UIExchangeWnd() = default;
};
