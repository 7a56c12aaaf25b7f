// The party-booking search window: level, region and map, and job
// conditions; the search request it queues itself, ten results at a time;
// the session's found advertisements as rows with paging, a whisper to the
// advertiser, the new-advertisement alarm and the register and help windows.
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
class UILabel;
class UIScrollBar;
class UITextButton;
struct PartyBookingAd;

class UIPartyBookingListWnd : public UIRecordFrameWnd {
public:
    enum : int { kFind = 303, kNextPage = 318, kTalk = 319, kRecruit = 316, kHelp = 281 };
    static constexpr int kRowTop = 120, kRowHeight = 40;

    UIPartyBookingListWnd() = default;
    ~UIPartyBookingListWnd() override = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // Whether an advertisement passes the current level, map and job choices.
    bool MatchesFilter(const PartyBookingAd& ad);
    // With the alarm on: the alarm sound and chat line.
    void NotifyNewEntry();
    void FillMapList(int region);
    void SelectJobGroup(int group);
    void UpdateScrollBar();
    // The advertiser's name cut with "..." to the name column by m_nameLabel.
    std::string CutName(const std::string& name);
    // The conditions of the boxes: level (leading digits), map word, job word.
    int Level();
    std::int16_t MapWord() const;
    std::int16_t JobWord() const;
    // List position of the row at a point, -1 for none.
    int HitTest(int x, int y) const;

    UILabel* m_titleLabel = nullptr;
    UILabel* m_nameLabel = nullptr;  // hidden: measures and cuts names only
    UIEditBox* m_levelEdit = nullptr;
    UIComboBox* m_regionCombo = nullptr;
    UIComboBox* m_mapCombo = nullptr;
    UIComboBox* m_jobGroupCombo = nullptr;
    UIComboBox* m_jobCombo = nullptr;
    UICheckBox* m_alarmCheck = nullptr;
    UIBitmapButton* m_findButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_talkButton = nullptr;
    UITextButton* m_recruitButton = nullptr;
    UIBitmapButton* m_helpButton = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    std::vector<std::string> m_regionNames;
    std::map<int, booking::MapList> m_regionMaps;
    std::vector<std::string> m_jobLists[booking::kGroupCount + 1];
    int m_regionSel = 0;
    int m_mapSel = 0;
    int m_jobGroupSel = 0;
    int m_jobSel = 1;
    int m_firstRow = 0;
    int m_curItem = -1;
    int m_columns = 1;
    int m_visibleRows = 5;
    int m_isScrollShown = 0;
    int m_savedHeight = 0;
    std::uint8_t m_isMinimized = 0;
    std::int16_t m_lastLevel = -5, m_lastMap = -5, m_lastJob = -5;

private:
    void Search(int command);
    void Talk();
    void ToggleMinimized();
    int Scroll(int rows);
};
