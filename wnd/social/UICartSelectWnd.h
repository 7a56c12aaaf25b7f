// The cart choice window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UICartSelectWnd : public UIRecordFrameWnd {
public:
    UICartSelectWnd() = default;
};
