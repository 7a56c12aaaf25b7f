// The skill description window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISkillDescribeWnd : public UIRecordFrameWnd {
public:
    UISkillDescribeWnd() = default;
};
