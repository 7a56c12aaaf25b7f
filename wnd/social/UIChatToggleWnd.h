// The small chat show and hide button.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatToggleWnd : public UIRecordFrameWnd {
public:
    UIChatToggleWnd() = default;
};
