// An adoption request: yes asks for the confirmation of window 110, no refuses.
#pragma once
#include <cstdint>
#include <string>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo105Wnd : public UIExchangeAcceptWnd {
public:
    UIYesNo105Wnd() : UIExchangeAcceptWnd(105) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_requestId = 0;
    std::string m_name;
};
