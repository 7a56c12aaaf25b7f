// The count box for dropping or moving items.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemDropCntWnd : public UIRecordFrameWnd {
public:
    UIItemDropCntWnd() = default;
};
