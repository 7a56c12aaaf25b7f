// The character rename window.
#pragma once
#include "ui/UIFrameWnd.h"

class UIChangeNameWnd : public UIFrameWnd {
public:
    UIChangeNameWnd() = default;
};
