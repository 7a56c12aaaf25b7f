// One choice of a group: a press reports UM_COMMAND (id, 0) while enabled;
// the window selects it with UM_SETSTATE. It stops UM_RETURN and UM_ESCAPE.
#pragma once
#include <string>

#include "ui/UIWindow.h"

class UIRadioButton : public UIWindow {
public:
    UIRadioButton() { m_id = kDefaultId; }
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetCaption(const char* text);

    static constexpr int kDefaultId = 153;
    std::string m_caption;
    int m_isEnabled = 1;
    int m_onStyle = 0;
};
