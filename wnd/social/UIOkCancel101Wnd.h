// The trap message box of the second talking trap: the same box without its title line.
#pragma once
#include "wnd/social/UITextInput84Wnd.h"

class UIOkCancel101Wnd : public UITextInput84Wnd {
public:
    UIOkCancel101Wnd() : UITextInput84Wnd(false) {}
};
