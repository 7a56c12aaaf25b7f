// The sound settings window: music and effect volume sliders with an on/off
// check box each. Every change goes straight to the session and the sound manager.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UICheckBox;
class UIScrollBar;

class UIOptionWnd : public UIRecordFrameWnd {
public:
    UIOptionWnd() = default;
    static constexpr int kMaxVolume = 127, kVolumeStep = 10;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    int m_restoreHeight = 0;
    UIScrollBar* m_musicSlider = nullptr;
    UIScrollBar* m_effectSlider = nullptr;
    int m_musicVolume = 0, m_effectVolume = 0;
    UICheckBox* m_effectCheck = nullptr;
    UICheckBox* m_musicCheck = nullptr;

private:
    // The slider moved by a scroll message: the change actually made.
    int Step(UIScrollBar* slider, int message, std::intptr_t amount);
    void Refresh();
};
