// One tip of the day at a time, picked at random when the window opens, with
// back, next and close, and the check box that opens it at the first map
// entry of the next runs.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UICheckBox;
class UITextListBox;

class UITipWnd : public UIFrameWnd {
public:
    enum { UM_ADDTEXT = 29, kBackId = 184, kNextId = 156, kShowAtStartId = 151, kLineBytes = 38 };
    UITipWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Keeps the setting for the next runs: "SHOWTIPSATSTARTUP" under the program's key.
    static void StoreShowAtStart(int state);

    UITextListBox* m_textList = nullptr;
    int m_tipIndex = 0;
    int m_showAtStart = 1;
    UICheckBox* m_checkBox = nullptr;

private:
    void ShowTip();
    void Step(int by);
};
