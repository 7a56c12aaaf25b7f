// The skill list of a homunculus (kind 1) or a mercenary (kind 2).
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISkillListSubWnd : public UIRecordFrameWnd {
public:
    UISkillListSubWnd() = default;
    int m_kind = 0;  // 1 homunculus skills, 2 mercenary skills
};
