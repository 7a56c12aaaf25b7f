// The loading and count-down gauge: filled boxes and the percentage as text,
// or a bar growing upward when vertical.
#pragma once
#include "ui/controls/UIBitmapGauge.h"

class UIPercentGauge : public UIBitmapGauge {
public:
    UIPercentGauge();
    void OnDraw() override;

    int m_isVertical = 0;
    int m_backColor[3];
    int m_barColor[3];
};
