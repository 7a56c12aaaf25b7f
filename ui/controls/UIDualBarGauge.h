// One filled bar from the first pair, red below 25 percent; the second pair is kept, not drawn.
#pragma once
#include "ui/controls/UIBarGauge.h"

class UIDualBarGauge : public UIBarGauge {
public:
    UIDualBarGauge();
    void OnDraw() override;
    void SetBar1(int current, int maximum);
    void SetBar2(int current, int maximum);

    int m_lowColor[3];
    int m_cur1 = 0, m_max1 = 0, m_cur2 = 0, m_max2 = 0;
};
