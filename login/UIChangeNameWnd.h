// The character rename window: the new name is checked as a new character's
// name and sent as a rename request; the answers go to the character select.
#pragma once
#include "login/LoginRecords.h"
#include "ui/UIFrameWnd.h"

class UIBitmapEditBox;

class UIChangeNameWnd : public UIFrameWnd {
public:
    UIChangeNameWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The rename check and request of OK.
    void Confirm();

    UIBitmapEditBox* m_nameEdit = nullptr;
    const CHARACTER_INFO* m_charRecord = nullptr;
    CHARACTER_INFO m_renameCopy = {};
};
