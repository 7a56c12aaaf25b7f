// A bitmap gauge bound to two live integers (current, maximum) read at every
// draw, with the values as text; it never owns them.
#pragma once
#include "ui/UIWindow.h"

class UIStatGauge : public UIWindow {
public:
    void OnDraw() override;
    void SetValueSource(const int* current, const int* maximum) {
        m_curValue = current;
        m_maxValue = maximum;
    }

    const int* m_curValue = nullptr;
    const int* m_maxValue = nullptr;
};
