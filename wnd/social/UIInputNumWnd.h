// The small number box of the chat bans: a prompt, a number field and OK,
// which sends the mode message it was given with the typed number to the
// current mode. It has no window id; it lives until OK or any other command.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditBox;
class UILabel;

class UIInputNumWnd : public UIFrameWnd {
public:
    enum { UM_ADDTEXT = 29, UM_SETPARAM = 80, UM_SETNUMBER = 81, kNumberBytes = 6 };
    UIInputNumWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Made at 182 x 46 at (200, 200) of the 640 x 480 screen, added to the
    // manager's windows and given the message, the prompt and the number.
    static UIInputNumWnd* Open(int modeMessage, const char* prompt, int number);

    int m_modeMessage = 0;
    UIEditBox* m_numberBox = nullptr;
    UILabel* m_prompt = nullptr;
};
