// A gauge bound to two live integers; subclasses draw it.
#pragma once
#include "ui/UIWindow.h"

class UIValueGauge : public UIWindow {
public:
    void OnDraw() override = 0;
    void SetValueSource(const int* current, const int* maximum) {
        m_curValue = current;
        m_maxValue = maximum;
    }

    const int* m_curValue = nullptr;
    const int* m_maxValue = nullptr;
};
