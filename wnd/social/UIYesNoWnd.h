// A yes / no question box.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIYesNoWnd : public UIRecordFrameWnd {
public:
    UIYesNoWnd() = default;
};
