// A percentage drawn from bitmap pieces over a background picture.
#pragma once
#include "ui/UIWindow.h"

class UIBitmapGauge : public UIWindow {
public:
    void OnDraw() override;
    void SetPercent(float percent);

    float m_percent = 0.0f;
};
