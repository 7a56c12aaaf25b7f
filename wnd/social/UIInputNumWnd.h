// The number box of the chat bans: keeps what it is given; its input and OK
// step come with the chat-ban windows.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UIInputNumWnd : public UIRecordFrameWnd {
public:
    enum { kSetAnswer = 80, kSetMode = 81 };
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == kSetAnswer) m_answerMessage = static_cast<int>(a);
        else if (message == kSetMode) m_mode = static_cast<int>(a);
        else if (message == UM_SETTEXT) m_caption = a ? reinterpret_cast<const char*>(a) : "";
        else return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
        return 0;
    }

    int m_answerMessage = 0;  // the mode message the OK step sends
    int m_mode = 0;
    std::string m_caption;
};
