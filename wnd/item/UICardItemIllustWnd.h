// The card picture window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UICardItemIllustWnd : public UIRecordFrameWnd {
public:
    UICardItemIllustWnd() = default;
};
