// The auction window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIAuctionWnd : public UIRecordFrameWnd {
public:
    UIAuctionWnd() = default;
};
