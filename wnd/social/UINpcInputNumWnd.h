// The number an NPC script asks for: one edit box, OK answers the NPC.
#pragma once
#include <cstdint>

#include "ui/UIFrameWnd.h"

class UIEditBox;

class UINpcInputNumWnd : public UIFrameWnd {
public:
    UINpcInputNumWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // UM_COMMAND (ID_OK) confirms, UM_SETNAID keeps the NPC id.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIEditBox* m_edit = nullptr;
    int m_npcId = -1;

protected:
    // The edit box of a window w wide, with its OK button.
    void MakeControls(int w, int h, int maxLength);

private:
    void Confirm();
};
