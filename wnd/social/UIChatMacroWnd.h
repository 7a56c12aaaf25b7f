// The chat macro settings.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatMacroWnd : public UIRecordFrameWnd {
public:
    UIChatMacroWnd() = default;
};
