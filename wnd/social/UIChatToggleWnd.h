// The two switches at the main chat window's bottom-right corner: the manager's
// "ONSTSUBCHAT" and "ONBTSUBCHAT".
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIChatToggleWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_buttonWidth = 32;
    int m_buttonHeight = 32;
    int m_buttonCount = 2;
};
