// The host of an open drop-down list: a borderless window over every other
// that holds the list and hands it every message.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIFramedListBox;

class UIDropDownListWnd : public UIFrameWnd {
public:
    UIDropDownListWnd() = default;
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    // Only the list shows: the window is cleared with the transparent key colour.
    void OnDraw() override;
    // Every message with all its values goes to the list; its answer is returned.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIFramedListBox* m_list = nullptr;
};
