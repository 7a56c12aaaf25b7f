// The agreement box with OK and cancel: OK answers the mode with the message
// it was given, cancel quits the program.
#pragma once
#include "ui/UIFrameWnd.h"

class UIOkCancel20Wnd : public UIFrameWnd {
public:
    UIOkCancel20Wnd() = default;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int AnswerMsg() const { return m_answerMsg; }

private:
    int m_answerMsg = 0;
};
