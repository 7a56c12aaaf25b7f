// The small quest button.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIQuestButtonWnd : public UIRecordFrameWnd {
public:
    UIQuestButtonWnd() = default;
};
