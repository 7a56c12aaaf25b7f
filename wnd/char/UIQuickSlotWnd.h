// The quick slots.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIQuickSlotWnd : public UIRecordFrameWnd {
public:
    UIQuickSlotWnd() = default;
};
