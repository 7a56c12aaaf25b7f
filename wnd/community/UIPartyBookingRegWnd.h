// The party-booking register window: level, region and map, and one to six
// wanted jobs ticked in boxes grouped by job group; OK queues the register
// request itself. The zone's yes opens the recruit window with this window's
// wanted jobs and closes it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/UIRecordFrameWnd.h"
#include "wnd/community/PartyBookingShared.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBox;
class UIEditBox;

// The body of the register request.
struct PartyBookingRegRecord {
    std::int16_t level = 0;
    std::int16_t mapWord = 0;
    std::int16_t jobs[6] = {-1, -1, -1, -1, -1, -1};
};

class UIPartyBookingRegWnd : public UIRecordFrameWnd {
public:
    UIPartyBookingRegWnd() = default;
    ~UIPartyBookingRegWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // Shows and enables the boxes of one group (index 0-7), hiding the others; ticks stay.
    void ShowJobGroup(int group);

    UIEditBox* m_levelEdit = nullptr;
    UIComboBox* m_regionCombo = nullptr;
    UIComboBox* m_mapCombo = nullptr;
    UIComboBox* m_jobGroupCombo = nullptr;
    std::map<std::int16_t, UICheckBox*> m_jobChecks[booking::kGroupCount];
    std::vector<std::string> m_regionNames;
    std::map<int, booking::MapList> m_regionMaps;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    int m_shownGroup = -1;
    std::int16_t m_regionSel = 0;
    std::int16_t m_mapSel = 0;
    int m_savedHeight = 0;
    std::uint8_t m_isMinimized = 0;
    PartyBookingRegRecord m_regRecord;

private:
    void Register();
    void FillMaps(int region);
};
