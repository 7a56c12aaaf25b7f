// The one-time map choice or the costly spell: yes agrees, no sends nothing.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo119Wnd : public UIExchangeAcceptWnd {
public:
    UIYesNo119Wnd() : UIExchangeAcceptWnd(119) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_type = 0;
};
