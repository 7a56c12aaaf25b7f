// The message a talking trap records: OK hands the skill use with the typed
// text to the mode, cancel drops it. Made anew for every use.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditBox;

class UITextInput84Wnd : public UIFrameWnd {
public:
    enum { UM_SETSKILLINFO = 68 };  // a skill use: skill id, x, y, level (four ints)
    UITextInput84Wnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_edit = nullptr;
    int m_use[4] = {0, 0, 0, 0};

protected:
    explicit UITextInput84Wnd(bool titled) : m_titled(titled) {}

private:
    bool m_titled = true;
    bool m_closing = false;  // a second press must not remove the window again
};
