// The world map.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIWorldMapWnd : public UIRecordFrameWnd {
public:
    UIWorldMapWnd() = default;
};
