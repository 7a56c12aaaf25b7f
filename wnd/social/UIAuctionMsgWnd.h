// The auction message box.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIAuctionMsgWnd : public UIRecordFrameWnd {
public:
    UIAuctionMsgWnd() = default;
};
