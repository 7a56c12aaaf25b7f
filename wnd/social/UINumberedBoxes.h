// The numbered guild, dialog and OK / cancel boxes of the game mode still to be built.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIGuildDialog75Wnd : public UIRecordFrameWnd {
public:
    UIGuildDialog75Wnd() = default;
};

class UIGuildDialog76Wnd : public UIRecordFrameWnd {
public:
    UIGuildDialog76Wnd() = default;
};

class UIDialog81Wnd : public UIRecordFrameWnd {
public:
    UIDialog81Wnd() = default;
};
