// The tip-of-the-day window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UITipWnd : public UIRecordFrameWnd {
public:
    UITipWnd() = default;
};
