// A party's invitation: join or not.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo35Wnd : public UIExchangeAcceptWnd {
public:
    enum { UM_SETINVITER = 56 };  // (party id, party name)
    UIYesNo35Wnd() : UIExchangeAcceptWnd(35) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_partyId = 0;
};
