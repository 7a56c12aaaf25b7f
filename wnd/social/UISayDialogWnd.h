// The NPC say dialog.
#pragma once
#include "ui/UIFrameWnd.h"

class UISayDialogWnd : public UIFrameWnd {
public:
    UISayDialogWnd() = default;
};
