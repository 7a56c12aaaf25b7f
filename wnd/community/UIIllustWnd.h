// The NPC illustration: a picture that the mouse passes through, or with a
// title bar and a close button that the game mode gives it by position.
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIIllustWnd : public UIFrameWnd {
public:
    enum : int { UM_SETILLUST = 78, UM_SETLOOK = 34 };
    UIIllustWnd() = default;
    ~UIIllustWnd() override = default;
    bool IsHitTestable() override { return m_hasTitleBar || m_hasCloseButton; }
    void OnCreate(int, int) override {}
    void OnDestroy() override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The picture of a plain file name in the illustration folder, else in the card folder.
    void SetIllust(const char* name);

    std::int32_t m_hasTitleBar = 0;
    std::int32_t m_hasCloseButton = 0;
    std::string m_imagePath;
};
