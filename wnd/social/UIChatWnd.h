// The main chat window.
#pragma once
#include "ui/UIFrameWnd.h"

class UIChatWnd : public UIFrameWnd {
public:
    UIChatWnd() = default;
};
