// The choice of a cart look: one sprite button per cart the base level
// allows (one to five); a press sends the cart's number and closes.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UICartSelectWnd : public UIRecordFrameWnd {
public:
    enum { kFirstCartId = 9000, kButtonSize = 70 };

    UICartSelectWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Only UM_COMMAND: the close button and the cart buttons.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The carts offered at a base level.
    static int CartCount(int baseLevel);
};
