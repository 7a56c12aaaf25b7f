// An edit box of a form: Enter moves the focus to the next field and keeps the text.
#pragma once
#include "ui/controls/UIEditBox.h"

class UIFormEditBox : public UIEditBox {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
};
