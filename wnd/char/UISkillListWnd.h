// The skill list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISkillListWnd : public UIRecordFrameWnd {
public:
    UISkillListWnd() = default;
};
