// The input-method state window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIImeStateWnd : public UIRecordFrameWnd {
public:
    UIImeStateWnd() = default;
};
