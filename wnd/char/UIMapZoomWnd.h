// The minimap zoom buttons: plus and minus change the window manager's zoom
// between 1 and 4.
#pragma once
#include "ui/UIFrameWnd.h"

class UIMapZoomWnd : public UIFrameWnd {
public:
    UIMapZoomWnd() = default;
    static constexpr int kZoomIn = 154, kZoomOut = 155;
    void OnCreate(int w, int h) override;
    void OnDraw() override {}
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
};
