// A picture that reports presses to its window: UM_SETSTATE with its value,
// then UM_COMMAND; a double click reports ID_OK. No capture, no disabled state.
#pragma once
#include "ui/controls/UIBitmapWnd.h"

class UIPictureButton : public UIBitmapWnd {
public:
    explicit UIPictureButton(int value) : m_value(value) {}
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    // UM_SETSTATE takes the new state word; the rest goes to UIWindow.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_value;
};
