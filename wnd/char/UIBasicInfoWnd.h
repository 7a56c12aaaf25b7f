// The basic-information window: name, job, levels, gauges and the menu buttons.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBasicInfoWnd : public UIRecordFrameWnd {
public:
    UIBasicInfoWnd() = default;
    int m_secondDisplayFlag = 0;  // flipped by a hot key
};
