// The slot machine.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISlotMachineWnd : public UIRecordFrameWnd {
public:
    UISlotMachineWnd() = default;
};
