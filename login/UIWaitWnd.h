// The box shown while a connection is waited for.
#pragma once
#include "ui/UIFrameWnd.h"
#include <string>

class UIWaitWnd : public UIFrameWnd {
public:
    UIWaitWnd() = default;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetMsgText(const char* text);
    const std::string& GetMsgText() const { return m_msgText; }

private:
    std::string m_msgText;
    bool m_cancelShown = false;
};
