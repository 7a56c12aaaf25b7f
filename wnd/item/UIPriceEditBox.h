// A number box of the shop set-up rows: the wheel over it scrolls its parent's rows.
#pragma once
#include "ui/controls/UIEditBox.h"

class UIPriceEditBox : public UIEditBox {
public:
    UIPriceEditBox() = default;
    void OnWheel(int delta) override {
        if (m_parent) m_parent->OnWheel(delta);
    }
};
