// The homunculus information window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIHomunInfoWnd : public UIRecordFrameWnd {
public:
    UIHomunInfoWnd() = default;
};
