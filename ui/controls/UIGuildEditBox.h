// A guild text field: Enter or leaving the field commits it as UM_COMMAND (id, 0).
#pragma once
#include "ui/controls/UIEditBox.h"

class UIGuildEditBox : public UIEditBox {
public:
    void OnKillFocus() override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetText(const char* text) override;
};
