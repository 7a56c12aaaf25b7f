// The character select window.
#pragma once
#include "ui/UIFrameWnd.h"

class UISelectCharWnd : public UIFrameWnd {
public:
    UISelectCharWnd() = default;
};
