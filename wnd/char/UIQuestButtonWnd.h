// The corner quest notice: its button opens the quest list.
#pragma once
#include "ui/UIFrameWnd.h"

class UIQuestButtonWnd : public UIFrameWnd {
public:
    UIQuestButtonWnd() = default;
    static constexpr int kOpen = 130;
    void OnCreate(int w, int h) override;
    void OnDraw() override {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
};
