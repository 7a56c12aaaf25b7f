// The monster information window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMonInfoWnd : public UIRecordFrameWnd {
public:
    UIMonInfoWnd() = default;
};
