// The inventory window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemWnd : public UIRecordFrameWnd {
public:
    UIItemWnd() = default;
};
