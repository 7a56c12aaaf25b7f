// The status window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIStatusWnd : public UIRecordFrameWnd {
public:
    UIStatusWnd() = default;
};
