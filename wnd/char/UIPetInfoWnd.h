// The pet information window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIPetInfoWnd : public UIRecordFrameWnd {
public:
    UIPetInfoWnd() = default;
};
