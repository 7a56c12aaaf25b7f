// The numbered dialog box of the game mode still to be built.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIDialog81Wnd : public UIRecordFrameWnd {
public:
    UIDialog81Wnd() = default;
};
