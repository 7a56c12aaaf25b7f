// The auction window.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIAuctionWnd : public UIRecordFrameWnd {
public:
    UIAuctionWnd() = default;
    void ClearPendingItem() { m_hasPendingItem = 0; }
    std::int32_t m_hasPendingItem = 0;  // an item put up for registration
};
