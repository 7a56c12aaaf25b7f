// The account and password window.
#pragma once
#include "ui/UIFrameWnd.h"

class UIEditBox;

class UILoginWnd : public UIFrameWnd {
public:
    UILoginWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // Hands the typed texts to the mode and asks for the login.
    void RequestLogin();

    UIEditBox* m_idBox = nullptr;
    UIEditBox* m_passwordBox = nullptr;
};
