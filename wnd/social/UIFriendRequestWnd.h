// Another player's request to become friends.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIFriendRequestWnd : public UIExchangeAcceptWnd {
public:
    UIFriendRequestWnd() : UIExchangeAcceptWnd(109) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Both ids are kept from the request message and sent back with the answer; they are 0 until
    // that message comes.
    int m_accountId = 0;
    int m_charId = 0;
};
