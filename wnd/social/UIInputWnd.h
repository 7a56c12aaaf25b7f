// The password of a chat room, typed behind asterisks; OK asks to join.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditBox;

class UIInputWnd : public UIFrameWnd {
public:
    enum { UM_SETCHATROOMID = 47 };
    UIInputWnd() = default;
    // Only keeps the flag.
    void SetShow(int show) override { m_show = show; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_edit = nullptr;
    int m_roomId = 0;
};
