/*
 * Shows one quest by joining two sources: fixed texts from the quest display table and live counts
 * and time from g_session.m_questList. kShowInfo starts it through ShowQuest, which fills the
 * lists, the target names and the label; UM_REFRESHITEM later renews only the numbers through
 * Refresh. Both copy the numbers with TakeCounts, and OnDraw reads those copies. The drop-down
 * made by OpenTargetList answers with a row number, which becomes m_selectedTarget and so picks
 * the count that is drawn.
 */
#include "wnd/char/UIQuestDetailWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/config/MsgStringTable.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "session/SessionRecords.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/char/CharWndSupport.h"

using charwnd::BasicPicture;

namespace {

// Indexes into the texts of a quest display entry, as used by DisplayText.
enum : int { kTitle = 0, kPicture = 2, kDescription = 3, kSummary = 4 };
constexpr int kLineBytes = 50, kFontSize = 12, kMaxListHeight = 48, kListWidth = 140;
constexpr std::uint32_t kGrey = 0x969696, kBlack = 0x000000;

// The result points into the session's list, so it is for immediate use and must not be kept once
// the list can change. Null means the user has no quest with that id.
const QuestInfo* FindQuest(int questId) {
    for (const QuestInfo& quest : g_session.m_questList)
        if (quest.questId == questId) return &quest;
    return nullptr;
}

// A missing text becomes an empty string, so callers can test the first character or pass the
// result on without a null check.
const char* DisplayText(int questId, int field) {
    const char* text = GetQuestDisplayEntry(questId).texts[field];
    return text ? text : "";
}

UITextListBox* AddTextList(UIWindow* parent, int x, int y, int w, int h) {
    auto* list = new UITextListBox;
    list->Create(x, y, w, h, 0);
    list->m_backColor[0] = list->m_backColor[1] = list->m_backColor[2] = 250;
    parent->AddChild(list);
    return list;
}

void FillList(UITextListBox* list, const char* text) {
    // The old lines are cleared first so that the new quest's text does not follow the previous
    // one's.
    list->ClearItems();
    list->SendMsg(nullptr, UM_SETTEXT, reinterpret_cast<std::intptr_t>(text), kLineBytes, 0, 0);
    list->Invalidate();
}

}  // namespace

void UIQuestDetailWnd::OnCreate(int w, int) {
    m_descriptionList = AddTextList(this, 21, 131, 307, 122);
    m_summaryList = AddTextList(this, 21, 281, 307, 42);
    const std::string close = BasicPicture("que_close");
    auto* closeButton = MakeBitmapButton(this, close + "_off.bmp", close + "_on.bmp", close + "_on.bmp", w - 16, 3,
                                         ID_CLOSE, nullptr, 1, 1);
    closeButton->SetToolTip("ESC");
    MakeBitmapButton(this, BasicPicture("que_btn_a.bmp"), BasicPicture("que_btn_b.bmp"), BasicPicture("que_btn_c.bmp"),
                     164, 340, kTargetCommand, nullptr, 1, 1);
    m_targetLabel = new UILabel;
    m_targetLabel->Create(100, 14);
    m_targetLabel->Move(40, 343);
    m_targetLabel->m_hasBackColor = 1;
    m_targetLabel->m_backColor[0] = m_targetLabel->m_backColor[1] = m_targetLabel->m_backColor[2] = 242;
    AddChild(m_targetLabel);
    // front() needs at least one name. The member starts with a single blank entry for this,
    // whereas ShowQuest can leave the vector empty.
    m_targetLabel->SetText(m_targetNames.front().c_str(), 0);
}

void UIQuestDetailWnd::TakeCounts(const QuestInfo& quest) {
    m_year = static_cast<std::int16_t>(quest.year);
    m_month = static_cast<std::int16_t>(quest.month);
    m_day = static_cast<std::int16_t>(quest.day);
    m_hour = static_cast<std::int16_t>(quest.hour);
    m_minute = static_cast<std::int16_t>(quest.minute);
    // The count is capped at the size of the arrays: a record with 5 targets is taken as 3.
    // Entries past the count keep their old values, so readers must check m_targetCount first, as
    // CountText does.
    m_targetCount = std::min<std::uint8_t>(quest.huntCount, kMaxTargets);
    for (int i = 0; i < m_targetCount; ++i) {
        m_targetMonsterIds[i] = quest.huntMonsterIds[i];
        m_huntCounts[i] = static_cast<std::int16_t>(quest.huntCounts[i]);
    }
}

// The display texts do not depend on the user's list, so they are filled even when the quest is
// not found there. The names are rebuilt from nothing, one for each counted target, which keeps
// their indexes equal to those of m_huntCounts.
void UIQuestDetailWnd::ShowQuest(int questId) {
    m_questId = questId;
    FillList(m_descriptionList, DisplayText(questId, kDescription));
    FillList(m_summaryList, DisplayText(questId, kSummary));
    m_targetNames.clear();
    const QuestInfo* quest = FindQuest(questId);
    if (!quest) {
        Invalidate();
        return;
    }
    TakeCounts(*quest);
    if (m_targetCount == 0) m_targetLabel->SetText("", 0);
    for (int i = 0; i < m_targetCount; ++i) {
        const char* name = quest->huntEntries[i].monsterName;
        // The length is bounded by the field, so a name without a terminating null is not read
        // past its end.
        m_targetNames.emplace_back(name, ::strnlen(name, sizeof quest->huntEntries[i].monsterName));
    }
    // The chosen target stays chosen while the quest has it; the label names
    // the target whose count is shown.
    if (m_targetCount > 0) {
        // The check must come before the index is used: with target 2 chosen and a new quest of
        // two targets, the choice falls back to 0.
        if (m_selectedTarget >= m_targetCount) m_selectedTarget = 0;
        m_targetLabel->SetText(m_targetNames[m_selectedTarget].c_str(), 0);
    }
    Invalidate();
}

void UIQuestDetailWnd::Refresh() {
    // A quest that has left the list keeps its last numbers on show. The names and the choice are
    // not touched here.
    if (const QuestInfo* quest = FindQuest(m_questId)) TakeCounts(*quest);
    Invalidate();
}

void UIQuestDetailWnd::OpenTargetList() {
    // An open drop-down is removed first, so its rows and its owner cannot carry over to this
    // list.
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    for (const std::string& name : m_targetNames)
        list->SendMsg(this, UM_ADDITEM, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0);
    list->SendMsg(this, UM_SETCURSEL, 0, 0, 0);
    const int rows = static_cast<int>(std::min<std::size_t>(m_targetNames.size(), kMaxTargets));
    // Height follows the number of names at 16 pixels a row: two names give 32, and three give 48,
    // which is also the limit.
    list->Resize(kListWidth, std::min(kTargetRow * rows, kMaxListHeight));
    // The list is given this window's id, and its choice is handled under UM_COMBOBOX_SELECTED in
    // SendMsg.
    list->SendMsg(this, UM_SETPARENTID, WID_QUESTDETAIL, 0, 0);
    int x = 20, y = 340;
    GetGlobalCoor(&x, &y);
    list->Move(x + 1, y);
}

std::string UIQuestDetailWnd::CountText() const {
    // The choice can lie past the end after Refresh has taken a smaller count, so it is tested
    // again here before indexing.
    if (m_targetCount == 0 || m_selectedTarget >= m_targetCount) return std::string();
    return std::to_string(m_huntCounts[m_selectedTarget]);
}

std::string UIQuestDetailWnd::TimeText() const {
    // Text is left out only when neither part is positive, so 0:05 is still written. The fields
    // are padded with blanks, not zeros: month 3, day 7, 9 hours and 5 minutes give "3/7  9: 5".
    if (m_hour <= 0 && m_minute <= 0) return std::string();
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d %2d:%2d", m_month, m_day, m_hour, m_minute);
    return text;
}

void UIQuestDetailWnd::OnDraw() {
    DrawBitmapByName(0, 0, BasicPicture("quest_window.bmp").c_str(), false);
    const char* picture = DisplayText(m_questId, kPicture);
    if (*picture) {
        char path[CSession::kPathSize];
        MakeItemIconPath(picture, path);
        // The file is looked for under its skin path first, and a picture that does not exist is
        // passed over.
        if (CResMgr::GetInstance()->Exists(ResolveSkinPath(path).c_str())) DrawBitmapByName(20, 20, path, true);
    }
    const char* title = DisplayText(m_questId, kTitle);
    // Each text is drawn in grey one pixel right and down, then in black on top, which gives it a
    // shadow.
    TextOut(121, 61, title, 0, 0, kFontSize, kGrey);
    TextOut(120, 60, title, 0, 0, kFontSize, kBlack);
    const std::string count = CountText();
    if (!count.empty()) {
        TextOut(231, 345, count.c_str(), 0, 0, kFontSize, kGrey);
        TextOut(230, 344, count.c_str(), 0, 0, kFontSize, kBlack);
    }
    const std::string time = TimeText();
    if (!time.empty()) {
        TextOut(265, 345, time.c_str(), 0, 0, kFontSize, kGrey);
        TextOut(264, 344, time.c_str(), 0, 0, kFontSize, kBlack);
    }
}

std::intptr_t UIQuestDetailWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_QUESTDETAIL);
        if (a == kTargetCommand) OpenTargetList();
        return 0;
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_COMBOBOX_SELECTED:
        // The row is checked against the names because it indexes them next. ShowQuest stores at
        // most three names, so the cast to one byte below loses nothing.
        if (a < 0 || a >= static_cast<std::intptr_t>(m_targetNames.size())) return 0;
        m_targetLabel->SetText(m_targetNames[static_cast<std::size_t>(a)].c_str(), 0);
        m_selectedTarget = static_cast<std::uint8_t>(a);
        Invalidate();
        return 0;
    case kShowInfo: ShowQuest(static_cast<int>(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
