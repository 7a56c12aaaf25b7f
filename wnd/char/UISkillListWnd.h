// The skill list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISkillListWnd : public UIRecordFrameWnd {
public:
    UISkillListWnd() = default;
    // The simple view, switched by the minimise button.
    bool m_isSimpleSkillWnd = false;
};
