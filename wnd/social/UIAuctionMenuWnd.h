// The auction menu: a two-cell picture menu (bid, buy now) beside an auction
// row. It passes its set-up on to its picture strip, which sends the owner
// window the chosen cell and closes the menu.
#pragma once
#include "ui/UIFrameWnd.h"

class UIAnimBitmapWnd;

class UIAuctionMenuWnd : public UIFrameWnd {
public:
    enum : int { kSetControlId = 102, UM_SETOWNER = 83 };

    UIAuctionMenuWnd() = default;
    ~UIAuctionMenuWnd() override = default;
    void OnCreate(int w, int h) override;
    // The strip takes the whole menu.
    void Resize(int w, int h) override;
    // UM_SETWNDINFO (layout, cells, bitmap base name), 102 the auction id and
    // UM_SETOWNER (window id) go to the strip.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIAnimBitmapWnd* m_strip = nullptr;
};
