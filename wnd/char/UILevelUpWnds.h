// The corner notices of a base or job level up: one button that opens the
// window where the gain is spent (equipment with status, or the skill tree).
#pragma once
#include "ui/UIFrameWnd.h"

class UIBaseLevelUpWnd : public UIFrameWnd {
public:
    UIBaseLevelUpWnd() = default;
    static constexpr int kOpen = 130;
    void OnCreate(int w, int h) override;
    void OnDraw() override {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

protected:
    // The window the notice opens.
    virtual void Open();
};

class UIJobLevelUpWnd : public UIBaseLevelUpWnd {
public:
    UIJobLevelUpWnd() = default;

protected:
    void Open() override;
};
