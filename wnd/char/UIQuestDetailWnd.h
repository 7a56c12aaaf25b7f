// The quest details.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIQuestDetailWnd : public UIRecordFrameWnd {
public:
    UIQuestDetailWnd() = default;
};
