// The small buttons that announce a base or job level up.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBaseLevelUpWnd : public UIRecordFrameWnd {
public:
    UIBaseLevelUpWnd() = default;
};

class UIJobLevelUpWnd : public UIBaseLevelUpWnd {
public:
    UIJobLevelUpWnd() = default;
};
