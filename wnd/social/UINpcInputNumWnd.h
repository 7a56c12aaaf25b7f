// The number input of an NPC dialog.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UINpcInputNumWnd : public UIRecordFrameWnd {
public:
    UINpcInputNumWnd() = default;
};
