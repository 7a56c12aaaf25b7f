// The numbered yes / no, OK / cancel, Escape and text boxes of the game mode.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIEsc19Wnd : public UIRecordFrameWnd {
public:
    UIEsc19Wnd() = default;
};

class UIYesNo35Wnd : public UIRecordFrameWnd {
public:
    UIYesNo35Wnd() = default;
};

class UIEsc48Wnd : public UIRecordFrameWnd {
public:
    UIEsc48Wnd() = default;
};

class UIYesNo70Wnd : public UIRecordFrameWnd {
public:
    UIYesNo70Wnd() = default;
};

class UIYesNo72Wnd : public UIRecordFrameWnd {
public:
    UIYesNo72Wnd() = default;
};

class UIGuildDialog75Wnd : public UIRecordFrameWnd {
public:
    UIGuildDialog75Wnd() = default;
};

class UIGuildDialog76Wnd : public UIRecordFrameWnd {
public:
    UIGuildDialog76Wnd() = default;
};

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

class UITextInput84Wnd : public UIRecordFrameWnd {
public:
    UITextInput84Wnd() = default;
};

class UIItemList90Wnd : public UIRecordFrameWnd {
public:
    UIItemList90Wnd() = default;
};

class UIItemList94Wnd : public UIRecordFrameWnd {
public:
    UIItemList94Wnd() = default;
};

class UIItemList99Wnd : public UIRecordFrameWnd {
public:
    UIItemList99Wnd() = default;
};

class UIOkCancel101Wnd : public UIRecordFrameWnd {
public:
    UIOkCancel101Wnd() = default;
};

class UIYesNo104Wnd : public UIRecordFrameWnd {
public:
    UIYesNo104Wnd() = default;
};

class UIYesNo105Wnd : public UIRecordFrameWnd {
public:
    UIYesNo105Wnd() = default;
};

class UIOkCancel107Wnd : public UIRecordFrameWnd {
public:
    UIOkCancel107Wnd() = default;
};

class UIYesNo110Wnd : public UIRecordFrameWnd {
public:
    UIYesNo110Wnd() = default;
};

class UIOkCancel111Wnd : public UIRecordFrameWnd {
public:
    UIOkCancel111Wnd() = default;
};

class UIOk116Wnd : public UIRecordFrameWnd {
public:
    UIOk116Wnd() = default;
};

class UIYesNo119Wnd : public UIRecordFrameWnd {
public:
    UIYesNo119Wnd() = default;
};

class UIEsc129Wnd : public UIRecordFrameWnd {
public:
    UIEsc129Wnd() = default;
};

class UIYesNo138Wnd : public UIRecordFrameWnd {
public:
    UIYesNo138Wnd() = default;
};

class UIYesNo163Wnd : public UIRecordFrameWnd {
public:
    UIYesNo163Wnd() = default;
};
