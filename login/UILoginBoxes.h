// The modal boxes of the character deletion: the countdown box (a text with
// the seconds left, a gauge that fills and a cancel button; it answers 125
// when the time is up) and the text-input box that hands the typed key to
// the login mode.
#pragma once
#include "login/UIErrorMsgWnd.h"
#include <cstdint>

class UIEditBox;
class UIPercentGauge;

// The countdown and the answers are those of the message box.
class UIMessageBoxWnd : public UIErrorMsgWnd {
public:
    void Setup(const char* text, std::uint32_t durationMs);
    void OnProcess() override;
    void OnDraw() override;
    // The window manager's maker of these boxes.
    static UIWindow* Make(const char* text, std::uint32_t durationMs);

    UIPercentGauge* m_gauge = nullptr;
    int m_totalSeconds = 0;
};

class UILoginInputWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    static UIWindow* Make() { return new UILoginInputWnd; }

    UIEditBox* m_textEdit = nullptr;
};
