// The numbered guild, dialog and OK / cancel boxes of the game mode still to be built.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIDialog79Wnd : public UIRecordFrameWnd {
public:
    UIDialog79Wnd() = default;
};

class UIDialog80Wnd : public UIRecordFrameWnd {
public:
    UIDialog80Wnd() = default;
};

class UIDialog81Wnd : public UIRecordFrameWnd {
public:
    UIDialog81Wnd() = default;
};

class UIOkCancel107Wnd : public UIRecordFrameWnd {
public:
    UIOkCancel107Wnd() = default;
};

class UIOkCancel111Wnd : public UIRecordFrameWnd {
public:
    UIOkCancel111Wnd() = default;
};

class UIEsc129Wnd : public UIRecordFrameWnd {
public:
    UIEsc129Wnd() = default;
};

