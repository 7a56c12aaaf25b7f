// The chat command list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UICommandListWnd : public UIRecordFrameWnd {
public:
    UICommandListWnd() = default;
};
