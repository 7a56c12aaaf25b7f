// The auction menu.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIAuctionMenuWnd : public UIRecordFrameWnd {
public:
    UIAuctionMenuWnd() = default;
};
