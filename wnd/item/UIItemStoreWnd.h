// The storage window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemStoreWnd : public UIRecordFrameWnd {
public:
    UIItemStoreWnd() = default;
};
