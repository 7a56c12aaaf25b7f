/*
 * Draws the session's quests in rows of fixed height under a three-way tab filter and turns clicks
 * into a selection, a detail window or a request to the server. Drawing, counting and hit testing
 * each walk g_session.m_questList afresh through Passes, so a row is tied to its quest by the
 * filter, m_startRow and the list order alone. A change of tab, size or list goes through
 * UpdateQuestScroll, which brings m_startRow back into range. The selection is kept as a quest id,
 * so it survives scrolling and a change of tab.
 */
#include "wnd/item/UIQuestWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "res/file/SafePath.h"
#include "session/Session.h"
#include "session/SessionRecords.h"
#include "session/tables/ItemTables.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabCtrl.h"
#include "wnd/item/ItemWndSupport.h"

namespace {

constexpr int kTextTitle = 1317;
constexpr int kTabSetQuest = 2, kTabs = 3;
constexpr int kRowTop = 20;
constexpr std::uint16_t kSwitchQuest = 0x02b6;
constexpr int kSwitchLength = 7;

}  // namespace

// Filters 0 and 1 each accept one exact state, so a quest in a state other than 0 or 1 shows under
// the last tab alone.
bool UIQuestWnd::Passes(int state, int filter) {
    switch (filter) {
    case 0: return state == 1;
    case 1: return state == 0;
    default: return true;
    }
}

int UIQuestWnd::PassingCount() const {
    int n = 0;
    for (const QuestInfo& quest : g_session.m_questList) n += Passes(quest.active, m_filter) ? 1 : 0;
    return n;
}

const QuestInfo* UIQuestWnd::QuestAt(int y) const {
    // The row is held to those on screen: a point above the first row picks the first, one below
    // the last picks the last. With y = 105 and m_startRow = 3 the row is (105 - 20) / 40 = 2, so
    // the walk passes five quests and returns the sixth that fits the filter.
    const int row = std::min(std::max((y - kRowTop) / kRowHeight, 0), std::max(m_rows - 1, 0));
    long long steps = static_cast<long long>(row) + m_startRow;
    for (const QuestInfo& quest : g_session.m_questList) {
        if (!Passes(quest.active, m_filter)) continue;
        // Quests hidden by the filter cost no step, just as they take no row in OnDraw. The two
        // walks must keep the same rule, or a click would pick another quest than the one drawn.
        if (steps-- == 0) return &quest;
    }
    return nullptr;
}

void UIQuestWnd::OnCreate(int w, int h) {
    MakeGrip(UIResizer::kRightBottom);
    m_tabCtrl = new UITabCtrl;
    m_tabCtrl->m_tabCount = kTabs;
    m_tabCtrl->m_tabSet = kTabSetQuest;
    m_tabCtrl->Create(20, 94);
    m_tabCtrl->Move(0, kTitleHeight);
    AddChild(m_tabCtrl);
    // Tab 0 matches the starting value of m_filter, so the strip and the list agree before a saved
    // record is applied.
    m_tabCtrl->SendMsg(this, UM_SETSTATE, 0, 0, 0);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kTitleHeight, 1, h - 46);
    AddChild(m_scrollBar);
    m_baseButton = MakeBaseButton();
    m_miniButton = MakeMiniButton("Ctrl+U");
    m_titleCloseButton = MakeCloseButton("Alt+U");
    m_viewButton = MakeButton("btn_view", ID_OK, w - 107, h - 24);
    m_closeButton = MakeButton("btn_close", ID_CLOSE, w - 61, h - 24);
    m_restoreHeight = h;
    m_rows = (h - 40) / kRowHeight;
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIQuestWnd::StoreInfo() {
    // A window that was not set up from the quest record leaves the saved layout untouched.
    if (m_wndInfo != &QUESTWNDINFO) return;
    QuestWndInfo& r = QUESTWNDINFO;
    r.x = m_x;
    r.y = m_y;
    r.w = m_w;
    r.h = m_h;
    r.orgHeight = m_restoreHeight;
    r.curTab = m_filter;
}

void UIQuestWnd::SetUp(std::intptr_t value) {
    // The message value is compared with the address of QUESTWNDINFO before it is used, so a
    // different record changes nothing.
    if (reinterpret_cast<QuestWndInfo*>(value) != &QUESTWNDINFO || !CheckedRecord(value)) return;
    m_wndInfo = &QUESTWNDINFO;
    const QuestWndInfo& r = QUESTWNDINFO;
    // The unfolded height is applied first, so that m_rows and m_restoreHeight describe the open
    // window before it may be folded below.
    SendMsg(this, UM_RESIZE, UIResizer::kRightBottom, r.w, r.orgHeight);
    // The tab comes from the registry: a value outside the three tabs shows all quests.
    m_filter = std::clamp(r.curTab, 0, 2);
    if (m_tabCtrl) m_tabCtrl->SendMsg(this, UM_SETSTATE, m_filter, 0, 0);
    Invalidate();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    // StoreInfo saves the current and the unfolded height separately; a difference means the
    // window was folded, and the mini command folds it again.
    if (r.h != r.orgHeight) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
    Move(r.x, r.y);
}

void UIQuestWnd::UpdateQuestScroll() {
    const int total = PassingCount();
    if (total > m_rows) {
        m_isScrollable = 1;
        // The last valid start row leaves a full page: with 10 passing quests and 4 rows it is 10
        // - 4 = 6, which is also the top of the scroll bar's range.
        m_startRow = std::clamp(m_startRow, 0, total - m_rows);
        if (m_scrollBar) {
            m_scrollBar->SetRange(total - m_rows, m_rows, total);
            m_scrollBar->SetPos(m_startRow);
        }
    } else {
        m_isScrollable = 0;
        m_startRow = 0;
        if (m_scrollBar) {
            m_scrollBar->SetRange(0, m_rows, total);
            m_scrollBar->SetPos(0);
        }
    }
    if (m_scrollBar) m_scrollBar->Invalidate();
}

int UIQuestWnd::ScrollQuests(int rows) {
    const int old = m_startRow;
    // The sum may run past either end of the list here; the wide type and the bounds only prevent
    // overflow, and UpdateQuestScroll does the real cut.
    m_startRow = static_cast<int>(std::clamp<long long>(static_cast<long long>(old) + rows, -(1 << 30), 1 << 30));
    if (m_startRow != old) {
        UpdateQuestScroll();
        Invalidate();
    }
    // Taken after the cut, so the caller learns the rows really moved: from start 5 with a last
    // start of 6, a request for 3 returns 1.
    return m_startRow - old;
}

bool UIQuestWnd::ResizeRule(int w, int h) {
    w = std::clamp(w, 232, 320);
    h = std::clamp(h, 180, 380);
    const int width = 280 + kCell * ((w - 280) / kCell);
    // Heights snap to whole rows plus 6: 200 gives 40 * 5 + 6 = 206, and then (206 - 40) / 40 = 4
    // rows are shown.
    const int height = kRowHeight * (h / kRowHeight) + 6;
    const bool changed = width != m_w || height != m_h;
    if (changed) {
        Resize(width, height);
        m_rows = (height - 40) / kRowHeight;
        PlaceGripAndScrollBar(kTitleHeight, height - 46);
        UpdateQuestScroll();
        Invalidate();
        if (m_baseButton) m_baseButton->Move(3, 3);
        if (m_miniButton) m_miniButton->Move(width - 28, 3);
        if (m_titleCloseButton) m_titleCloseButton->Move(width - 14, 3);
        if (m_viewButton) m_viewButton->Move(width - 107, height - 24);
        if (m_closeButton) m_closeButton->Move(width - 61, height - 24);
    }
    // Done for an unchanged size too, so the height to unfold to follows each resize.
    m_restoreHeight = m_h;
    windowMgr.UpdateSnapRect(this);
    return changed;
}

void UIQuestWnd::OpenDetail() {
    // Zero is the starting value and means that no quest has been selected.
    if (m_selectedQuest <= 0) return;
    if (UIWindow* detail = windowMgr.MakeWindow(WID_QUESTDETAIL))
        detail->SendMsg(this, UM_SHOWINFO, m_selectedQuest, 0, 0);
}

std::intptr_t UIQuestWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                  std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) OpenDetail();
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_QUEST);
        if (a == ID_MINI) ToggleFold(&m_restoreHeight);
        return 0;
    case UM_SCROLLROWS:
        return ScrollQuests(static_cast<int>(std::clamp<std::intptr_t>(a, -(1 << 30), 1 << 30)));
    // A page moves one row less than fits, so one row of the old page stays in view: 4 rows move
    // by 3.
    case UM_SCROLLPAGEUP: return ScrollQuests(1 - m_rows);
    case UM_SCROLLPAGEDOWN: return ScrollQuests(m_rows - 1);
    case UM_RESIZE:
        if (a == UIResizer::kRightBottom) ResizeRule(static_cast<int>(b), static_cast<int>(c));
        return 0;
    case UM_TABCHANGED:
        m_filter = static_cast<int>(std::clamp<std::intptr_t>(a, 0, 2));
        Invalidate();
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        return 0;
    case UM_REFRESHITEM:
        Invalidate();
        UpdateQuestScroll();
        return 0;
    case UM_SETWNDINFO: SetUp(a); return 0;
    case UM_DROPITEM: return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIQuestWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawTitleBar(true, GetMsgString(kTextTitle));
    // A folded window is just its title bar, so the body and the rows are left out.
    if (m_h == kFoldedHeight) return;
    const int length = m_h - kChromeHeight;
    DrawBorders(99, length - 82, length);
    DrawBox(20, kTitleHeight, std::max(m_w - 40, 0), length, item_wnd::ChipColour(2, 2));
    DrawButtonBar(2, 1);
    const int rows = (m_h - 40) / kRowHeight;
    int skip = m_startRow, n = 0;
    for (const QuestInfo& quest : g_session.m_questList) {
        if (n >= rows) break;
        // The order of the two tests matters: skip counts down on passing quests only, because a
        // filtered one ends the condition before it is reached.
        if (!Passes(quest.active, m_filter) || skip-- > 0) continue;
        const int y = kRowTop + kRowHeight * n++;
        const QuestDisplayEntry& entry = GetQuestDisplayEntry(quest.questId);
        std::string text;
        if (entry.texts[0]) {
            text = entry.texts[0];
            // The icon name comes from a data file: only a plain relative name becomes a path.
            if (entry.texts[1] && IsSafeRelativePath(entry.texts[1]))
                DrawBitmapByName(40, y, (std::string("유저인터페이스\\item\\") + entry.texts[1] + ".bmp").c_str(), true);
        } else {
            text = "ID=" + std::to_string(quest.questId) + " , active=" + std::to_string(quest.active);
        }
        if (quest.questId == m_selectedQuest) DrawBox(88, y - 2, m_w - 110, kRowHeight, 0xc8c8c8);
        const bool active = quest.active == 1;
        // The text is drawn twice, first one pixel right and down in a lighter shade as a shadow,
        // then in the main colour, which is darker for active quests.
        TextOut(101, y + 1, text.c_str(), 0, 0, 12, active ? 0x969696 : 0xc8c8c8);
        TextOut(100, y, text.c_str(), 0, 0, 12, active ? 0x000000 : 0x464646);
    }
}

void UIQuestWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
    if (const QuestInfo* quest = QuestAt(y)) {
        m_selectedQuest = quest->questId;
        Invalidate();
    }
}

void UIQuestWnd::OnLBtnDblClk(int, int) { OpenDetail(); }

// [0..1] 0x02b6  [2..5] quest id  [6] 1 to make the quest active, 0 to make it inactive
void UIQuestWnd::OnRBtnDown(int, int y) {
    const QuestInfo* quest = QuestAt(y);
    if (!quest) return;
    std::uint8_t packet[kSwitchLength] = {};
    packet[0] = kSwitchQuest & 0xff;
    packet[1] = kSwitchQuest >> 8;
    const auto id = static_cast<std::uint32_t>(quest->questId);
    // The id goes out lowest byte first: 1000 is 0x3e8 and fills bytes 2 to 5 with e8 03 00 00.
    for (int i = 0; i < 4; ++i) packet[2 + i] = static_cast<std::uint8_t>(id >> (8 * i));
    packet[6] = quest->active != 1 ? 1 : 0;
    // Sent only if the packet table knows this id with the same length. The quest's own state is
    // not changed here, so the row keeps its look until the session's list changes.
    if (GetPacketSize(kSwitchQuest) == kSwitchLength) CConnection::GetInstance()->Send(kSwitchLength, packet);
    m_selectedQuest = quest->questId;
    Invalidate();
}
