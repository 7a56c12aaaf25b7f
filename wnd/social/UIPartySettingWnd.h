// The party settings window: the party's experience, item-pickup and
// item-share options. Made while in a party (party layout, 245 high) it shows
// and, for the leader, changes all three; made before a party exists (forming
// layout, 180 high) it picks the two item options the new party starts with.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIRadioButton;

class UIPartySettingWnd : public UIRecordFrameWnd {
public:
    enum { kRadioId = 153, kPartyHeight = 245, kFormingHeight = 180 };

    UIPartySettingWnd() = default;
    ~UIPartySettingWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Per group (experience, pickup, share): the two radios and the chosen option.
    UIRadioButton* m_expRadios[2] = {};
    int m_expOption = 0;
    UIRadioButton* m_pickupRadios[2] = {};
    int m_pickupOption = 0;
    UIRadioButton* m_shareRadios[2] = {};
    int m_shareOption = 0;
    int m_layoutOffset = 5;

private:
    bool IsPartyLayout() const { return m_layoutOffset == 70; }
    void Select(UIRadioButton* const radios[2], int option);
    void Refresh();
    void PressOk();
    void ChooseRadio(UIWindow* sender);
};
