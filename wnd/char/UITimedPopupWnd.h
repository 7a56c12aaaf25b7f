// A pop-up that closes itself after a while.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UITimedPopupWnd : public UIRecordFrameWnd {
public:
    UITimedPopupWnd() = default;
};
