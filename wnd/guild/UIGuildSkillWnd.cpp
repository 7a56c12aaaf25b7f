/*
 * Lists the guild skills that are learned or can be raised, and turns clicks into requests to use,
 * raise or describe one. Rebuild filters the session's skill list into m_skills, and drawing, hit
 * testing and commands all find their entry there through a list index. The selection m_curItem
 * and the scroll position m_firstRow are kept apart, so the selected skill may be scrolled out of
 * view. SendMsg is the centre: the buttons, the menu and the window itself all act through its
 * messages.
 */
#include "wnd/guild/UIGuildSkillWnd.h"

#include <iterator>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0, kGrey = 0x787878;
constexpr int kMsgPassive = 286, kMsgDescribe = 322;

}  // namespace

// Negative indexes are refused before the cast to an unsigned type, so the initial m_curItem of -1
// simply yields null. The pointer goes stale when Rebuild clears the list.
const SkillInfo* UIGuildSkillWnd::RowAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_skills.size()) return nullptr;
    return &*std::next(m_skills.begin(), index);
}

void UIGuildSkillWnd::OnCreate(int w, int h) {
    MakeTabs();
    if (g_guildInfo.m_masterName.empty()) ToMode(MM_REQ_GUILD_PAGE, 0);
    ToMode(MM_REQ_GUILD_PAGE, 3);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kListTop, 1, h - 70);
    AddChild(m_scrollBar);
    m_columns = 1;
    // Heights from 286 to 317 give seven rows, e.g. (300 - 62) / 32 = 7, which matches the kRows
    // buttons made below. The divisor is 32, although rows are drawn kRowStep = 34 apart.
    m_visibleRows = (h - 62) / 32;
    for (int i = 0; i < kRows; ++i)
        m_skillUpButtons[i] = MakeBitmapButton(this, kBasic + "skill_up_a.bmp", kBasic + "skill_up_b.bmp",
                                               kBasic + "skill_up_c.bmp", 78, 45 + kRowStep * i, kSkillUpId + i);
    // Each kind of button has a run of consecutive ids, one per row: 177 to 183 for raising, 191
    // to 197 for level down, 198 to 204 for level up. The last two runs touch, so a larger kRows
    // needs new id bases.
    for (int i = 0; i < kRows; ++i) {
        const std::string left = kBasic + "arw_left.bmp", right = kBasic + "arw_right.bmp";
        m_useLevelDownButtons[i] = MakeBitmapButton(this, left, left, left, 112, 58 + kRowStep * i, kLevelDownId + i);
        m_useLevelUpButtons[i] = MakeBitmapButton(this, right, right, right, 192, 58 + kRowStep * i, kLevelUpId + i);
    }
    m_useButton = AddUiButton(this, "btn_use", 46, h - 24, ID_OK);
    m_closeButton = AddUiButton(this, "btn_close", 92, h - 24, ID_CLOSE);
    // Sent last because Rebuild lays out the scroll bar and buttons created above.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

void UIGuildSkillWnd::Rebuild() {
    m_skills.clear();
    const int count = static_cast<int>(g_session.m_guildSkillList.size());
    for (int i = 0; i < count; ++i) {
        const SkillInfo skill = g_session.GetGuildSkillAt(i);
        // A skill at level 0 stays in the list only while it can be raised; a learned one stays
        // even when it cannot.
        if (skill.m_isValid && (skill.m_upgradable || skill.m_level != 0)) m_skills.push_back(skill);
    }
    Invalidate();
    UpdateScrollBar();
    LayOutButtons();
}

void UIGuildSkillWnd::UpdateScrollBar() {
    guildwnd::UpdateScrollBar(m_scrollBar, Rows(), static_cast<int>(m_skills.size()));
}

// Must run after every change to the list or the scroll position, since the buttons belong to
// visible rows and not to skills. A raise button shows only for the master, with points left and a
// raisable skill in that row. Row 2 has y = 34 + 68 = 102 and its button at 113, the same place
// OnCreate gave it.
void UIGuildSkillWnd::LayOutButtons() {
    for (int i = 0; i < kRows; ++i) {
        const int y = 34 + kRowStep * i;
        const SkillInfo* skill = RowAt(m_firstRow + i);
        const bool raise = g_guildInfo.m_isMaster && i < m_visibleRows && skill && g_session.m_guildSkillPoints != 0 &&
                           skill->m_isValid && skill->m_upgradable != 0;
        if (m_skillUpButtons[i]) m_skillUpButtons[i]->Move(raise ? 78 : -200, raise ? y + 11 : y - 17);
        if (m_useLevelDownButtons[i]) m_useLevelDownButtons[i]->Move(-200, y);
        if (m_useLevelUpButtons[i]) m_useLevelUpButtons[i]->Move(-200, y);
    }
}

// With y = 80 the row is (80 - 41) / 34 = 1, counted from the first visible one. Clicks at x = 39
// or less, left of the icons, select nothing.
int UIGuildSkillWnd::HitTest(int x, int y) const {
    if (x <= 39 || y < kListTop || y >= kListTop + kRowStep * m_visibleRows) return -1;
    const int row = (y - kListTop) / kRowStep;
    return guildwnd::RowEntry(m_firstRow, m_columns, row, static_cast<int>(m_skills.size()));
}

void UIGuildSkillWnd::OnLBtnDown(int x, int y) {
    SelectRow(this, &m_curItem, HitTest(x, y));
    UIGuildWnd::OnLBtnDown(x, y);
}

void UIGuildSkillWnd::OnRBtnDown(int x, int y) { SelectRow(this, &m_curItem, HitTest(x, y)); }

// The press has already selected the row under the pointer, so the menu opens for that skill.
void UIGuildSkillWnd::OnRBtnUp(int, int) { SendMsg(this, UM_OPENMENU, 0, 0, 0); }

void UIGuildSkillWnd::OnWheel(int delta) { WheelRows(this, m_scrollBar, Rows(), delta); }

void UIGuildSkillWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const int count = static_cast<int>(m_skills.size());
    for (int k = 0; k < m_visibleRows * m_columns; ++k) {
        const int index = m_firstRow * m_columns + k;
        if (index >= count) break;
        const SkillInfo& skill = *RowAt(index);
        const int x0 = (k % m_columns) * 32, y0 = (k / m_columns) * kRowStep + kListTop;
        if (index == m_curItem) {
            // The level is tested first: an unlearned skill gets 10 whatever its cost, a learned
            // one without SP cost 14, and the rest 6.
            const int column = skill.m_level == 0 ? 10 : skill.m_spCost == 0 ? 14 : 6;
            ChipBox(this, x0 + 104, y0 + 2, 164, 28, column, 2);
        }
        DrawBitmapByName(x0 + 44, y0 + 4, (kUi + "item\\" + skill.m_skillName + ".bmp").c_str(), true);
        if (skill.m_level != 0) {
            TextOut(x0 + 113, y0 + 17, Printf(g_serviceType == 12 ? "Nv : %d" : "Lv : %d", skill.m_level).c_str(), 0,
                    kFont, kSize, kBlack);
            // Type 0 shows the passive text in place of a cost.
            const std::string sp = skill.m_type == 0 ? GetMsgString(kMsgPassive) : Printf("Sp : %d", skill.m_spCost);
            TextOut(x0 + 212, y0 + 17, sp.c_str(), 0, kFont, kSize, kBlack);
        }
        TextOut(x0 + 112, y0 + 5, skill.GetName().c_str(), 0, kFont, kSize, skill.m_level == 0 ? kGrey : kBlack);
    }
    TextOut(m_w - 100, m_h - 20, Printf("SkillPoint : %d", g_session.m_guildSkillPoints).c_str(), 0, kFont, kSize,
            kBlack);
}

// The order of m_menuItems matters: UM_MENUSELECTED brings back an index into it, so the vector
// must stay as it was when the menu opened.
void UIGuildSkillWnd::OpenMenu() {
    m_menuItems.clear();
    windowMgr.DeleteWindow(WID_POPUPMENU);
    const SkillInfo* skill = RowAt(m_curItem);
    if (skill && skill->m_isValid) m_menuItems.push_back({GetMsgString(kMsgDescribe), kCmdDescribe});
    guildwnd::OpenMenu(m_menuItems, WID_GUILDSKILL);
}

std::intptr_t UIGuildSkillWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                       std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            if (const SkillInfo* skill = RowAt(m_curItem); skill && skill->m_level != 0) {
                // The message carries the skill's address, so a local copy is sent; it lives until
                // SendMsg returns, even if m_skills is rebuilt meanwhile.
                const SkillInfo copy = *skill;
                SendMsg(this, UM_USESKILL, reinterpret_cast<std::intptr_t>(&copy), 0, 0);
            }
        } else if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_GUILD);
        } else if (a >= kSkillUpId && a < kSkillUpId + kRows) {
            // The id gives the visible row, and the scroll position turns it into a list index: id
            // 180 with m_firstRow = 2 is row 3, index 5. Points and validity are tested again at
            // the click.
            const SkillInfo* skill = RowAt(m_firstRow + static_cast<int>(a - kSkillUpId));
            if (g_session.m_guildSkillPoints != 0 && skill && skill->m_isValid)
                ToMode(MM_REQ_SKILL_UP, skill->m_skillId);
        }
        return 0;
    case UM_SCROLLROWS:
    case UM_SCROLLPAGEUP:
    case UM_SCROLLPAGEDOWN:
        return ScrollRows(Rows(), message, a, [this] {
            UpdateScrollBar();
            LayOutButtons();
            Invalidate();
        });
    case UM_REFRESHITEM: Rebuild(); return 0;
    // Here a is the index of the chosen menu entry, checked against the vector's size before it is
    // used. The skill is looked up anew from m_curItem, as the list may have changed while the
    // menu was open.
    case UM_MENUSELECTED: {
        const SkillInfo* skill = RowAt(m_curItem);
        if (!skill || !skill->m_isValid || a < 0 || static_cast<std::size_t>(a) >= m_menuItems.size() ||
            m_menuItems[static_cast<std::size_t>(a)].m_cmd != kCmdDescribe)
            return 0;
        if (UIWindow* describe = windowMgr.MakeWindow(WID_SKILLDESCRIBE))
            describe->SendMsg(this, UM_SKILLDESCRIBE, skill->m_skillId, 0, 0);
        return 0;
    }
    case UM_OPENMENU: OpenMenu(); return 0;
    // Here a is the address of a SkillInfo, which must stay valid for the whole call because it is
    // passed on to ToMode. When OpenSkillTextInput returns true, no use request is sent from here.
    // The level sent comes from the session and not from the entry.
    case UM_USESKILL: {
        const auto* skill = reinterpret_cast<const SkillInfo*>(a);
        if (skill && skill->m_level != 0 && !guildwnd::OpenSkillTextInput(skill->m_skillId, skill->m_type))
            ToMode(MM_ID_113, a, g_session.GetSkillUseLevel(skill->m_skillId));
        return 0;
    }
    default: return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
    }
}
