// One filled bar of current / maximum in the first bar colour.
#pragma once
#include "ui/controls/UIBarGauge.h"

class UISingleBarGauge : public UIBarGauge {
public:
    void OnDraw() override;
    void SetValue(int current, int maximum);

    int m_cur = 0;
    int m_max = 100;
};
