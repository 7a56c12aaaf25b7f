// The box that restarts or leaves the game: a column of picture buttons on
// the message-box picture, each sending its request and closing the box.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEsc48Wnd : public UIFrameWnd {
public:
    // One picture button and what pressing it asks the mode (message 0: nothing).
    struct EscButton {
        const char* name;
        int x, y, id;
        int modeMsg;
        int value;
    };

    UIEsc48Wnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

protected:
    UIEsc48Wnd(int boxId, const EscButton* buttons, int count, int defaultId);

private:
    int m_boxId;
    const EscButton* m_buttons;
    int m_count;
    int m_defaultId;
};
