// The mercenary information window: title by the mercenary's type, name,
// level, combat values, HP and SP, contract end, loyalty, summons and kills,
// with its skill list and dismissal.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMercenaryInfoWnd : public UIRecordFrameWnd {
public:
    UIMercenaryInfoWnd() = default;
    static constexpr int kRedraw = 122, kSkills = 287, kDismiss = 288;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The title's message text by the mercenary's job.
    static int TitleText(int job);
};
