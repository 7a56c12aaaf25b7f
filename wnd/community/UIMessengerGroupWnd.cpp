/*
 * Shows either the friend list (mode 0) or the party list (mode 1) and runs the commands on its
 * selected line. Rebuild copies the lines from the session into m_members and drops the selection;
 * scrolling, drawing, gauges and hit tests then work on positions in that copy. Buttons, double
 * clicks and the popup menu end in the same command methods, which look the line up again through
 * Selected. Each gauge belongs to a list position and is moved off the window when its line should
 * not show one. The matching settings window is kept at this window's right edge.
 */
#include "wnd/community/UIMessengerGroupWnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "actor/player/PlayerActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/text/MsgFormat.h"
#include "engine/input/Mouse.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIDualBarGauge.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIRadioButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/UIMailListWnd.h"

namespace {

constexpr int kMaxLines = 40, kMinW = 166, kMinH = 180, kParked = -100;
constexpr int kUM_REFRESH = 60, kUM_FITSIZE = 30;
constexpr int kWhisperRequest = 14, kShowChatRequest = 3, kChatLineRequest = 1;
const char kBasic[] = "유저인터페이스\\basic_interface\\";

// Packs a pointer into a message argument; the object behind it has to outlive the call.
std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

bool Ask(int text) { return windowMgr.ErrorMsg(GetMsgString(text), 2, 1, 0, 0, nullptr) == ID_YES; }

void ToMode(int message, std::intptr_t a = 0, std::intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, b, 0);
}

// Swaps red and blue and drops alpha, as a GDI colour has red in the low byte: 0xFF112233 becomes
// 0x332211.
std::uint32_t ArgbToGdi(std::uint32_t argb) {
    return (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16;
}

bool IsUser(const GroupMemberInfo& line) { return line.name == g_session.GetPlayerName(); }

// The actor of a line in view: the user's own character, or another in the world.
CGameActor* ActorOf(const GroupMemberInfo& line) {
    CGameMode* game = g_modeMgr.GetGameMode();
    CWorld* world = game ? game->GetWorld() : nullptr;
    if (!world) return nullptr;
    if (line.accountId == g_session.m_userActorId) return world->m_player;
    return world->FindActor(static_cast<std::uint32_t>(line.accountId));
}

// Mode 1 has the party settings; mode 0 has the friend options.
int SettingsWindowOf(int mode) { return mode == 1 ? WID_PARTYSETTING : WID_FRIENDOPTION; }

}  // namespace

void UIMessengerGroupWnd::OnCreate(int w, int h) {
    for (UIDualBarGauge*& gauge : m_hpGauges) {
        gauge = new UIDualBarGauge;
        gauge->Create(60, 5);
        // Gauges start off the window; LayoutGauges brings in those that are needed.
        gauge->Move(kParked, kParked);
        AddChild(gauge);
    }
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 17, 1, h - 58);
    AddChild(m_scrollBar);
    // Set before the title and the first refresh, since both depend on it.
    m_mode = 1;
    for (int i = 0; i < 2; ++i) {
        const char* caption = GetMsgString(i == 0 ? 102 : 103);
        m_listRadio[i] = new UIRadioButton;
        m_listRadio[i]->Create(i == 0 ? 48 : GetTextWidth(caption, 0, 0, 12, false) + 13, 12);
        m_listRadio[i]->Move(i == 0 ? 4 : 64, h - 16);
        m_listRadio[i]->SetCaption(caption);
        AddChild(m_listRadio[i]);
        // State i leaves radio 0 off and radio 1 on, which matches m_mode = 1.
        m_listRadio[i]->SendMsg(this, UM_SETSTATE, i, 0, 0);
    }
    m_titleLabel = new UILabel;
    m_titleLabel->Create(w - 32, 15);
    m_titleLabel->Move(16, 2);
    m_titleLabel->m_hasShadow = 1;
    AddChild(m_titleLabel);
    m_titleLabel->SetTextEllipsis(TitleText().c_str());
    m_closeButton = MakeCloseButton("Alt+Z");
    // The lock command appears twice because two buttons share one place, one per lock state;
    // SetLock tells them apart by sender.
    const int ids[7] = {kMail, kWhisper, kInfo, kSettings, kRemove, kLock, kLock};
    const int tips[7] = {98, 99, 100, 101, 97, 1626, 1627};
    for (int i = 0; i < 7; ++i) {
        const std::string base = std::string("basic_interface\\mesbtn_0") + std::to_string(i + 1);
        m_buttons[i] = AddLoginButton(this, base.c_str(), 5 + 26 * i, h - 40, ids[i], GetMsgString(tips[i]));
    }
    m_buttons[2]->m_isDisabled = 1;
    m_resizer = new UIResizer;
    m_resizer->Create(16, 16);
    m_resizer->SetBitmap("유저인터페이스\\btn_resize.bmp");
    m_resizer->SetDirection(UIResizer::kRightBottom);
    m_resizer->SetColors(static_cast<int>(0xFFFF00FF), static_cast<int>(0xFFFF00FF));
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    // Has to come last: Rebuild uses the gauges, the scroll bar and the title label made above.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

// The party title adds the party's name if there is one; the friend title adds the count, as in
// "(3/40)".
std::string UIMessengerGroupWnd::TitleText() const {
    if (m_mode == 1) {
        if (g_session.m_partyName.empty()) return GetMsgString(103);
        return std::string(GetMsgString(103)) + "(" + g_session.m_partyName + ")";
    }
    return std::string(GetMsgString(102)) + "(" + std::to_string(m_members.size()) + "/" + std::to_string(kMaxLines) +
           ")";
}

// The pointer leads into m_members and is good only until the next Rebuild clears that list.
// Callers copy what they need before anything that could refresh the window. Null means no
// selection.
const GroupMemberInfo* UIMessengerGroupWnd::Selected() const {
    if (m_curItem < 0 || m_curItem >= static_cast<int>(m_members.size())) return nullptr;
    auto it = m_members.begin();
    std::advance(it, m_curItem);
    return it->valid ? &*it : nullptr;
}

void UIMessengerGroupWnd::ParkGauge(int position) {
    if (position >= 0 && position < kGauges) m_hpGauges[position]->Move(kParked, kParked);
}

// A position without a gauge counts as parked, so OnDraw can ask about any line.
bool UIMessengerGroupWnd::IsParked(int position) const {
    return position < 0 || position >= kGauges || m_hpGauges[position]->m_x == kParked;
}

// Gauges are indexed by position in the whole list, not by visible row. With one column, a first
// row of 3 and 5 visible rows, positions 3 to 7 become k = 0 to 4 and the others are parked.
// Offline lines and lines with no actor in the world are parked too.
void UIMessengerGroupWnd::LayoutGauges() {
    if (m_mode != 1 || !g_modeMgr.GetGameMode()) {
        for (int p = 0; p < kGauges; ++p) ParkGauge(p);
        return;
    }
    const int first = m_firstRow * m_columns;
    int p = 0;
    for (const GroupMemberInfo& line : m_members) {
        if (p >= kGauges) break;
        const int k = p - first;
        if (k < 0 || k >= m_visibleRows * m_columns || !line.valid || line.offline || !ActorOf(line))
            ParkGauge(p);
        else
            m_hpGauges[p]->Move(25, k * kRowHeight + 37);
        ++p;
    }
    // Gauges past the end of the list are parked as well, or they would stay where a longer list
    // had put them.
    for (; p < kGauges; ++p) ParkGauge(p);
}

void UIMessengerGroupWnd::UpdateScrollBar() {
    const int lines = static_cast<int>(m_members.size());
    // Rounds up to whole rows: 7 lines in 2 columns need (7 + 1) / 2 = 4.
    const int total = (lines + m_columns - 1) / m_columns;
    if (total > m_visibleRows) {
        m_isScrollShown = 1;
        m_scrollBar->SetRange(total - m_visibleRows, m_visibleRows, total);
        // Keeps the last page full: with 12 rows and 5 visible, the first row stays within 0 to 7.
        // Scroll relies on this clamp.
        m_firstRow = std::clamp(m_firstRow, 0, total - m_visibleRows);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_isScrollShown = 0;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, total);
    }
    m_scrollBar->Invalidate();
    LayoutGauges();
}

// Reloads the lines of the current mode and brings everything that depends on them into step.
// Invalid session entries are skipped, and at most kMaxLines are kept. Bar values are set before
// UpdateScrollBar, which ends by laying the gauges out.
void UIMessengerGroupWnd::Rebuild() {
    m_members.clear();
    for (int p = 0; p < kGauges; ++p) ParkGauge(p);
    const int count = m_mode == 1 ? g_session.GetPartyMemberCount() : g_session.GetFriendCount();
    for (int i = 0; i < count && static_cast<int>(m_members.size()) < kMaxLines; ++i) {
        const GroupMemberInfo line = m_mode == 1 ? g_session.GetPartyMemberAt(i) : g_session.GetFriendAt(i);
        if (line.valid) m_members.push_back(line);
    }
    if (m_mode == 1 && g_modeMgr.GetGameMode()) {
        int p = 0;
        for (const GroupMemberInfo& line : m_members) {
            if (line.valid && !line.offline) {
                if (line.accountId == g_session.m_userActorId) {
                    m_hpGauges[p]->SetBar1(g_session.m_hp, g_session.m_maxHp);
                } else if (CGameActor* actor = ActorOf(line)) {
                    const auto* player = dynamic_cast<CPlayerActor*>(actor);
                    // Another member's values come from the gauge its actor carries in the world;
                    // without one the bar is set to 0 of 0.
                    const UIDualBarGauge* shown = player ? player->m_dualGauge : nullptr;
                    m_hpGauges[p]->SetBar1(shown ? shown->m_cur1 : 0, shown ? shown->m_max1 : 0);
                }
            }
            ++p;
        }
    }
    // The old position could now mean another person, so the selection is dropped.
    m_curItem = -1;
    UpdateScrollBar();
    Invalidate();
    m_titleLabel->SetTextEllipsis(TitleText().c_str());
    if (UIWindow* map = windowMgr.GetWindow(WID_WORLDMAP)) map->SendMsg(this, kUM_REFRESH, 0, 0, 0);
}

// Updates the gauge of one online member, found by actor id. The layout runs again because the
// member's actor may have come into or gone out of the world since the last one.
void UIMessengerGroupWnd::MemberHp(int actorId, int hp, int maxHp) {
    int p = 0;
    for (const GroupMemberInfo& line : m_members) {
        if (p >= kGauges) break;
        if (line.valid && !line.offline && line.accountId == actorId) {
            // For the user's own line the session's values replace the ones passed in.
            if (line.accountId == g_session.m_userActorId) {
                hp = g_session.m_hp;
                maxHp = g_session.m_maxHp;
            }
            if (ActorOf(line)) m_hpGauges[p]->SetBar1(hp, maxHp);
            LayoutGauges();
            Invalidate();
            return;
        }
        ++p;
    }
}

// Puts an open settings window 2 pixels to the right of this one; does nothing if it is closed.
void UIMessengerGroupWnd::PlaceSettingsWindow() {
    if (UIWindow* settings = windowMgr.GetWindow(SettingsWindowOf(m_mode))) settings->Move(m_x + m_w + 2, m_y);
}

void UIMessengerGroupWnd::ResizeOnGrid(int w, int h) {
    // The minimum is applied after the cap, so a short list still gets the smallest size. The rest
    // is then cut down to whole steps: for a step of 32, a width of 210 becomes 166 + 44 / 32 * 32
    // = 198.
    w = std::max(std::min(w, 5 * m_rowHeight + 140), kMinW);
    w = kMinW + (w - kMinW) / kRowHeight * kRowHeight;
    h = std::max(std::min(h, m_rowHeight * static_cast<int>(m_members.size()) + 65), kMinH);
    h = kMinH + (h - kMinH) / kRowHeight * kRowHeight;
    if (w != m_w || h != m_h) {
        // A new size starts from the top of the list, so an old first row cannot lie beyond the
        // new range.
        m_firstRow = 0;
        Resize(w, h);
        m_resizer->Move(w - 15, h - 15);
        m_scrollBar->Move(w - 15, 17);
        m_scrollBar->Resize(m_scrollBar->m_w, h - 58);
        m_listRadio[0]->Move(4, h - 16);
        m_listRadio[1]->Move(64, h - 16);
        m_closeButton->Move(w - 14, 3);
        for (int i = 0; i < 5; ++i) m_buttons[i]->Move(5 + 26 * i, h - 40);
        const bool locked = g_session.m_isMessengerLocked != 0;
        // One of the two lock buttons takes the shared place at x = 135 and the other is parked.
        m_buttons[locked ? 5 : 6]->Move(135, h - 40);
        m_buttons[locked ? 6 : 5]->Move(kParked, kParked);
        // The smallest height shows 5 rows and each further step adds one: for a step of 32, a
        // height of 244 gives 64 / 32 + 5 = 7.
        m_visibleRows = (h - kMinH) / kRowHeight + 5;
        m_titleLabel->Resize(w - 32, 12);
        m_titleLabel->Move(16, 3);
        m_titleLabel->SetTextEllipsis(TitleText().c_str());
        UpdateScrollBar();
        PlaceSettingsWindow();
    }
    // Runs even when the size did not change.
    windowMgr.UpdateSnapRect(this);
}

// Tells two misses apart: kOutside for a point off the list area, -1 for a point in it that is on
// no name. Only the name's own width counts as a hit, not the map name drawn after it.
int UIMessengerGroupWnd::LineAt(int x, int y) {
    if (x < 1 || x >= m_w - 20 || y < 17 || y >= m_visibleRows * kRowHeight + 17) return kOutside;
    const int position = m_firstRow * m_columns + (y - 17) / kRowHeight * m_columns;
    if (position >= static_cast<int>(m_members.size())) return -1;
    auto it = m_members.begin();
    std::advance(it, position);
    return x > 20 && x < GetTextWidth(it->name.c_str(), 0, 0, 12, false) + 26 ? position : -1;
}

// Moves the selection to the line under the point and returns whether it changed. A point in the
// list but on no name clears the selection; one outside the list leaves it alone.
bool UIMessengerGroupWnd::HitTest(int x, int y) {
    const int line = LineAt(x, y);
    if (line == kOutside) return false;
    const int before = m_curItem;
    m_curItem = line;
    return m_curItem != before;
}

void UIMessengerGroupWnd::OnDraw() {
    DrawTitleBar(true, nullptr);
    DrawBox(0, 17, m_w, m_h - 38, GetColorChipValue(2, 2));
    DrawBoxOutline(0, 17, m_w, m_h - 38, 0xC0C0C0);
    DrawButtonBar(0, 1);
    const std::string basic = kBasic;
    DrawBitmapByName(0, m_h - 40, (basic + "mesbtn_left.bmp").c_str(), false);
    DrawBitmapByName(m_w - 7, m_h - 40, (basic + "mesbtn_right.bmp").c_str(), false);
    const std::string mid = basic + "mesbtn_mid.bmp";
    // The tile count rounds up so no gap is left: at a width of 166 the 152 pixels between need
    // 158 / 7 = 22 tiles.
    for (int i = 0, n = (m_w - 14 + 6) / 7; i < n; ++i) DrawBitmapByName(7 + 7 * i, m_h - 40, mid.c_str(), false);
    const int first = m_firstRow * m_columns;
    int position = 0, k = 0;
    for (const GroupMemberInfo& line : m_members) {
        // The counter has already moved on after this test, so the line's own position is position
        // - 1 below.
        if (position++ < first) continue;
        if (k >= m_visibleRows * m_columns) break;
        const int x0 = k % m_columns * 32, y0 = k / m_columns * kRowHeight;
        const bool leader = m_mode == 1 && line.role == 0;
        if (position - 1 == m_curItem)
            DrawBox(x0 + 20, y0 + 20, GetTextWidth(line.name.c_str(), 0, 0, 12, false) + 3, 16, GetColorChipValue(6, 2));
        if (!line.offline)
            DrawBitmapByName(x0 + 4, y0 + 21,
                             (basic + (leader ? "grp_leader.bmp" : "grp_online.bmp")).c_str(), true);
        std::string text = line.name;
        if (!line.mapName.empty() && !line.offline) {
            const char* shown = g_session.GetMapDisplayName(line.mapName.c_str());
            text += std::string("(") + (shown ? shown : "") + ")";
        }
        const std::uint32_t colour = ArgbToGdi(line.colour);
        if (leader)
            TextOutWithOutline(x0 + 22, y0 + 23, text.c_str(), 0, colour, 0xFFFFFF, 0, 12, false);
        else
            TextOut(x0 + 22, y0 + 23, text.c_str(), 0, 0, 12, colour);
        const int p = position - 1;
        // Follows LayoutGauges: a parked gauge gets no numbers. They are read from the gauge
        // itself, so text and bar agree.
        if (m_mode == 1 && !line.offline && !IsParked(p)) {
            char numbers[32];
            std::snprintf(numbers, sizeof numbers, "%d/%d", m_hpGauges[p]->m_cur1, m_hpGauges[p]->m_max1);
            TextOut(90, y0 + 35, numbers, 0, 0, 10, 0);
        }
        ++k;
    }
}

void UIMessengerGroupWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        // The settings window turns half transparent while the title bar is held; OnLBtnUp makes
        // it solid again.
        if (UIWindow* settings = windowMgr.GetWindow(SettingsWindowOf(m_mode))) settings->FadeTo(128);
        return;
    }
    // Asked apart from HitTest, because a click outside the list keeps the old selection and
    // Selected alone would still return that line.
    const bool hit = LineAt(x, y) >= 0;
    if (HitTest(x, y)) Invalidate();
    // Only the line under the click takes a waiting skill, never an earlier selection.
    const GroupMemberInfo* line = hit ? Selected() : nullptr;
    CGameMode* game = g_modeMgr.GetGameMode();
    if (line && !line->offline && game) game->UseSkillOnPickedTarget(static_cast<std::uint32_t>(line->accountId));
}

void UIMessengerGroupWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (UIWindow* settings = windowMgr.GetWindow(SettingsWindowOf(m_mode))) settings->FadeTo(255);
}

void UIMessengerGroupWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    // Called on every move so that the settings window follows while this one is dragged.
    PlaceSettingsWindow();
}

void UIMessengerGroupWnd::OnLBtnDblClk(int, int) {
    // Goes through the command, so a double click does just what the whisper button does.
    if (!g_session.m_isMessengerLocked) SendMsg(this, UM_COMMAND, kWhisper, 0, 0);
}

void UIMessengerGroupWnd::OnRBtnUp(int x, int y) {
    if (g_session.m_isMessengerLocked) return;
    if (HitTest(x, y)) Invalidate();
    if (m_curItem >= 0) SendMsg(this, UM_OPENMENU, 0, 0, 0);
}

void UIMessengerGroupWnd::OnWheel(int delta) {
    if (!m_isScrollShown) return;
    // Three rows a notch, or fewer in a small window, so that one row stays in view; a delta of
    // zero or more goes up.
    const int step = std::min(m_visibleRows - 1, 3);
    Scroll(delta >= 0 ? -step : step);
}

// Returns the rows really moved, after the clamp in UpdateScrollBar: from row 6 with a last first
// row of 7, a step of 3 gives 9, is cut to 7 and returns 1.
int UIMessengerGroupWnd::Scroll(int rows) {
    const int before = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow == before) return 0;
    UpdateScrollBar();
    Invalidate();
    return m_firstRow - before;
}

// The choice comes from the radio button that sent the message or, for other senders, from value:
// 1 for friends, 2 for the party. A known button wins over value, and anything else is ignored.
void UIMessengerGroupWnd::SwitchList(UIWindow* sender, int value) {
    int chosen = -1;
    for (int i = 0; i < 2; ++i)
        if (sender && sender == m_listRadio[i]) chosen = i;
    if (chosen < 0 && (value == 1 || value == 2)) chosen = value - 1;
    if (chosen < 0) return;
    const int before = m_mode;
    m_mode = chosen;
    for (int i = 0; i < 2; ++i) {
        m_listRadio[i]->SendMsg(this, UM_SETSTATE, i == chosen ? 1 : 0, 0, 0);
        m_listRadio[i]->Invalidate();
    }
    m_buttons[3]->SetToolTip(GetMsgString(m_mode == 0 ? 355 : 101));
    m_buttons[4]->SetToolTip(GetMsgString(m_mode == 0 ? 351 : 97));
    // Choosing the list already shown reloads nothing, so its selection and scroll position stay.
    if (m_mode != before) SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

// Closes this mode's settings window if it is open, else opens it; the party's needs at least one
// member. The other mode's window is closed either way, so the two do not compete for the same
// place.
void UIMessengerGroupWnd::ToggleSettings() {
    const int mine = SettingsWindowOf(m_mode), other = SettingsWindowOf(1 - m_mode);
    if (windowMgr.GetWindow(mine))
        windowMgr.DeleteWindow(mine);
    else if (m_mode == 0 || g_session.GetPartyMemberCount() > 0)
        windowMgr.MakeWindow(mine);
    windowMgr.DeleteWindow(other);
    PlaceSettingsWindow();
}

void UIMessengerGroupWnd::Remove() {
    const GroupMemberInfo* line = Selected();
    if (!line) return;
    if (m_mode == 0) {
        // Copied before the question: a Rebuild while it is open would clear m_members and leave
        // line dangling.
        const GroupMemberInfo chosen = *line;
        // A friend is named by account and character id, a party member below by name. The user's
        // own party line is left to Leave.
        if (Ask(356)) ToMode(MM_REQ_PKT_0203, chosen.accountId, chosen.charId);
    } else if (!IsUser(*line)) {
        const std::string name = line->name;
        if (Ask(363)) ToMode(MM_REQ_PKT_0103, Arg(name.c_str()));
    }
}

// Acts only when the selected line is the user's own.
void UIMessengerGroupWnd::Leave() {
    const GroupMemberInfo* line = Selected();
    if (line && IsUser(*line) && Ask(357)) ToMode(MM_REQ_LEAVE_PARTY);
}

void UIMessengerGroupWnd::Whisper() {
    const GroupMemberInfo* line = Selected();
    if (!line || IsUser(*line)) return;
    const std::string name = line->name;
    // The label tells how the other person is known. Friend is tested before guild member, so
    // someone who is both counts as a friend; for neither it stays null.
    const char* label = nullptr;
    if (windowMgr.IsFriend(name.c_str()))
        label = GetMsgString(102);
    else if (g_session.IsGuildMemberName(name.c_str()))
        label = "GuildMember";
    windowMgr.SendMsg(kWhisperRequest, Arg(name.c_str()), Arg(label), 0, 0);
}

void UIMessengerGroupWnd::Mail() {
    const GroupMemberInfo* line = Selected();
    if (!line) return;
    const std::string name = line->name;
    // Reuses an open mail window and makes one only if there is none.
    UIWindow* mail = windowMgr.GetWindow(WID_MAILLIST);
    if (!mail) mail = windowMgr.MakeWindow(WID_MAILLIST);
    if (!mail) return;
    // Opened for this one mail: the window stays on its compose page.
    if (auto* list = dynamic_cast<UIMailListWnd*>(mail)) list->m_composeOnly = 1;
    mail->SendMsg(this, 103, Arg(name.c_str()), 0, 0);
}

// Button 5 is the one shown while locked, button 6 while unlocked. The clicked button hands its
// place to the other and is parked, so the state must be saved and the buttons swapped together.
void UIMessengerGroupWnd::SetLock(UIWindow* sender) {
    const bool fromLocked = sender == m_buttons[5];
    if (!fromLocked && sender != m_buttons[6]) return;
    g_session.m_isMessengerLocked = fromLocked ? 0 : 1;
    UIWindow* other = m_buttons[fromLocked ? 6 : 5];
    other->Move(sender->m_x, sender->m_y);
    sender->Move(kParked, kParked);
    Invalidate();
}

void UIMessengerGroupWnd::OpenMenu() {
    // Cleared along with the old popup, so a late choice cannot find an entry of the previous
    // menu.
    m_menuItems.clear();
    windowMgr.DeleteWindow(WID_POPUPMENU);
    const GroupMemberInfo* line = Selected();
    if (!line) return;
    if (m_mode == 0) {
        m_menuItems.push_back({GetMsgString(360), 7});
        m_menuItems.push_back({GetMsgString(351), 19});
        // Command 5 is offered only to a party leader, for an online friend who is not in the
        // party yet.
        if (!line->offline && g_session.m_isPartyLeader && !g_session.GetPartyMemberByName(line->name.c_str()).valid)
            m_menuItems.push_back({FillFormat(GetMsgString(1330), {line->name}), 5});
    } else {
        m_menuItems.push_back({GetMsgString(129), 3});
        if (!IsUser(*line)) {
            m_menuItems.push_back({GetMsgString(360), 7});
            if (g_session.m_isPartyLeader) {
                m_menuItems.push_back({GetMsgString(97), 0});
                m_menuItems.push_back({GetMsgString(1532), 43});
            }
        } else {
            m_menuItems.push_back({GetMsgString(96), 9});
        }
    }
    UIWindow* menu = windowMgr.MakeWindow(WID_POPUPMENU);
    if (!menu) return;
    // Sent only once m_menuItems is complete, as adding entries could move the texts. The order
    // matters too: the popup reports a row number, and UM_MENUSELECTED uses it as an index into
    // this list.
    for (const MenuItem& item : m_menuItems) menu->SendMsg(this, UM_ADDITEM, Arg(item.text.c_str()), 0, 0);
    menu->SendMsg(this, UM_SETPARENTID, WID_MESSENGERGROUP, 0, 0);
    menu->SendMsg(this, kUM_FITSIZE, 0, 0, 0);
    // Needs the menu's final size, so it follows the fit message. On a screen 1024 wide, a menu of
    // 100 opened at mouse x = 1000 goes to 924, not 1001. The inner max keeps the upper bound from
    // falling below 0, which std::clamp does not allow.
    const int x = std::clamp(g_mouse.GetX() + 1, 0, std::max(0, windowMgr.GetScreenWidth() - menu->m_w));
    const int y = std::clamp(g_mouse.GetY() + 1, 0, std::max(0, windowMgr.GetScreenHeight() - menu->m_h));
    menu->Move(x, y);
}

// Looks the selection up again instead of keeping it from when the menu opened; a Rebuild in
// between has reset it, and the command is then dropped.
void UIMessengerGroupWnd::RunMenuCommand(int command) {
    const GroupMemberInfo* line = Selected();
    if (!line) return;
    switch (command) {
    case 0:
    case 19: Remove(); break;
    case 3: SendMsg(this, UM_COMMAND, kInfo, 0, 0); break;
    case 5: {
        const std::string name = line->name;
        ToMode(MM_REQ_PKT_02C4, Arg(name.c_str()));
        break;
    }
    case 7: Whisper(); break;
    case 9: Leave(); break;
    case 43:
        // For an offline member a line in the chat window takes the place of the question.
        if (line->offline) {
            windowMgr.SendMsg(kShowChatRequest, 0, 0, 0, 0);
            windowMgr.SendMsg(kChatLineRequest, Arg(GetMsgString(1534)), 0x0000FF, 3, 0);
        } else {
            const int id = line->accountId;
            if (Ask(1533)) ToMode(MM_REQ_PKT_07DA, id);
        }
        break;
    default: break;
    }
}

std::intptr_t UIMessengerGroupWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                           std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        switch (a) {
        case kMemberHp:
            if (m_mode != 1 || !g_modeMgr.GetGameMode()) return 0;
            // Returns 1 only if an online line has this id, so the sender learns whether the
            // values were used.
            for (const GroupMemberInfo& line : m_members)
                if (line.valid && !line.offline && line.accountId == b) {
                    MemberHp(static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
                    return 1;
                }
            return 0;
        case ID_CLOSE: windowMgr.DeleteWindow(WID_MESSENGERGROUPTAB); break;
        case kRadio: SwitchList(sender, static_cast<int>(b)); break;
        case kMail: Mail(); break;
        case kWhisper: Whisper(); break;
        case kInfo: windowMgr.ErrorMsg(GetMsgString(191), 0, 1, 0, 0, nullptr); break;
        case kSettings: ToggleSettings(); break;
        case kRemove: Remove(); break;
        case kLeave: Leave(); break;
        case kLock: SetLock(sender); break;
        default: break;
        }
        return 0;
    case UM_SCROLLROWS: return Scroll(static_cast<int>(a));
    // A page is one row less than what is visible, so one row carries over: 5 visible rows move by
    // 4.
    case UM_SCROLLPAGEUP: return Scroll(-(m_visibleRows - 1));
    case UM_SCROLLPAGEDOWN: return Scroll(m_visibleRows - 1);
    case UM_RESIZE: ResizeOnGrid(static_cast<int>(b), static_cast<int>(c)); return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO:
        UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
        // Tested after the base class has handled the message. The stored size goes through the
        // grid like a drag of the resizer, and then the window moves to the stored place.
        if (m_wndInfo) {
            ResizeOnGrid(m_wndInfo->w, m_wndInfo->h);
            Move(m_wndInfo->x, m_wndInfo->y);
        }
        return 0;
    case UM_MENUSELECTED:
        if (a >= 0 && a < static_cast<std::intptr_t>(m_menuItems.size()))
            RunMenuCommand(m_menuItems[static_cast<std::size_t>(a)].command);
        return 0;
    case UM_OPENMENU: OpenMenu(); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
