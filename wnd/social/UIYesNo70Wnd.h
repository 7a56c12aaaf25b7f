// A guild's invitation: join or not.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo70Wnd : public UIExchangeAcceptWnd {
public:
    // Gives the base class this box's number, 70, in the way the other question boxes here pass
    // theirs.
    UIYesNo70Wnd() : UIExchangeAcceptWnd(70) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_guildId = 0;
};
