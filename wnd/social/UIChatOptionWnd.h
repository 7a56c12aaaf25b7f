// The chat options.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatOptionWnd : public UIRecordFrameWnd {
public:
    UIChatOptionWnd() = default;
};
