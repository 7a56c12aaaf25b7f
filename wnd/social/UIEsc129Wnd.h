// The picture-button box on a message-box background: revive with the item,
// save point, character select (Enter), leave the game, cancel.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEsc129Wnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
};
