// The open list of a drop-down control.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIDropDownListWnd : public UIRecordFrameWnd {
public:
    UIDropDownListWnd() = default;
};
