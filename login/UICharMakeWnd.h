// The character make window: the name, six paired stats around a hexagon,
// the hair style and colour, and the request that hands the new record to
// the login mode.
#pragma once
#include "login/CharPreview.h"
#include "login/LoginRecords.h"
#include "ui/UIFrameWnd.h"

class CMode;
class UIBitmapEditBox;
class UILabel;

class UICharMakeWnd : public UIFrameWnd {
public:
    UICharMakeWnd() = default;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The mode asked (the current mode unless set before the window is made).
    void SetMode(CMode* mode) { m_mode = mode; }

    static constexpr int kStrId = 143;  // 143..148: Str, Agi, Vit, Int, Dex, Luk
    static constexpr int kNextHairId = 164;
    static constexpr int kPrevHairId = 165;
    static constexpr int kHairColourId = 217;

    CHARACTER_INFO m_record = {};
    CharSlotPreview m_preview;  // the novice body with the chosen hair
    UIBitmapEditBox* m_nameEdit = nullptr;
    UILabel* m_statLabels[6] = {};
    int m_action = 0;  // the preview's pose, turning through eight
    int m_calls = 0;

private:
    void StatArrow(int stat);
    void StepHair(int delta);
    void RebuildHair();
    void Ok();
    void StoreInMode(const char* name);
    void UpdateStatLabels();
    std::intptr_t ToMode(int message, std::intptr_t a = 0) const;

    CMode* m_mode = nullptr;
};
