// The system menu (Escape): character select, the three option windows,
// leaving the game and cancel while alive; a return to the save point, the
// revival item when usable, and cancel when dead. Its mode is fixed when made.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIBitmapButton;

class UISystemMenuWnd : public UIFrameWnd {
public:
    enum : int { kAlive = 0, kDead = 1, kDeadWithItem = 2 };
    static constexpr int kButtonCount = 8;

    UISystemMenuWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIBitmapButton* m_buttons[kButtonCount] = {};
    int m_menuMode = kAlive;
    int m_titleHeight = 17;
};
