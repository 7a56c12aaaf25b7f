// The item description window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemCollectionWnd : public UIRecordFrameWnd {
public:
    UIItemCollectionWnd() = default;
};
