// A marriage proposal: accept or not.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

// Question box number 104: the base class supplies the box, and SendMsg is overridden to handle
// this question's own messages.
class UIYesNo104Wnd : public UIExchangeAcceptWnd {
public:
    UIYesNo104Wnd() : UIExchangeAcceptWnd(104) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_proposerId = 0;
};
