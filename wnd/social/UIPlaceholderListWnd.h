// A list dialog of two fixed rows; OK and cancel only close it.
#pragma once
#include <cstdint>

#include "ui/UIRecordFrameWnd.h"

class UIListBox;

class UIPlaceholderListWnd : public UIRecordFrameWnd {
public:
    UIPlaceholderListWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIListBox* m_list = nullptr;
};
