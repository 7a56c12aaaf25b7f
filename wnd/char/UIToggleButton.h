// A one-picture button that shows or hides another window by its id, drawn
// with the shown or the hidden picture by that window's state.
#pragma once
#include <string>

#include "ui/UIFrameWnd.h"

class UIToggleButton : public UIFrameWnd {
public:
    UIToggleButton() = default;
    static constexpr int kToggle = 209;
    // Keeps both names only when both pictures exist (through the skin off service 0).
    void SetBitmaps(const char* shown, const char* hidden);
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    std::string m_shownBitmap;
    std::string m_hiddenBitmap;
    int m_targetId = -1;
};
