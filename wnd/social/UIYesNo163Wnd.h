// Agreeing that an item composition uses up its materials.
#pragma once
#include <cstdint>

#include "wnd/social/UIExchangeAcceptWnd.h"

class UIYesNo163Wnd : public UIExchangeAcceptWnd {
public:
    UIYesNo163Wnd() : UIExchangeAcceptWnd(163) {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
};
