// The agreement box with OK and cancel: OK answers the mode with the message
// it was given, cancel quits the program.
#pragma once
#include "ui/UIFrameWnd.h"

class UITextListBox;

class UIOkCancel20Wnd : public UIFrameWnd {
public:
    UIOkCancel20Wnd() = default;
    // The OK and cancel buttons and the question (message text 0).
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int AnswerMsg() const { return m_answerMsg; }

    UITextListBox* m_textList = nullptr;

private:
    int m_answerMsg = 28;
};
