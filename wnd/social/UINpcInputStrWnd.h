// The text input of an NPC dialog.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UINpcInputStrWnd : public UIRecordFrameWnd {
public:
    UINpcInputStrWnd() = default;
};
