// The choice of characters to keep after two servers were merged: a check
// box per offered character, at most nine ticked, the rest deleted by the
// server once the user confirms.
#pragma once
#include "login/LoginRecords.h"
#include "ui/UIFrameWnd.h"
#include <vector>

class CMode;
class UICheckBox;

class UISelectCharIntegrationWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 18;
    static constexpr int kMostKept = 9;

    UISelectCharIntegrationWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetMode(CMode* mode) { m_mode = mode; }
    // The character under a window point, or null.
    const CHARACTER_INFO* HitTestChar(int x, int y) const;

    int m_offered = 0;  // the characters offered, at most kSlots
    int m_columns = 6;
    int m_checkedCount = 0;
    int m_keepFlags[kSlots] = {};  // 1: the slot shows no character
    std::vector<UICheckBox*> m_checkBoxes;

private:
    const CHARACTER_INFO* Record(int slot) const;
    void Confirm();
    void OnCheck(UICheckBox* box, int state);

    CMode* m_mode = nullptr;
};
