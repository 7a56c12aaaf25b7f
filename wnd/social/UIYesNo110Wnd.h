// The confirmation of an adoption: what being adopted costs, agreed or not.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo110Wnd : public UIExchangeAcceptWnd {
public:
    UIYesNo110Wnd() : UIExchangeAcceptWnd(110) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::intptr_t m_value = 0;
};
