// The automatic whisper reply: OK stores the typed text as the reply.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditBox;

class UIOk116Wnd : public UIFrameWnd {
public:
    UIOk116Wnd() = default;
    void OnCreate(int w, int h) override;
    // Also gives the edit box the keyboard focus.
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_edit = nullptr;
};
