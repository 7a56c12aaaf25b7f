// The text parameter of a skill: the skill's name in an edit box the player
// may change; OK hands the text to the mode and closes.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIEditBox;

class UISkillTextInputWnd : public UIFrameWnd {
public:
    enum { UM_SETSKILLINFO = 68 };  // skill id
    UISkillTextInputWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_edit = nullptr;
    int m_skillId = -1;
    std::string m_skillName;
};
