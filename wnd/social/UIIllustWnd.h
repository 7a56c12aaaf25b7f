// The NPC picture window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIIllustWnd : public UIRecordFrameWnd {
public:
    UIIllustWnd() = default;
};
