// The right-click pop-up menu.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIPopupMenuWnd : public UIRecordFrameWnd {
public:
    UIPopupMenuWnd() = default;
};
