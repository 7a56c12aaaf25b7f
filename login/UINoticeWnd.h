// The notice window with its text files.
#pragma once
#include "ui/UIFrameWnd.h"

class UINoticeWnd : public UIFrameWnd {
public:
    UINoticeWnd() = default;
};
