// The minimap zoom buttons.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMapZoomWnd : public UIRecordFrameWnd {
public:
    UIMapZoomWnd() = default;
};
