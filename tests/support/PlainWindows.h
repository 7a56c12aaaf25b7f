// Windows by id made as plain 20 x 20 windows, for tests that only need the
// manager to hand one out.
#pragma once
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

inline void UsePlainWindows() {
    windowMgr.SetWindowMaker([](int) -> UIWindow* {
        auto* w = new UIWindow;
        w->Create(20, 20);
        return w;
    });
}
