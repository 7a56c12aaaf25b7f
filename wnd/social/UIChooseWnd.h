// The NPC choice list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChooseWnd : public UIRecordFrameWnd {
public:
    UIChooseWnd() = default;
};
