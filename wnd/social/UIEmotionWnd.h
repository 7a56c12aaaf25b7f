// The emotion list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIEmotionWnd : public UIRecordFrameWnd {
public:
    UIEmotionWnd() = default;
};
