// A one-line text input box.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIInputWnd : public UIRecordFrameWnd {
public:
    UIInputWnd() = default;
};
