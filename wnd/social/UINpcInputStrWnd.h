// The text an NPC script asks for; a text with a listed bad word is refused
// in red and stays for the player to mend.
#pragma once
#include <cstdint>

#include "wnd/social/UINpcInputNumWnd.h"

class UINpcInputStrWnd : public UINpcInputNumWnd {
public:
    UINpcInputStrWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

private:
    void Confirm();
};
