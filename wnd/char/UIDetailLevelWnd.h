// The graphics detail window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIDetailLevelWnd : public UIRecordFrameWnd {
public:
    UIDetailLevelWnd() = default;
};
