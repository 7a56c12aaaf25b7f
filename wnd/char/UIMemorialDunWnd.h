// The instance-dungeon window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMemorialDunWnd : public UIRecordFrameWnd {
public:
    UIMemorialDunWnd() = default;
};
