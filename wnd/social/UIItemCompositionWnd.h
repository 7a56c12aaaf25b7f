// The card composition list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemCompositionWnd : public UIRecordFrameWnd {
public:
    UIItemCompositionWnd() = default;
};
