/*
 * Searches party advertisements by level, map and job and lists the results, five rows at a time.
 * The combo boxes report their choices through SendMsg into the selection members, which MapWord
 * and JobWord pack into the words that Search sends and MatchesFilter compares. The rows belong to
 * the session's booking list, not to this window. Drawing, hit testing and Talk share one index
 * into that list, counted from its start and not from the first visible row. m_firstRow links the
 * two and is brought into range by UpdateScrollBar.
 */
#include "wnd/community/UIPartyBookingListWnd.h"

#include <algorithm>
#include <iterator>

#include "app/config/MsgStringTable.h"
#include "login/LoginButtons.h"
#include "session/GameLink.h"
#include "session/PartyBooking.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextButton.h"

namespace {

// A search for level 50 covers 50 to 65, the level plus kLevelSpan. kMaxLevel bounds the level
// entered and the upper end shown in the title.
constexpr int kMaxLevel = 150, kLevelSpan = 15, kShownRows = 5;
// The invisible label that cuts leaders' names to the row's name column.
constexpr int kNameLabelW = 139, kNameLabelH = 40, kNameFontSize = 12;
constexpr int kAlarmText = 1753, kAlarmKind = 14;
constexpr std::uint32_t kAlarmColour = 0xFFFF00;
constexpr int kWhisperRequest = 14, kChatLineRequest = 1;

// Window messages carry pointers as integers, so the pointed-to text must stay alive until the
// call returns.
std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

UILabel* AddLabel(UIWindow* parent, int x, int y, int w, int h, const char* text) {
    auto* label = new UILabel;
    label->Create(w, h);
    label->Move(x, y);
    label->SetText(text, 0);
    parent->AddChild(label);
    return label;
}

// The list lives in the session, so its rows and the alarm setting outlast this window.
CPartyBookingList& Ads() { return g_session.m_partyBookingList; }

}  // namespace

void UIPartyBookingListWnd::OnCreate(int w, int h) {
    m_titleLabel = AddLabel(this, 16, 2, w - 32, 15, GetMsgString(1689));
    m_nameLabel = AddLabel(this, 0, 0, kNameLabelW, kNameLabelH, "");
    m_nameLabel->SetFont(0, kNameFontSize);
    m_nameLabel->SetShow(0);
    MakeCloseButton("");
    MakeMiniButton("");
    AddLabel(this, 10, 23, 40, 15, "LEVEL");
    AddLabel(this, 10, 45, 40, 15, "MAP");
    AddLabel(this, 10, 70, 40, 15, "JOB");
    // Each pair is a message number and the x position of that column heading.
    const int heads[4][2] = {{1697, 33}, {407, 106}, {408, 220}, {1698, 365}};
    for (const auto& head : heads) AddLabel(this, head[1], 104, 50, 20, GetMsgString(head[0]));
    AddLabel(this, 100, h - 20, 40, 15, "Talk");
    m_levelEdit = new UIEditBox;
    m_levelEdit->Create(40, 16);
    m_levelEdit->Move(50, 20);
    m_levelEdit->m_maxLength = 5;
    m_levelEdit->SetBackColor(232, 232, 232);
    m_levelEdit->SetFrameColor(100, 100, 100);
    m_levelEdit->m_noFrame = 0;
    AddChild(m_levelEdit);
    m_alarmCheck = new UICheckBox;
    m_alarmCheck->SetBitmapsAndCaption("유저인터페이스\\checkbox_1.bmp", "유저인터페이스\\checkbox_0.bmp",
                                       GetMsgString(1694));
    m_alarmCheck->Create(100, 12);
    m_alarmCheck->Move(430, 43);
    // Restores the setting that the close command stored in the session.
    m_alarmCheck->m_state = Ads().m_alarmOn ? 1 : 0;
    AddChild(m_alarmCheck);
    m_findButton = AddLoginButton(this, "btn_find", 480, 37, kFind);
    m_closeButton = AddLoginButton(this, "btn_ok", w - 45, h - 24, ID_CLOSE);
    m_talkButton = AddPlainLoginButton(this, "basic_interface\\direct_chat", 70, h - 24, kTalk);
    m_recruitButton = new UITextButton;
    m_recruitButton->Setup(GetMsgString(1763), 0x000000, 0, 12, false);
    m_recruitButton->m_hotTextColor = 0xEFB700;
    m_recruitButton->SetToolTip(GetMsgString(1764));
    m_recruitButton->Move(10, h - 22);
    // A click on this text button arrives as kLeftClick with this id, not as UM_COMMAND.
    m_recruitButton->m_id = kRecruit;
    AddChild(m_recruitButton);
    m_helpButton = AddLoginButton(this, "battle_field\\btn_help", w - 110, h - 24, kHelp);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(515, kRowTop, 1, 200);
    AddChild(m_scrollBar);
    // The combo boxes last: an open list is drawn over the controls below it.
    m_jobGroupCombo = booking::AddCombo(this, 50, 68, 150);
    m_jobCombo = booking::AddCombo(this, 220, 68, 200);
    m_regionCombo = booking::AddCombo(this, 50, 43, 150);
    m_mapCombo = booking::AddCombo(this, 220, 43, 200);
    m_firstRow = 0;
    m_curItem = -1;
    m_columns = 1;
    m_visibleRows = kShownRows;
    m_isScrollShown = 0;

    // Regions are numbered from 1 in m_regionMaps while combo indexes start at 0, so item 0 goes
    // with region 1.
    booking::LoadRegionMaps(1, &m_regionNames, &m_regionMaps);
    for (const std::string& name : m_regionNames) m_regionCombo->AddItem(name.c_str(), 0);
    m_regionCombo->SelectItem(0);
    FillMapList(1);

    // Group 0 is the choice that sets no job filter, and its job list holds the same single text.
    // The real groups run from 1 to kGroupCount, and their job names are consecutive messages from
    // firstText.
    m_jobGroupCombo->AddItem(GetMsgString(1766), 0);
    m_jobLists[0] = {GetMsgString(1766)};
    for (int g = 1; g <= booking::kGroupCount; ++g) {
        const booking::JobGroup& group = booking::Group(g);
        m_jobGroupCombo->AddItem(GetMsgString(group.nameText), 0);
        m_jobLists[g].clear();
        for (int k = 0; k < group.count; ++k) m_jobLists[g].emplace_back(GetMsgString(group.firstText + k));
    }
    m_jobGroupCombo->SelectItem(0);
    m_jobGroupSel = -1;  // the first choice always fills the job list
    SelectJobGroup(0);
    UpdateScrollBar();
}

void UIPartyBookingListWnd::FillMapList(int region) {
    m_mapCombo->ResetContent();
    const auto maps = m_regionMaps.find(region);
    if (maps == m_regionMaps.end()) return;
    for (const auto& map : maps->second) m_mapCombo->AddItem(map.first.c_str(), 0);
    m_mapCombo->SelectItem(0);
    // Reset together with the list, or MapWord would combine the new region with an index from the
    // old one.
    m_mapSel = 0;
    Invalidate();
}

// The range check protects the index into m_jobLists. Choosing the current group again returns
// early and so keeps the chosen job, except for group 0, which is filled again. m_jobSel counts
// from 1, so the first job is selected here.
void UIPartyBookingListWnd::SelectJobGroup(int group) {
    if (group < 0 || group > booking::kGroupCount) return;
    if (group == m_jobGroupSel && group != 0) return;
    m_jobCombo->ResetContent();
    for (const std::string& text : m_jobLists[group]) m_jobCombo->AddItem(text.c_str(), 0);
    m_jobCombo->SelectItem(0);
    m_jobGroupSel = group;
    m_jobSel = 1;
    Invalidate();
}

int UIPartyBookingListWnd::Level() { return booking::LeadingNumber(m_levelEdit->GetText()); }

// The region goes in the high byte and the map index in the low byte: region 2 with map 3 gives 2
// * 256 + 3 = 515. Region 0 gives 0 whatever the map, meaning no map filter.
std::int16_t UIPartyBookingListWnd::MapWord() const {
    return static_cast<std::int16_t>(m_regionSel == 0 ? 0 : (m_regionSel << 8) | (m_mapSel & 0xFF));
}

// Jobs of a group have consecutive numbers from its base. The third item of the job box has index
// 2, so m_jobSel is 3 and the result is base + 2. Without a group the word is -1.
std::int16_t UIPartyBookingListWnd::JobWord() const {
    if (m_jobGroupSel <= 0) return -1;
    return static_cast<std::int16_t>(booking::Group(m_jobGroupSel).base + m_jobSel - 1);
}

// Tests one ad against the controls as they stand now, which may differ from the last search sent.
// A level of 0, region 0 or group 0 switches that test off. The job test passes when any of the
// ad's wanted slots holds the selected job.
bool UIPartyBookingListWnd::MatchesFilter(const PartyBookingAd& ad) {
    const int level = Level();
    if (level > 0 && (ad.level < level || ad.level > level + kLevelSpan)) return false;
    if (m_regionSel > 0 && static_cast<std::int16_t>(ad.place) != MapWord()) return false;
    if (m_jobGroupSel > 0) {
        const std::int16_t job = JobWord();
        return std::find(std::begin(ad.wanted), std::end(ad.wanted), job) != std::end(ad.wanted);
    }
    return true;
}

// Reads the check box itself, so a new mark takes effect at once, before closing stores it in the
// session.
void UIPartyBookingListWnd::NotifyNewEntry() {
    if (!m_alarmCheck || m_alarmCheck->m_state == 0) return;
    PlayListenerWave("party_alarm.wav");
    windowMgr.SendMsg(kChatLineRequest, Arg(GetMsgString(kAlarmText)), kAlarmColour, kAlarmKind, 0);
}

// Lets the hidden label do the cutting with its own width and font, then reads back the shortened
// text. The label must exist, so OnCreate has to come first.
std::string UIPartyBookingListWnd::CutName(const std::string& name) {
    m_nameLabel->SetTextEllipsis(name.c_str());
    return m_nameLabel->m_shownText;
}

void UIPartyBookingListWnd::UpdateScrollBar() {
    const int count = static_cast<int>(Ads().m_shownAds.size());
    // Rounds up so that a partly filled row counts: 5 ads in 2 columns make 3 rows. In one column,
    // 12 ads make 12 rows and, with 5 visible, a highest first row of 7.
    const int rows = (count + m_columns - 1) / m_columns;
    const int maximum = rows - m_visibleRows;
    if (maximum > 0) {
        m_isScrollShown = 1;
        m_scrollBar->SetRange(maximum, m_visibleRows, rows);
        m_firstRow = std::min(std::max(m_firstRow, 0), maximum);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_isScrollShown = 0;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, rows);
    }
    m_scrollBar->Invalidate();
}

// Gives a position in the whole list: with m_firstRow at 2 and one column, a point in the second
// visible row gives 3. Points outside the list area or below the last ad give -1.
int UIPartyBookingListWnd::HitTest(int x, int y) const {
    if (x < 20 || x > m_w - 20 || y < kRowTop || y > m_h - 30) return -1;
    const int position = m_firstRow * m_columns + (y - kRowTop) / kRowHeight;
    return position < static_cast<int>(Ads().m_shownAds.size()) ? position : -1;
}

void UIPartyBookingListWnd::OnDraw() {
    DrawTitleBar(true, nullptr);
    if (m_isMinimized) return;
    DrawBox(0, 17, m_w, m_h - 38, GetColorChipValue(2, 2));
    const auto& ads = Ads().m_shownAds;
    if (!ads.empty()) {
        auto it = ads.begin();
        // The list may have shrunk since m_firstRow was last brought into range, which happens
        // only at the end of this method. Advancing an iterator past the end would be undefined,
        // hence the limit.
        const int skip = std::min(m_firstRow * m_columns, static_cast<int>(ads.size()));
        std::advance(it, skip);
        int position = skip;
        for (int row = 0; row < kShownRows && it != ads.end(); ++row, ++it, ++position) {
            const int y = 125 + kRowHeight * row;
            const PartyBookingRow& ad = it->second;
            const auto following = std::distance(it, ads.end()) - 1;
            const bool last = ad.isMoreRow ? following == 1 : following == 0;
            DrawBox(20, y - 1, 510, 40, 0xCECECE);
            DrawBox(21, y, 508, last ? 38 : 39, 0xFFFFFF);
            if (ad.isMoreRow) {
                DrawBitmapByName(22, y + 1, "유저인터페이스\\basic_interface\\more_info.bmp", false);
                // Leaves out the highlight and the text columns; the loop header still moves on to
                // the next row.
                continue;
            }
            // Painted after the white row and before the text, which would otherwise be covered.
            if (position == m_curItem) DrawBox(20, y - 1, 510, 40, 0xEF9C73);
            TextOut(22, y + 2, ad.postTime.c_str(), 0, 0, 12, 0);
            TextOut(76, y + 2, ad.shownLeader.c_str(), 0, 0, 12, 0);
            TextOut(215, y + 2, ad.levelRange.c_str(), 0, 0, 12, 0);
            TextOut(280, y + 2, ad.place.c_str(), 0, 0, 12, 0);
            TextOut(22, y + 22, ad.wantedJobs.c_str(), 0, 0, 12, 0);
        }
    }
    UpdateScrollBar();
    DrawButtonBar(2, 1);
}

void UIPartyBookingListWnd::OnLBtnDown(int x, int y) {
    if (y < kRowTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int hit = HitTest(x, y);
    // A miss gives -1, so a click on empty space clears the selection.
    if (hit != m_curItem) {
        m_curItem = hit;
        Invalidate();
    }
}

void UIPartyBookingListWnd::OnLBtnDblClk(int x, int y) {
    if (y < kRowTop) return;
    // Selects the line under the pointer first, because Talk works on m_curItem. On a miss that is
    // -1 and Talk does nothing.
    OnLBtnDown(x, y);
    SendMsg(this, UM_COMMAND, kTalk, 0, 0);
}

void UIPartyBookingListWnd::OnWheel(int delta) {
    if (!m_isScrollShown) return;
    // With 5 visible rows this is 3. Taking at most one row less than the view keeps a row in
    // sight across the step.
    const int step = std::min(m_visibleRows - 1, 3);
    Scroll(delta < 0 ? step : -step);
}

// Returns the rows really moved, after UpdateScrollBar has limited the position. From row 6 with a
// maximum of 7, a request for 3 moves to 7 and returns 1.
int UIPartyBookingListWnd::Scroll(int rows) {
    const int before = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow == before) return 0;
    UpdateScrollBar();
    Invalidate();
    return m_firstRow - before;
}

// Handles both a new search and the step to the next page. Input that fails the digit or level
// check ends with a message box before anything is cleared or sent.
void UIPartyBookingListWnd::Search(int command) {
    const std::string text = m_levelEdit->GetText();
    if (!booking::AllDigits(text)) return booking::OkBox(GetMsgString(1770));
    const int level = booking::LeadingNumber(text);
    if (level > kMaxLevel) return booking::OkBox(GetMsgString(1771));
    const std::int16_t mapWord = MapWord(), jobWord = JobWord();
    std::int32_t resume = 0;
    if (command == kFind) {
        // Repeating the last search sends nothing and keeps the present rows.
        if (level == m_lastLevel && mapWord == m_lastMap && jobWord == m_lastJob) return;
        Ads().Clear();
    } else {
        // When no more results are to be requested, the booking list turns the page itself and no
        // request is sent.
        if (!Ads().m_moreResults) {
            Ads().MoveNextPage();
            return;
        }
        // The request continues from the last ad received, whereas a new search passes 0.
        resume = Ads().m_lastAdId;
    }
    booking::Send(booking::SearchRequest(static_cast<std::int16_t>(level), mapWord, jobWord, resume));
    m_lastLevel = static_cast<std::int16_t>(level);
    m_lastMap = mapWord;
    m_lastJob = jobWord;
    std::string title = GetMsgString(1765);
    // Level 140 is shown as 140 ~ 150, since 155 exceeds kMaxLevel.
    if (level > 0)
        title += " Level: " + std::to_string(level) + " ~ " + std::to_string(std::min(level + kLevelSpan, kMaxLevel));
    if (m_regionSel != 0) title += " Map: " + m_regionCombo->GetText() + " " + m_mapCombo->GetText();
    if (m_jobGroupSel != 0) title += " Job: " + m_jobCombo->GetText();
    m_titleLabel->SetTextEllipsis(title.c_str());
    Ads().SetSearchConditions(level, mapWord, jobWord);
    Invalidate();
}

void UIPartyBookingListWnd::Talk() {
    const auto& ads = Ads().m_shownAds;
    const int first = m_firstRow * m_columns;
    // Also covers no selection, as -1 is below any first position, and a line scrolled off above
    // the view.
    if (m_curItem < first || m_curItem >= static_cast<int>(ads.size())) return;
    auto it = ads.begin();
    std::advance(it, m_curItem);
    if (it->second.isMoreRow) {
        // Copied before the search, which may change the list and leave the iterator invalid; the
        // row is then removed by key.
        const int key = it->first;
        SendMsg(this, UM_COMMAND, kNextPage, 0, 0);
        Ads().RemoveShown(key);
        Invalidate();
        return;
    }
    const std::string name = it->second.leader;
    // The user's own ad starts no whisper.
    if (name != g_session.GetPlayerName()) windowMgr.SendMsg(kWhisperRequest, Arg(name.c_str()), 0, 0, 0);
}

void UIPartyBookingListWnd::ToggleMinimized() {
    if (m_isMinimized) {
        Resize(m_w, m_savedHeight);
        m_isMinimized = 0;
    } else {
        // The full height must be saved before shrinking to the 17 pixels of the title bar, or it
        // could not be restored.
        m_savedHeight = m_h;
        Resize(m_w, 17);
        m_isMinimized = 1;
    }
    Invalidate();
}

std::intptr_t UIPartyBookingListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                             std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case ID_CLOSE:
            // Stored before the window goes, so that the next OnCreate can restore it.
            Ads().m_alarmOn = m_alarmCheck && m_alarmCheck->m_state ? 1 : 0;
            windowMgr.DeleteWindow(WID_PARTYBOOKINGLIST);
            break;
        case ID_MINI: ToggleMinimized(); break;
        case kHelp: windowMgr.MakeWindow(WID_PARTYBOOKINGHELP); break;
        case kFind:
        case kNextPage: Search(static_cast<int>(a)); break;
        case kTalk: Talk(); break;
        default: break;
        }
        return 0;
    case UM_SCROLLROWS: return Scroll(static_cast<int>(a));
    // A page is one row less than the view, 4 of 5, so one row stays visible as a reference.
    case UM_SCROLLPAGEUP: return Scroll(-(m_visibleRows - 1));
    case UM_SCROLLPAGEDOWN: return Scroll(m_visibleRows - 1);
    case UM_COMBOBOX_SELECTED:
        if (sender == m_regionCombo) {
            // The map lists are keyed from 1, but m_regionSel keeps the plain index because
            // MapWord needs 0 for no filter.
            FillMapList(static_cast<int>(a) + 1);
            m_regionSel = static_cast<int>(a);
        } else if (sender == m_mapCombo) {
            m_mapSel = static_cast<int>(a);
        } else if (sender == m_jobGroupCombo) {
            SelectJobGroup(static_cast<int>(a));
        } else if (sender == m_jobCombo) {
            m_jobSel = static_cast<int>(a) + 1;
        }
        return 0;
    case UITextButton::kLeftClick:
        // Works as a toggle: the registration window is made only if there was none to delete.
        if (a == kRecruit && !windowMgr.DeleteWindow(WID_PARTYBOOKINGREG)) windowMgr.MakeWindow(WID_PARTYBOOKINGREG);
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
