// The mail list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMailListWnd : public UIRecordFrameWnd {
public:
    UIMailListWnd() = default;
};
