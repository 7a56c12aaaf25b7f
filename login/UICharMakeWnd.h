// The character make window.
#pragma once
#include "ui/UIFrameWnd.h"

class UICharMakeWnd : public UIFrameWnd {
public:
    UICharMakeWnd() = default;
};
