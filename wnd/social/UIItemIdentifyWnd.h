// The item identification list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemIdentifyWnd : public UIRecordFrameWnd {
public:
    UIItemIdentifyWnd() = default;
};
