// The item comparison tool-tip.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemParamChangeDisplayWnd : public UIRecordFrameWnd {
public:
    UIItemParamChangeDisplayWnd() = default;
};
