// The value bar of the character windows: a filled box of current / maximum,
// red below 25 percent unless switched off, and the percentage on hover.
#pragma once
#include <cstdint>
#include <string>

#include "ui/controls/UIValueGauge.h"

class UIValueBar : public UIValueGauge {
public:
    void OnDraw() override;
    void OnMouseHover(int x, int y) override;
    // "%.1f %%" of the ratio truncated to tenths; empty while nothing is shown.
    std::string HoverText() const;

    std::uint8_t m_noLowColor = 0;
};
