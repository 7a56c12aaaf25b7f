// The basic-information window: name, job, levels, gauges and the menu buttons.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBasicInfoWnd : public UIRecordFrameWnd {
public:
    UIBasicInfoWnd() = default;
    // The compact and the expanded layout's heights; the window has no others.
    static constexpr int kCompactHeight = 112;
    static constexpr int kExpandedHeight = 191;
    // Lays the window out again for the height (the compact or the expanded one;
    // any other height changes nothing); callers pass its current height.
    void ApplyLayout(int height);
    int m_secondDisplayFlag = 0;  // flipped by a hot key
};
