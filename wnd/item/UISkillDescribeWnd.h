// The description of one skill as the skill script writes it; the window's
// height follows the number of lines. The skill tree shows it while the
// pointer rests on a skill (no close button), the other skill windows with one.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIBitmapButton;
class UITextListBox;

class UISkillDescribeWnd : public UIRecordFrameWnd {
public:
    enum { UM_SHOWINFO = 61, kRowHeight = 18 };

    UISkillDescribeWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_SHOWINFO (skill id, two values of the skill record, 1 from the skill tree):
    // -1 when that skill is shown already, else 0.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIBitmapButton* m_closeButton = nullptr;
    UITextListBox* m_textList = nullptr;
    int m_skillId = -1;

private:
    int ShowSkill(int skillId, std::intptr_t b, std::intptr_t c, std::intptr_t d);
};
