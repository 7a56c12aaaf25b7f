// The root window class.
#pragma once
#include <cstdint>

class UIWindow {
public:
    virtual ~UIWindow() = default;
    virtual std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t v1, std::intptr_t v2, std::intptr_t v3) {
        (void)sender; (void)message; (void)v1; (void)v2; (void)v3;
        return 0;
    }
    virtual void Invalidate() {}
};
