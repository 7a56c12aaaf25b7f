// Wearing an item that becomes bound for good: yes sends the wear request itself.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo138Wnd : public UIExchangeAcceptWnd {
public:
    UIYesNo138Wnd() : UIExchangeAcceptWnd(138) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_itemIndex = 0;
    int m_location = 0;
};
