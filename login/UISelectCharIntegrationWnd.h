// The choice of characters to keep after two servers were merged: a check
// box per offered character, at most nine ticked, the rest deleted by the
// server once the user confirms.
#pragma once
#include "login/CharPreview.h"
#include "login/LoginRecords.h"
#include "ui/UIFrameWnd.h"
#include "ui/controls/UIBalloonText.h"
#include <string>
#include <vector>

class CMode;
class UICheckBox;

// The hover panel: label and value lines in pairs, the value beside its label.
class UICharDetailPanel : public UIBalloonText {
public:
    void OnDraw() override;
    std::vector<std::string> m_lines;
};

class UISelectCharIntegrationWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 18;
    static constexpr int kMostKept = 9;

    UISelectCharIntegrationWnd() = default;
    ~UISelectCharIntegrationWnd() override;
    void OnCreate(int w, int h) override;
    void OnMouseMove(int x, int y) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetMode(CMode* mode) { m_mode = mode; }
    // The character under a window point, or null.
    const CHARACTER_INFO* HitTestChar(int x, int y) const;
    // The panel shows the character under the point in the colour, or goes.
    void UpdateDetailPanel(int x, int y, std::uint32_t colour);

    int m_offered = 0;  // the characters offered, at most kSlots
    int m_columns = 6;
    int m_checkedCount = 0;
    int m_keepFlags[kSlots] = {};  // 1: the slot shows no character
    std::vector<UICheckBox*> m_checkBoxes;
    CharSlotPreview m_previews[kSlots];
    std::int16_t m_upperHeadgear[kSlots] = {};
    std::uint32_t m_createTime = 0;
    HairShift m_keptHairShift;  // across the slots' previews
    UICharDetailPanel* m_detailPanel = nullptr;

private:
    CHARACTER_INFO* Record(int slot) const;
    void Confirm();
    void OnCheck(UICheckBox* box, int state);

    CMode* m_mode = nullptr;
};
