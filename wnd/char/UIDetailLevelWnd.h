// The graphics settings window: sprite and texture resolution and trilinear
// filtering (applied when the window closes), the interface skin, and the
// snap and input options (applied at once).
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UICheckBox;
class UIInvisibleButton;
class UIScrollBar;

class UIDetailLevelWnd : public UIRecordFrameWnd {
public:
    UIDetailLevelWnd() = default;
    static constexpr int kSkinCommand = 206;
    static constexpr int kMaxLevel = 2;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The current resolutions as slider levels 0-2 (0 the coarsest).
    static int CurrentSpriteLevel();
    static int CurrentTextureLevel();
    // The pending values into the display and engine settings; textures load again when needed.
    void Apply();

    int m_textureLevel = kMaxLevel, m_spriteLevel = kMaxLevel;
    int m_trilinear = 0;
    UIScrollBar* m_spriteSlider = nullptr;
    UIScrollBar* m_textureSlider = nullptr;
    UICheckBox* m_trilinearCheck = nullptr;
    UICheckBox* m_attackCheck = nullptr;
    UICheckBox* m_skillCheck = nullptr;
    UICheckBox* m_itemCheck = nullptr;
    UICheckBox* m_noCtrlCheck = nullptr;
    UIInvisibleButton* m_skinButton = nullptr;

private:
    int Step(UIScrollBar* slider, int message, std::intptr_t amount);
    void OpenSkinList();
    int* OptionOf(const UIWindow* box) const;
};
