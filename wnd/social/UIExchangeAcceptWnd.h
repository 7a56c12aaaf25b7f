// The trade request box.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIExchangeAcceptWnd : public UIRecordFrameWnd {
public:
    UIExchangeAcceptWnd() = default;
};
