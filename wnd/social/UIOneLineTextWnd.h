// A one-line text window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIOneLineTextWnd : public UIRecordFrameWnd {
public:
    UIOneLineTextWnd() = default;
};
