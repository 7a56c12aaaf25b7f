// The quest list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIQuestWnd : public UIRecordFrameWnd {
public:
    UIQuestWnd() = default;
};
