// The option window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIOptionWnd : public UIRecordFrameWnd {
public:
    UIOptionWnd() = default;
};
