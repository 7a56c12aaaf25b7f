// Two stacked bars read through pointers at every draw (data-dependent).
#pragma once
#include "ui/controls/UIBarGauge.h"

class UIDualBarPtrGauge : public UIBarGauge {
public:
    UIDualBarPtrGauge();
    bool IsDataDependent() override { return true; }
    void OnDraw() override;
    // The gauge keeps the addresses, not the values, so both integers must live as long as it may
    // draw. It draws nothing until both pairs are set, and the setters do not invalidate.
    void SetBar1Source(const int* current, const int* maximum) {
        m_cur1Source = current;
        m_max1Source = maximum;
    }
    void SetBar2Source(const int* current, const int* maximum) {
        m_cur2Source = current;
        m_max2Source = maximum;
    }

    int m_lowColor[3];
    const int* m_cur1Source = nullptr;
    const int* m_max1Source = nullptr;
    const int* m_cur2Source = nullptr;
    const int* m_max2Source = nullptr;
};
