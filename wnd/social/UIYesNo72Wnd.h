// Another guild's alliance request: ally or not.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo72Wnd : public UIExchangeAcceptWnd {
public:
    // UM_SETALLYGUILD takes the asking side's id in a and the guild name in b; kNameBytes limits
    // that name.
    enum { UM_SETALLYGUILD = 74, kNameBytes = 24 };
    UIYesNo72Wnd() : UIExchangeAcceptWnd(72) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_requesterId = 0;
};
