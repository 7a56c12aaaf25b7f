/*
 * Lists the guild's members and lets the master change their positions. The page works on its own
 * copy, m_members, taken from the store at creation and on UM_REDRAW. A choice in the position
 * list changes that copy and is noted in m_pendingPositions; OK moves the notes to the store and
 * tells the mode to send them, while a UM_REDRAW before OK throws them away. m_curSel is an index
 * into the copy and links the steps: a click or a drop-down button sets it, and the position list,
 * the context menu and its commands act on that member.
 */
#include "wnd/guild/UIGuildMemberWnd.h"

#include <algorithm>
#include <iterator>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "engine/device/ActRes.h"
#include "engine/device/PaletteRes.h"
#include "session/ModeMsgId.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/SpriteMotion.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/guild/UIGuildDialogs.h"
#include "wnd/social/ChatWndParts.h"
#include "wnd/social/SocialText.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0, kOnlineBand = 0xE4FFE2;
// The wire's field sizes of a member's texts.
constexpr std::size_t kNameBytes = 24, kMemoBytes = 50;

// The first two numbers are a column's x and width, with one pixel between columns: 5 + 85 = 90,
// so the next starts at 91. OnDraw places its texts by fixed x values that must be moved along
// with these.
const GridColumn kColumns[] = {{5, 85, 407},   {91, 68, 503},  {160, 43, 504}, {204, 30, 408},
                           {235, 40, 505}, {276, 42, 506}, {319, 62, 507}};

// Jobs whose name the services 5, 6 and 12 show by the member's sex: first
// job, count, first male message, first female message (0: none for that sex).
struct SexedJobs {
    int firstJob, count, male, female;
};
// Within a row, job and message number rise together: in the second row, job 1 + 5 = 6 has message
// 862 + 5 = 867 for a male and 875 + 5 = 880 for a female member.
const SexedJobs kSexedJobs[] = {
    {0, 1, 861, 874},      {1, 12, 862, 875},     {14, 5, 958, 964},     {19, 1, 963, 0},
    {20, 1, 0, 969},       {23, 1, 1115, 1116},   {4001, 1, 970, 977},   {4002, 6, 971, 978},
    {4008, 6, 984, 990},   {4015, 5, 996, 1002},  {4020, 1, 1001, 0},    {4021, 1, 0, 1007},
    {4046, 1, 1117, 1118}, {4047, 1, 1119, 1120}, {4048, 1, 1119, 1120}, {4049, 1, 1121, 1122},
};

UILabel* AddLabel(UIWindow* parent, int w, int h) {
    auto* label = new UILabel;
    label->Create(w, h);
    label->Move(-200, -200);
    parent->AddChild(label);
    return label;
}

}  // namespace

// Starts from the job's resource name and, for three service types, looks for a table job with the
// same name. Names are compared, not numbers, so a job missing from the table still gets the text
// of one that shares its name. If nothing matches, the resource name itself is returned.
std::string UIGuildMemberWnd::JobText(int job, int sex) {
    const char* name = g_session.GetJobResName(job);
    const std::string text = name ? name : "";
    if (g_serviceType != 5 && g_serviceType != 6 && g_serviceType != 12) return text;
    for (const SexedJobs& row : kSexedJobs)
        for (int i = 0; i < row.count; ++i) {
            const int msg = sex == 1 ? row.male : row.female;
            // This row has no text for the member's sex; the search goes on, since another row may
            // hold it.
            if (msg == 0) continue;
            const char* other = g_session.GetJobResName(row.firstJob + i);
            if (other && text == other) return GetMsgString(msg + i);
        }
    return text;
}

// The result points into m_members and holds only until that list is replaced, which is why the
// menu methods copy the record before using it.
const GuildMemberInfo* UIGuildMemberWnd::MemberAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_members.size()) return nullptr;
    return &*std::next(m_members.begin(), index);
}

void UIGuildMemberWnd::PlaceOkButton() {
    if (!m_okButton) return;
    // Shown only while there is something to send, so this has to follow each change of
    // m_pendingPositions that should be visible.
    if (g_guildInfo.m_isMaster && !m_pendingPositions.empty()) m_okButton->Move(m_w - 61, m_h - 23);
    else m_okButton->Move(-200, -200);
}

void UIGuildMemberWnd::OnCreate(int w, int h) {
    MakeTabs();
    if (g_guildInfo.m_masterName.empty()) ToMode(MM_REQ_GUILD_PAGE, 0);
    g_guildInfo.m_memberPageAsked = 1;
    ToMode(MM_REQ_GUILD_PAGE, 1);
    // A copy, so that unsent position changes do not touch the store's member list.
    m_members = g_guildInfo.m_members;
    m_curSel = kFirstSelection;
    m_firstRow = 0;
    m_perRow = 1;
    m_visibleRows = kRows;
    m_scrollable = 0;
    for (int r = 0; r < kRows; ++r) {
        m_nameLabel[r] = AddLabel(this, 44, 15);
        m_positionLabel[r] = AddLabel(this, 52, 15);
        m_jobLabel[r] = AddLabel(this, 39, 15);
        m_memoLabel[r] = AddLabel(this, 39, 15);
    }
    // Only the master gets drop-down buttons. OnDraw tests each entry before moving it, and
    // SendMsg tests the first before opening the list.
    if (g_guildInfo.m_isMaster)
        for (int r = 0; r < kRows; ++r)
            m_positionButton[r] = AddDropDownButton(this, 142, 81 + kRowStep * r, kPositionId);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 63, 1, h - 87);
    AddChild(m_scrollBar);
    m_okButton = AddUiButton(this, "btn_ok", -200, -200, ID_OK);
    PlaceOkButton();
    m_defOkId = ID_OK;
    UpdateScrollBar();
}

void UIGuildMemberWnd::UpdateScrollBar() {
    guildwnd::UpdateScrollBar(m_scrollBar, Rows(), static_cast<int>(m_members.size()));
}

int UIGuildMemberWnd::HitTest(int x, int y) const {
    // The first row starts at y 81, below the taller column heads. The upper limit uses
    // m_visibleRows, so a click under the last row gives -1.
    if (x > m_w - 14 || x <= 3 || y <= 80 || y >= 81 + kRowStep * m_visibleRows || m_members.empty()) return -1;
    return RowEntry(m_firstRow, m_perRow, (y - 81) / kRowStep, static_cast<int>(m_members.size()));
}

void UIGuildMemberWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    SelectRow(this, &m_curSel, HitTest(x, y));
}

// Selects on the press, so that the menu opened on release is about the row under the pointer.
void UIGuildMemberWnd::OnRBtnDown(int x, int y) { SelectRow(this, &m_curSel, HitTest(x, y)); }

void UIGuildMemberWnd::OnRBtnUp(int, int) { SendMsg(this, UM_OPENMENU, 0, 0, 0); }

void UIGuildMemberWnd::OnWheel(int delta) { WheelRows(this, m_scrollBar, Rows(), delta); }

void UIGuildMemberWnd::DrawHead(const GuildMemberInfo& member, int y) {
    char act[CSession::kPathSize] = {}, spr[CSession::kPathSize] = {};
    int hair = member.m_headStyle;
    g_session.GetHeadActPath(hair, member.m_sex, act);
    g_session.GetHeadSprPath(hair, member.m_sex, spr);
    // Either path left empty means there is no head to draw; the row then simply shows its texts.
    if (!act[0] || !spr[0]) return;
    const SpritePair head(spr, act);
    if (!head.Sprite() || !head.Actions()) return;
    // A hair colour other than 0 is a palette of its own.
    const std::uint32_t* palette = nullptr;
    // Declared outside the block because palette points into this resource, which must stay held
    // until the clip has been drawn.
    CResHandle dye;
    if (member.m_headColor != 0) {
        char pal[CSession::kPathSize] = {};
        g_session.GetHeadPalettePath(hair, member.m_job, member.m_sex, member.m_headColor, pal);
        dye = CResMgr::GetInstance()->Get(pal);
        // If the file is not a palette, the pointer stays null, just as for hair colour 0.
        if (const auto* colours = dye.As<CPaletteRes>()) palette = colours->m_pal;
    }
    // A head's picture is its motion's second clip, placed at the cell's corner.
    const CMotion& motion = head.Actions()->GetMotion(0, 0);
    // The count is tested because a motion may have fewer than two clips, and GetClip(1) would
    // then ask for one that is not there.
    if (motion.clips.size() > 1) DrawSpriteClip(this, head.Sprite(), motion.GetClip(1), 8, y, palette);
}

void UIGuildMemberWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Labels and buttons go out of sight first; only rows that have a member bring theirs back.
    for (int r = 0; r < kRows; ++r)
        Park({m_nameLabel[r], m_positionLabel[r], m_jobLabel[r], m_memoLabel[r], m_positionButton[r]});
    DrawGrid(this, kColumns, std::size(kColumns), kRows, kRowStep, 34, m_h - 106);

    int index = 0, row = 0;
    for (const GuildMemberInfo& member : m_members) {
        const int at = index++;
        if (at < m_perRow * m_firstRow) continue;
        if (row >= kRows) break;
        // Texts sit 3 pixels below the row's top at 81, so the boxes start at y - 3. The online
        // band comes first and the selection after it, which keeps the selection visible on an
        // online member.
        const int y = 84 + kRowStep * row;
        if (member.m_online == 1) DrawBox(5, y - 3, m_w - 24, 34, kOnlineBand);
        if (at == m_curSel) ChipBox(this, 5, y - 3, m_w - 24, 34, 6, 2);
        if (m_positionButton[row]) m_positionButton[row]->Move(142, 81 + kRowStep * row);
        m_nameLabel[row]->SetText(BoundedText(member.m_name.c_str(), kNameBytes).c_str(), 0);
        m_nameLabel[row]->Move(44, y);
        m_positionLabel[row]->SetText(BoundedText(member.m_positionName.c_str(), kNameBytes).c_str(), 0);
        m_positionLabel[row]->Move(94, y);
        if (member.m_online == 1) DrawHead(member, y);
        m_jobLabel[row]->SetText(JobText(member.m_job, member.m_sex).c_str(), 0);
        m_jobLabel[row]->Move(163, y);
        TextOut(207, y, Printf("%d", member.m_level).c_str(), 0, kFont, kSize, kBlack);
        m_memoLabel[row]->SetText(BoundedText(member.m_memo.c_str(), kMemoBytes).c_str(), 0);
        m_memoLabel[row]->Move(238, y);
        // The percent sign is passed as an argument, so the format needs no escape. A share of
        // 12.6 shows as "13 %".
        TextOut(279, y, Printf("%0.0f %s", static_cast<double>(member.m_share), "%").c_str(), 0, kFont, kSize, kBlack);
        TextOut(322, y, Printf("%d", member.m_tributeExp).c_str(), 0, kFont, kSize, kBlack);
        ++row;
    }
}

void UIGuildMemberWnd::OpenPositionList(UIWindow* sender) {
    int k = 0;
    // Finds the row whose button was pressed; a sender that matches none counts as row 0.
    for (int r = 0; r < kRows; ++r)
        if (m_positionButton[r] == sender) k = r;
    // Turns the screen row into a member index: first row 4 and button 2 give member 6. This holds
    // for one member per row, which is what OnCreate sets.
    m_curSel = m_firstRow + k;
    Invalidate();
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    const int n = static_cast<int>(g_guildInfo.m_positionNames.size());
    // Entries are added in id order from 0, so the index the list answers with is the position id
    // that ChangePosition expects.
    for (int id = 0; id < n; ++id) {
        const std::string name = BoundedText(g_guildInfo.PositionNameRef(id).c_str(), kNameBytes);
        list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0);
    }
    list->SendMsg(nullptr, UM_SETCURSEL, 0, 0, 0);
    // Three positions give a height of 48; five or more give 80.
    list->Resize(150, std::min(16 * n, 80));
    list->SendMsg(nullptr, UM_SETPARENTID, WID_GUILDMEMBER, 0, 0);
    // The list opens 19 pixels below the top of the pressed button, in screen coordinates after
    // GetGlobalCoor.
    int x = 88, y = 100 + kRowStep * k;
    GetGlobalCoor(&x, &y);
    list->Move(x + 1, y + 1);
}

void UIGuildMemberWnd::ChangePosition(int positionId) {
    if (m_curSel >= 0 && static_cast<std::size_t>(m_curSel) < m_members.size()) {
        GuildMemberInfo& member = *std::next(m_members.begin(), m_curSel);
        // Position 0 can be neither given nor taken away here, and choosing the position a member
        // already has records nothing.
        if (positionId != 0 && member.m_positionId != 0 && member.m_positionId != positionId) {
            member.m_positionId = positionId;
            member.m_positionName = g_guildInfo.PositionNameRef(positionId);
            // Keyed by character id, so a later choice for the same member replaces the earlier
            // one: 3 and then 5 sends only 5.
            m_pendingPositions[member.m_characterId] = {member.m_accountId, member.m_characterId, positionId};
        }
    }
    PlaceOkButton();
    Invalidate();
}

void UIGuildMemberWnd::SendChanges() {
    if (m_pendingPositions.empty()) return;
    // The request carries no arguments; the changes travel through the store and must be there
    // before ToMode is called.
    g_guildInfo.m_pendingMemberPositions = m_pendingPositions;
    ToMode(MM_REQ_PKT_0155);
    // Emptied so that a second OK does not send the same changes again.
    m_pendingPositions.clear();
}

void UIGuildMemberWnd::OpenMemberMenu() {
    m_menuItems.clear();
    windowMgr.DeleteWindow(WID_POPUPMENU);
    const GuildMemberInfo* found = MemberAt(m_curSel);
    if (found) {
        const GuildMemberInfo member = *found;
        const std::string& master = g_guildInfo.m_masterName;
        m_menuItems.push_back({GetMsgString(129), kCmdInfo});
        if (member.m_characterId == g_session.m_charId) {
            // On the user's own row, leaving is offered to everyone but the guild's master.
            if (member.m_name != master) m_menuItems.push_back({GetMsgString(508), kCmdLeave});
        } else {
            // The master may expel any other member; a user with m_canExpel may too, except the
            // master.
            if (master == g_session.GetPlayerName() || (g_guildInfo.m_canExpel && member.m_name != master))
                m_menuItems.push_back({GetMsgString(509), kCmdExpel});
            // An invitation needs an online member, a user who leads a party, and a name not yet
            // found in that party.
            if (member.m_online == 1 && g_session.m_isPartyLeader &&
                g_session.GetPartyMemberByName(member.m_name.c_str()).valid == 0)
                m_menuItems.push_back(
                    {FormatMsgText(GetMsgString(1330), {BoundedText(member.m_name.c_str(), kNameBytes)}), kCmdParty});
        }
    }
    OpenMenu(m_menuItems, WID_GUILDMEMBER);
}

void UIGuildMemberWnd::RunMenuEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_menuItems.size()) return;
    // The menu answers later, so the member is looked up again by the current selection; with
    // none, the command is dropped.
    const GuildMemberInfo* found = MemberAt(m_curSel);
    if (!found) return;
    const GuildMemberInfo member = *found;
    switch (m_menuItems[static_cast<std::size_t>(index)].m_cmd) {
    case kCmdInfo: ToMode(MM_REQ_PKT_0157, member.m_accountId); break;
    case kCmdLeave:
        // The store's id is signed and the session's unsigned, hence the cast. The leave box opens
        // only if the selected member is still the user's own.
        if (static_cast<std::uint32_t>(member.m_accountId) == g_session.m_accountId)
            windowMgr.MakeWindow(WID_GUILDDIALOG75);
        break;
    case kCmdExpel:
        if (UIWindow* dialog = windowMgr.MakeWindow(WID_GUILDDIALOG76)) {
            // A local is enough, because the dialog copies the ids while it handles the message.
            const GuildExpelTarget target{g_guildInfo.m_guildId, member.m_accountId, member.m_characterId};
            dialog->SendMsg(this, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(&target), 0, 0);
        }
        break;
    case kCmdParty: {
        const std::string name = BoundedText(member.m_name.c_str(), kNameBytes);
        ToMode(MM_REQ_PKT_02C4, reinterpret_cast<std::intptr_t>(name.c_str()));
        break;
    }
    default: break;
    }
}

std::intptr_t UIGuildMemberWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                        std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) SendChanges();
        else if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_GUILD);
        else if (a == kPositionId && m_positionButton[0]) OpenPositionList(sender);
        return 0;
    case UM_SCROLLROWS:
    case UM_SCROLLPAGEUP:
    case UM_SCROLLPAGEDOWN:
        return ScrollRows(Rows(), message, a, [this] {
            UpdateScrollBar();
            Invalidate();
        });
    case UM_COMBOBOX_SELECTED: ChangePosition(static_cast<int>(a)); return 0;
    case UM_OPENMENU: OpenMemberMenu(); return 0;
    case UM_MENUSELECTED: RunMenuEntry(static_cast<int>(a)); return 0;
    case UM_REDRAW:
        // The fresh copy below replaces the edited positions, so notes about them must go too.
        // PlaceOkButton has to come after this, as it hides the button once nothing is pending.
        m_pendingPositions.clear();
        m_members = g_guildInfo.m_members;
        InvalidateAll();
        PlaceOkButton();
        UpdateScrollBar();
        return 0;
    default: return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
    }
}
