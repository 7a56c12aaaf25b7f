// The system menu.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISystemMenuWnd : public UIRecordFrameWnd {
public:
    UISystemMenuWnd() = default;
};
