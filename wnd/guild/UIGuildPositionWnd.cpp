/*
 * Shows the guild's positions as a scrolling table drawn from m_positions, a local copy of the
 * list in g_guildInfo. OnCreate makes one set of controls per visible row, parked off screen, and
 * each OnDraw fills the ones it needs and moves them into place. Input arrives through SendMsg and
 * OnCommand, which change the local copy and collect the changed entries in m_pendingEdits. OK
 * hands that map to g_guildInfo and sends the request, while UM_REDRAW takes a new copy of the
 * list.
 */
#include "wnd/guild/UIGuildPositionWnd.h"

#include <cctype>
#include <cstdlib>
#include <iterator>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIGuildEditBox.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/SocialText.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0;
// The wire's field of a position name.
constexpr std::size_t kWireName = 24;

// The first two numbers chain with a one-pixel gap: 5 + 50 + 1 = 56, 56 + 142 + 1 = 199, 199 + 60
// + 1 = 260. Changing one moves all that follow, and OnDraw's fixed x values (8, 59, 202, 263,
// 324) sit three pixels inside these starts and must move with them.
const GridColumn kColumns[] = {{5, 50, 510}, {56, 142, 511}, {199, 60, 512}, {260, 60, 513}, {321, 60, 514}};

// The field starts off screen at -200 and stays there until OnDraw assigns it a row. The id tells
// OnCommand which column was edited; the row is found by comparing the sender's pointer.
UIGuildEditBox* AddField(UIWindow* parent, int w, int maxLength, int id) {
    auto* field = new UIGuildEditBox;
    field->Create(w, 16);
    field->Move(-200, -200);
    field->m_maxLength = maxLength;
    field->SetBackColor(242, 242, 242);
    field->SetId(id);
    parent->AddChild(field);
    return field;
}

UICheckBox* AddCheck(UIWindow* parent) {
    auto* box = new UICheckBox;
    box->SetBitmapsAndCaption((kUi + "checkbox_1.bmp").c_str(), (kUi + "checkbox_0.bmp").c_str(), "");
    box->Create(12, 12);
    box->Move(-200, -200);
    parent->AddChild(box);
    return box;
}

UILabel* AddLabel(UIWindow* parent, int w) {
    auto* label = new UILabel;
    label->Create(w, 15);
    label->Move(-200, -200);
    parent->AddChild(label);
    return label;
}

}  // namespace

int UIGuildPositionWnd::ReadRate(const char* text) {
    if (!text) return 0;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// The button is hidden by moving it off screen, so this has to run after each change to
// m_pendingEdits.
void UIGuildPositionWnd::PlaceOkButton() {
    if (!m_okButton) return;
    if (g_guildInfo.m_isMaster && !m_pendingEdits.empty()) m_okButton->Move(m_w - 61, m_h - 23);
    else m_okButton->Move(-200, -200);
}

// Also clears the focus window, since the next OnDraw rewrites and moves the edit fields.
void UIGuildPositionWnd::Invalidate() {
    UIWindow::Invalidate();
    windowMgr.SetFocusWindow(nullptr);
}

void UIGuildPositionWnd::OnCreate(int w, int h) {
    MakeTabs();
    m_positions = g_guildInfo.m_positions;
    // Page 0 is asked for as well when the master's name has not arrived yet.
    if (g_guildInfo.m_masterName.empty()) ToMode(MM_REQ_GUILD_PAGE, 0);
    g_guildInfo.m_positionPageAsked = 1;
    ToMode(MM_REQ_GUILD_PAGE, 2);
    m_firstRow = 0;
    m_curSel = 0;
    m_perRow = 1;
    m_visibleRows = kRows;
    m_scrollable = 0;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 41, 1, h - 70);
    AddChild(m_scrollBar);
    // The role is read once here and decides which control arrays are filled; the others stay
    // null. OnDraw and OnCommand later test those pointers instead of m_isMaster.
    if (g_guildInfo.m_isMaster) {
        for (int i = 0; i < kRows; ++i) m_inviteCheck[i] = AddCheck(this);
        for (int i = 0; i < kRows; ++i) m_expelCheck[i] = AddCheck(this);
        for (int i = 0; i < kRows; ++i) m_nameEdit[i] = AddField(this, 138, kNameBytes, kNameId);
        for (int i = 0; i < kRows; ++i) m_payRateEdit[i] = AddField(this, 26, 2, kPayRateId);
    } else {
        for (int i = 0; i < kRows; ++i) m_nameLabel[i] = AddLabel(this, 138);
        for (int i = 0; i < kRows; ++i) m_payRateLabel[i] = AddLabel(this, 26);
    }
    m_okButton = AddUiButton(this, "btn_ok", -200, -200, ID_OK);
    PlaceOkButton();
    m_defOkId = ID_OK;
    UpdateScrollBar();
}

void UIGuildPositionWnd::UpdateScrollBar() {
    guildwnd::UpdateScrollBar(m_scrollBar, Rows(), static_cast<int>(m_positions.size()));
}

// The lower bound equals 65 + kRowStep * m_visibleRows, because 46 + 19 = 65; with eleven rows it
// is 274. A click at y = 100 gives row (100 - 65) / 19 = 1, to which RowEntry adds the scroll
// position. Outside the rows the result is -1.
int UIGuildPositionWnd::HitTest(int x, int y) const {
    if (x > m_w - 14 || x <= 3 || y < 65 || y >= 46 + kRowStep * (m_visibleRows + 1) || m_positions.empty()) return -1;
    return guildwnd::RowEntry(m_firstRow, m_perRow, (y - 65) / kRowStep, static_cast<int>(m_positions.size()));
}

void UIGuildPositionWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    SelectRow(this, &m_curSel, HitTest(x, y));
}

void UIGuildPositionWnd::OnRBtnDown(int x, int y) { SelectRow(this, &m_curSel, HitTest(x, y)); }

void UIGuildPositionWnd::OnWheel(int delta) { WheelRows(this, m_scrollBar, Rows(), delta); }

// The pointer leads into m_positions, so writing through it changes what OnDraw shows. It must not
// be kept across UM_REDRAW, which assigns the whole list.
GuildPositionInfo* UIGuildPositionWnd::RowEntry(int row) {
    const int index = guildwnd::RowEntry(m_firstRow, m_perRow, row, static_cast<int>(m_positions.size()));
    return index < 0 ? nullptr : &*std::next(m_positions.begin(), index);
}

void UIGuildPositionWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Everything is parked first so that rows past the end of the list show no leftover controls.
    // Either the master's controls or the labels are null here, so Park has to accept null
    // pointers.
    for (int i = 0; i < kRows; ++i)
        Park({m_inviteCheck[i], m_expelCheck[i], m_payRateEdit[i], m_nameEdit[i], m_payRateLabel[i], m_nameLabel[i]});
    DrawGrid(this, kColumns, std::size(kColumns), kRows, kRowStep, 18, m_h - 88);

    int index = 0, row = 0;
    // The variable at counts list positions and row counts drawn rows. With m_firstRow = 2 the
    // entries 0 and 1 are skipped, and entry 2 lands in row 0 at y = 65, entry 3 at y = 84.
    for (const GuildPositionInfo& position : m_positions) {
        const int at = index++;
        if (at < m_perRow * m_firstRow) continue;
        if (row >= m_visibleRows * m_perRow) break;
        const int t = 65 + kRowStep * row;
        if (at == m_curSel) ChipBox(this, 5, t, m_w - 24, 18, 6, 2);
        TextOut(8, t + 3, Printf("%d", position.m_values[0]).c_str(), 0, kFont, kSize, kBlack);
        const std::string name = BoundedText(position.m_name.c_str(), kWireName);
        if (m_nameEdit[row]) {
            // Each draw overwrites the field from m_positions, so typed text lasts only once
            // OnCommand has stored it there.
            m_nameEdit[row]->SetText(name.c_str());
            m_nameEdit[row]->Move(59, t + 1);
        } else {
            m_nameLabel[row]->SetText(name.c_str(), 0);
            m_nameLabel[row]->Move(59, t + 1);
        }
        if (m_inviteCheck[row]) {
            m_inviteCheck[row]->m_state = position.m_canInvite;
            m_expelCheck[row]->m_state = position.m_canExpel;
            m_inviteCheck[row]->Invalidate();
            m_expelCheck[row]->Invalidate();
            m_inviteCheck[row]->Move(202, t + 3);
            m_expelCheck[row]->Move(263, t + 3);
        } else {
            DrawBitmapByName(202, t + 3, Printf("%scheckbox_%d.bmp", kUi.c_str(), position.m_canInvite ? 1 : 0).c_str(),
                             true);
            DrawBitmapByName(263, t + 3, Printf("%scheckbox_%d.bmp", kUi.c_str(), position.m_canExpel ? 1 : 0).c_str(),
                             true);
        }
        if (m_payRateEdit[row]) {
            m_payRateEdit[row]->SetText(Printf("%d", position.m_values[1]).c_str());
            m_payRateEdit[row]->Move(324, t + 1);
            TextOut(354, t + 3, "%", 0, kFont, kSize, kBlack);
        } else {
            // The percent sign goes in as an argument because a bare one in the format would start
            // a conversion. A rate of 10 reads "10 %".
            m_payRateLabel[row]->SetText(Printf("%d %s", position.m_values[1], "%").c_str(), 0);
            m_payRateLabel[row]->Move(324, t + 1);
        }
        ++row;
    }
}

// Stores the whole entry under its position id, so several edits of one position merge: a new name
// followed by a new rate leaves one map element holding both. Null, meaning a row without a
// position, is ignored.
void UIGuildPositionWnd::Edited(GuildPositionInfo* entry) {
    if (entry) m_pendingEdits[entry->m_positionId] = *entry;
}

void UIGuildPositionWnd::OnCommand(UIWindow* sender, int id, int state) {
    if (id == ID_OK) {
        if (m_pendingEdits.empty()) return;
        // The request carries no arguments, so the edits must be in g_guildInfo before it goes
        // out, and the local map may be cleared only after the copy.
        g_guildInfo.m_pendingPositionEdits = m_pendingEdits;
        ToMode(MM_REQ_GUILD_POSITIONS);
        m_pendingEdits.clear();
        if (m_okButton) m_okButton->Move(-200, -200);
        InvalidateAll();
        return;
    }
    if (id == ID_CLOSE) {
        windowMgr.DeleteWindow(WID_GUILD);
        return;
    }
    if (id == kCheckId) {
        if (!m_inviteCheck[0]) return;
        // The sender matches at most one box, and entry is reset each round, so Edited gets null
        // for the other rows. The assignment inside the condition keeps a row without a position
        // from being written to.
        for (int i = 0; i < kRows; ++i) {
            GuildPositionInfo* entry = nullptr;
            if (m_inviteCheck[i] == sender && (entry = RowEntry(i))) entry->m_canInvite = state;
            if (m_expelCheck[i] == sender && (entry = RowEntry(i))) entry->m_canExpel = state;
            Edited(entry);
        }
    } else if (id == kNameId || id == kPayRateId) {
        UIGuildEditBox* const* fields = id == kNameId ? m_nameEdit : m_payRateEdit;
        if (!fields[0]) return;
        int row = 0;
        for (int i = 0; i < kRows; ++i)
            if (fields[i] == sender) row = i;
        GuildPositionInfo* entry = RowEntry(row);
        if (!entry) return;
        // The field accepts up to kNameBytes = 30, but the bound here is 23, one less than the
        // wire's field.
        if (id == kNameId) entry->m_name = BoundedText(fields[row]->GetText(), kWireName - 1);
        else entry->m_values[1] = ReadRate(fields[row]->GetText());
        Edited(entry);
    } else {
        return;
    }
    PlaceOkButton();
    InvalidateAll();
}

std::intptr_t UIGuildPositionWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND: OnCommand(sender, static_cast<int>(a), static_cast<int>(b)); return 0;
    case UM_SCROLLROWS:
    case UM_SCROLLPAGEUP:
    case UM_SCROLLPAGEDOWN:
        return ScrollRows(Rows(), message, a, [this] {
            UpdateScrollBar();
            Invalidate();
        });
    case UM_REDRAW:
        m_positions = g_guildInfo.m_positions;
        InvalidateAll();
        PlaceOkButton();
        UpdateScrollBar();
        return 0;
    default: return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
    }
}
