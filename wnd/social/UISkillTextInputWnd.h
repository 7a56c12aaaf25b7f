// The text input of a skill.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISkillTextInputWnd : public UIRecordFrameWnd {
public:
    UISkillTextInputWnd() = default;
};
