// The program's modal message box: a text with an OK, yes/no or cancel
// button or none, a title, and an optional countdown after which it answers
// by itself. The window manager's modal loop opens and removes it; the box
// only stores its answer.
#pragma once
#include "ui/UIFrameWnd.h"
#include <cstdint>
#include <string>

class UITextListBox;

class UIErrorMsgWnd : public UIFrameWnd {
public:
    UIErrorMsgWnd() = default;
    // Types: 0 OK, 2 yes/no, 4 cancel, any other no button.
    void Setup(const char* text, int type, int enterMeansYes, std::uint32_t durationMs, const char* title);
    void OnCreate(int, int) override {}
    void OnProcess() override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The text area shows m_shownText again, in lines of at most 38 bytes.
    void ShowText();

    // The window manager's maker of these boxes.
    static UIWindow* Make(const char* text, int type, int enterMeansYes, std::uint32_t timeoutMs, const char* title);

    UITextListBox* m_textList = nullptr;
    int m_counting = 0;
    std::uint32_t m_countdownStart = 0;
    std::uint32_t m_countdownEnd = 0;
    int m_secondsLeft = 0;
    std::string m_format;
    std::string m_shownText;
    std::string m_title;
};
