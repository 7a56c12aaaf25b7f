// The box shown while a connection is waited for: a text and a cancel button
// that gives the wait up.
#pragma once
#include "ui/UIFrameWnd.h"
#include <string>

class UIBitmapButton;
class UITextListBox;

class UIWaitWnd : public UIFrameWnd {
public:
    UIWaitWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetMsgText(const char* text);
    const std::string& GetMsgText() const { return m_msgText; }

    UITextListBox* m_textList = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;

private:
    std::string m_msgText;
};
