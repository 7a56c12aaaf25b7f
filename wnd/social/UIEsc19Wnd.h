// The fuller box that restarts or leaves the game: back to the character
// choice, back to the saved point, quit, or cancel.
#pragma once
#include "wnd/social/UIEsc48Wnd.h"

class UIEsc19Wnd : public UIEsc48Wnd {
public:
    UIEsc19Wnd();
};
