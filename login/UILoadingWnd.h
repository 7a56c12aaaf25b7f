// The map loading bar.
#pragma once
#include "ui/UIFrameWnd.h"

class UILoadingWnd : public UIFrameWnd {
public:
    UILoadingWnd() = default;
};
