/*
 * Shows and operates the skills of one creature, with m_mode choosing which session data is read
 * and written. A refresh message copies the listable skills into m_skills, and the scroll bar, the
 * per-row buttons and the drawing all work from that copy and m_firstRow. Button ids carry a
 * visible row number, which is turned back into a list position before a skill is raised or its
 * use level stepped. Clicks and menu choices act on m_curItem and go out as mode messages. The
 * blink state is static, so a change noticed by one window also affects the other.
 */
#include "wnd/social/UISkillListSubWnd.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "app/text/MsgFormat.h"
#include "engine/device/BitmapRes.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF, kGrey = 0x787878, kRed = 0x0000FF, kKey = 0xFFFF00FF;
constexpr int kMsgPoints = 284, kMsgPassive = 286, kMsgDescribe = 322, kMsgHomunTitle = 937, kMsgMerTitle = 1262;
constexpr int kMinW = 232, kMaxW = 320, kMinH = 120, kMaxH = 288, kGridW = 280, kGridH = 120;
// An x position left of the window; buttons that don't apply to a row are moved there instead of
// being destroyed.
constexpr int kParked = -200;

bool IsLevelUse(const SkillInfo& skill) { return IsLevelUseSkillFromScript(skill.m_skillId) != 0; }

// "%2d": at least two characters, blank-padded on the left.
std::string Num2(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? " " + text : text;
}

// n pieces of a picture along a line from (x, y) in steps.
void TilePieces(UIWindow* window, const CBitmapRes* piece, int x, int y, int dx, int dy, int n) {
    // A picture that could not be had is skipped, so callers may pass the lookup result unchecked.
    if (!piece) return;
    for (int i = 0; i < n; ++i) window->DrawBitmap(x + dx * i, y + dy * i, piece, true);
}

}  // namespace

std::int32_t UISkillListSubWnd::m_blinkOn = 0;
std::uint8_t UISkillListSubWnd::m_lastSkillCount = 0;
std::uint32_t UISkillListSubWnd::m_lastChangeTime = 0;
std::int32_t UISkillListSubWnd::m_lastRaisedSkill = 0;

// Here and in the three accessors below, a mode other than 1 is taken as the mercenary, so m_mode
// must be set before the first use.
int UISkillListSubWnd::WindowId() const { return m_mode == 1 ? WID_HOMUNSKILLLIST : WID_MERSKILLLIST; }

int UISkillListSubWnd::SkillPoints() const {
    return m_mode == 1 ? g_session.m_homunSkillPoints : g_session.m_merSkillPoints;
}

int UISkillListSubWnd::UseLevel(int skillId) const {
    return m_mode == 1 ? g_session.GetHomunSkillUseLevel(skillId) : g_session.GetMerSkillUseLevel(skillId);
}

void UISkillListSubWnd::SetUseLevel(int skillId, int level) {
    if (m_mode == 1) g_session.SetHomunSkillUseLevel(skillId, level);
    else g_session.SetMerSkillUseLevel(skillId, level);
}

int UISkillListSubWnd::ShownUseLevel(const SkillInfo& skill) const {
    const int use = UseLevel(skill.m_skillId);
    // With a learned level of 5, a stored 0 or 7 gives 5, while a stored 3 stays 3. Nothing is
    // written back here; Rebuild does that.
    return use < 1 || use > skill.m_level ? skill.m_level : use;
}

SkillInfo UISkillListSubWnd::RowAt(int index) const {
    // Callers may pass -1 or a stale position and test m_isValid on the result. The record is a
    // copy, found by walking the list from its start.
    if (index < 0 || static_cast<std::size_t>(index) >= m_skills.size()) return SkillInfo{};
    return *std::next(m_skills.begin(), index);
}

void UISkillListSubWnd::OnCreate(int w, int h) {
    m_resizer = new UIResizer;
    m_resizer->SetBitmap((kUi + "btn_resize.bmp").c_str());
    m_resizer->SetDirection(kResizeControl);
    m_resizer->SetColors(static_cast<int>(kKey), static_cast<int>(kKey));
    m_resizer->Create(16, 16);
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, 14, 1, h - 38);
    AddChild(m_scrollBar);
    m_useButton = AddUiButton(this, "btn_use", w - 107, h - 24, ID_OK);
    m_closeButton = AddUiButton(this, "btn_close", w - 61, h - 24, ID_CLOSE);
    m_columns = 1;
    // The 38 pixels are the part of the height not given to rows: a height of 120 leaves 82, which
    // is 2 full rows.
    m_visibleRows = (h - 38) / kRowStep;
    MakeBaseButton();
    MakeCloseButton("Alt+S");
    const std::string left = kBasic + "arw_left.bmp", right = kBasic + "arw_right.bmp";
    for (int i = 0; i < kRows; ++i) {
        m_skillUpButtons[i] = MakeBitmapButton(this, kBasic + "skill_up_a.bmp", kBasic + "skill_up_b.bmp",
                                               kBasic + "skill_up_c.bmp", 78, 21 + kRowStep * i, kSkillUpId + i);
        m_useLevelDownButtons[i] = MakeBitmapButton(this, left, left, left, 112, 34 + kRowStep * i, kLevelDownId + i);
        m_useLevelUpButtons[i] = MakeBitmapButton(this, right, right, right, 192, 34 + kRowStep * i, kLevelUpId + i);
    }
    // Fills the list at once. It comes last because Rebuild lays out the buttons and needs
    // m_visibleRows and the scroll bar.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

// There is no timer behind the blink: it is checked on a message or a mouse hover, so it lasts
// until the first of these after kBlinkMs.
void UISkillListSubWnd::EndBlinkWhenDue() {
    if (!m_blinkOn) return;
    // The difference is unsigned, so a start later than now normally gives a huge value and ends
    // the blink. The second test catches the case where the wrapped difference is still small.
    const std::uint32_t now = NowMs();
    // A start in the future: the clock went back.
    if (now - m_lastChangeTime <= static_cast<std::uint32_t>(kBlinkMs) && m_lastChangeTime <= now) return;
    m_blinkOn = 0;
    Invalidate();
}

void UISkillListSubWnd::Rebuild() {
    m_skills.clear();
    const int count = static_cast<int>(m_mode == 1 ? g_session.m_homunSkillList.size()
                                                   : g_session.m_merSkillList.size());
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        const SkillInfo skill = m_mode == 1 ? g_session.GetHomunSkillAt(i) : g_session.GetMerSkillAt(i);
        // A skill is listed when it is learned or can be raised; one at level 0 that can't be
        // raised is left out.
        if (!skill.m_isValid || (skill.m_upgradable == 0 && skill.m_level == 0)) continue;
        m_skills.push_back(skill);
        ++listed;
    }
    // Brings stored use levels back into 1 .. learned level, so that a use sends a level the
    // creature has. Unlearned skills are passed over, as they have no valid level.
    for (const SkillInfo& skill : m_skills) {
        if (skill.m_level == 0 || !IsLevelUse(skill)) continue;
        const int use = UseLevel(skill.m_skillId);
        if (use < 1 || use > skill.m_level) SetUseLevel(skill.m_skillId, skill.m_level);
    }
    // The first differing count is just recorded, because m_lastChangeTime is still 0; later ones
    // start the blink. The count is compared as a byte, matching the type of m_lastSkillCount.
    if (static_cast<std::uint8_t>(listed) != m_lastSkillCount) {
        if (m_lastChangeTime != 0) m_blinkOn = 1;
        m_lastSkillCount = static_cast<std::uint8_t>(listed);
        m_lastChangeTime = NowMs();
    }
    Invalidate();
    // Before the buttons, since Rows() hands the scroll helper a pointer to m_firstRow and the
    // layout reads that value.
    UpdateScrollBar();
    LayOutButtons();
}

void UISkillListSubWnd::UpdateScrollBar() {
    guildwnd::UpdateScrollBar(m_scrollBar, Rows(), static_cast<int>(m_skills.size()));
}

// Places the buttons for the rows now in view, so it must run again whenever the list, the first
// row or the height changes. Button i belongs to list position m_firstRow + i. For i = 2, y is 98:
// the arrows go there and the raise button to 85, the same places OnCreate gave them.
void UISkillListSubWnd::LayOutButtons() {
    const int points = SkillPoints();
    for (int i = 0; i < kRows; ++i) {
        const int y = 34 + kRowStep * i;
        const bool shown = i < m_visibleRows && m_firstRow + i < static_cast<int>(m_skills.size());
        const SkillInfo skill = RowAt(m_firstRow + i);
        const bool raise = shown && points != 0 && skill.m_isValid && skill.m_upgradable != 0;
        const bool arrows = shown && skill.m_isValid && skill.m_level != 0 && IsLevelUse(skill);
        if (m_skillUpButtons[i]) m_skillUpButtons[i]->Move(raise ? 78 : kParked, raise ? y - 13 : y - 17);
        if (m_useLevelDownButtons[i]) m_useLevelDownButtons[i]->Move(arrows ? 112 : kParked, y);
        if (m_useLevelUpButtons[i]) m_useLevelUpButtons[i]->Move(arrows ? 192 : kParked, y);
    }
}

void UISkillListSubWnd::ResizeOnGrid(int w, int h) {
    w = std::clamp(w, kMinW, kMaxW);
    h = std::clamp(h, kMinH, kMaxH);
    // Snaps to whole grid steps from the base size, with the division rounding towards zero. A
    // width of 320 becomes 312, 250 becomes 280 and 232 becomes 248; a height of 200 becomes 184.
    // The largest height, 288, becomes 280 and shows 7 rows, which is as many as kRows has buttons
    // for.
    w = kGridW + (w - kGridW) / kRowStep * kRowStep;
    h = kGridH + (h - kGridH) / kRowStep * kRowStep;
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_columns = 1;
        m_visibleRows = (h - 38) / kRowStep;
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_useButton) m_useButton->Move(w - 107, h - 24);
        if (m_closeButton) m_closeButton->Move(w - 61, h - 24);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
        }
        UpdateScrollBar();
        LayOutButtons();
    }
    windowMgr.UpdateSnapRect(this);
}

int UISkillListSubWnd::HitTest(int x, int y) const {
    // Points left of the icon column, above the list or below the last full row hit nothing.
    // Otherwise y = 60 gives (60 - 17) / 32, visible row 1.
    if (x <= 39 || y < kListTop || y >= kListTop + kRowStep * m_visibleRows) return -1;
    const int row = (y - kListTop) / kRowStep;
    return guildwnd::RowEntry(m_firstRow, m_columns, row, static_cast<int>(m_skills.size()));
}

SkillInfo UISkillListSubWnd::IconHit(int x, int y) const {
    // HitTest already refuses x up to 39, which leaves 40 to 71 for the icon.
    if (x >= 72) return SkillInfo{};
    return RowAt(HitTest(x, y));
}

void UISkillListSubWnd::OnLBtnDown(int x, int y) {
    if (y < kListTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // The click selects first, even when no drag follows; a point outside the rows passes -1.
    SelectRow(this, &m_curItem, HitTest(x, y));
    const SkillInfo skill = IconHit(x, y);
    CGameMode* game = g_modeMgr.GetGameMode();
    // A drag needs a learned skill whose type isn't 0, the type DrawRow labels as passive.
    if (!skill.m_isValid || skill.m_level == 0 || skill.m_type == 0 || !game) return;
    game->BeginSkillDrag(8, skill.m_skillId, skill.m_skillName.c_str(),
                         g_session.GetSkillUseLevelAnyOwner(skill.m_skillId), -1);
}

void UISkillListSubWnd::OnLBtnDblClk(int x, int y) {
    if (y < kListTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // Uses the selected row rather than the one under the pointer. The message gets the address of
    // this local copy, which is valid until the call returns.
    SkillInfo skill = RowAt(m_curItem);
    if (skill.m_isValid && skill.m_level != 0 && skill.m_spCost != 0)
        SendMsg(this, UM_USESKILL, reinterpret_cast<std::intptr_t>(&skill), 0, 0);
}

void UISkillListSubWnd::OnMouseHover(int, int) { EndBlinkWhenDue(); }

// Selects on press so that the menu opened on release is about the row under the press.
void UISkillListSubWnd::OnRBtnDown(int x, int y) { SelectRow(this, &m_curItem, HitTest(x, y)); }

void UISkillListSubWnd::OnRBtnUp(int, int) { SendMsg(this, UM_OPENMENU, 0, 0, 0); }

void UISkillListSubWnd::OnWheel(int delta) { WheelRows(this, m_scrollBar, Rows(), delta); }

void UISkillListSubWnd::DrawFrame() {
    CResMgr* res = CResMgr::GetInstance();
    // The handles stay in this array until the function ends, because the raw bitmap pointers are
    // used after the lambda has returned.
    CResHandle keep[5];
    const auto bitmapOf = [res](const std::string& name, CResHandle* held) {
        *held = res->Get(ResolveSkinPath((kBasic + name).c_str()).c_str());
        return held->As<CBitmapRes>();
    };
    const char* suffix = m_blinkOn == 1 ? "2.bmp" : ".bmp";
    if (const CBitmapRes* left = bitmapOf(std::string("titlebar_left") + suffix, &keep[0])) DrawBitmap(0, 0, left, true);
    if (const CBitmapRes* right = bitmapOf(std::string("titlebar_right") + suffix, &keep[1]))
        DrawBitmap(m_w - right->m_width, 0, right, true);
    // Rounded up so that no gap is left: a width of 280 has 256 pixels to fill, which takes 22
    // pieces of 12. The side borders do the same with pieces of 8.
    TilePieces(this, bitmapOf(std::string("titlebar_mid") + suffix, &keep[2]), 12, 0, 12, 0, (m_w - 24 + 11) / 12);
    const int listH = m_h - 38, pieces = (listH + 7) / 8;
    TilePieces(this, bitmapOf("itemwin_left.bmp", &keep[3]), 0, kListTop, 0, 8, pieces);
    if (const CBitmapRes* right = bitmapOf("itemwin_right.bmp", &keep[4]))
        TilePieces(this, right, m_w - right->m_width, kListTop, 0, 8, pieces);
    const int rows = listH / kRowStep;
    // These two boxes fill what whole 32-pixel steps leave over. At 280 by 120 that is 28 pixels
    // of width and 18 of height.
    ChipBox(this, 20, kListTop, (m_w - 60) % kRowStep, listH, 2, 2);
    ChipBox(this, 20, kListTop + kRowStep * rows, m_w - 24, listH % kRowStep, 2, 2);
    DrawButtonBar(2, 1);
    for (int k = 0; k < rows; ++k) DrawItemSlot(40, kListTop + kRowStep * k);
    ChipBox(this, 72, kListTop, (m_w - 40) / kRowStep * kRowStep - kRowStep, kRowStep * rows, 2, 2);
    const char* title = GetMsgString(m_mode == 1 ? kMsgHomunTitle : kMsgMerTitle);
    // The white copy, one pixel right and down, has to be drawn first so the black text lies over
    // it.
    TextOut(17, 4, title, 0, kFont, kSize, kWhite);
    TextOut(16, 3, title, 0, kFont, kSize, kBlack);
    const std::string points = FormatMsgText(GetMsgString(kMsgPoints), {std::to_string(SkillPoints())});
    TextOut(16, m_h - 20, points.c_str(), 0, kFont, kSize, kBlack);
}

void UISkillListSubWnd::DrawRow(const SkillInfo& skill, int x0, int y0, bool selected) {
    if (selected) {
        // The highlight differs for unlearned skills, for learned ones without an SP cost, and for
        // the rest, which are those the use button accepts.
        const int column = skill.m_level == 0 ? 10 : skill.m_spCost == 0 ? 14 : 6;
        ChipBox(this, x0 + 104, y0 + 2, 164, 28, column, 2);
    }
    DrawBitmapByName(x0 + 44, y0 + 4, (kUi + "item\\" + skill.m_skillName + ".bmp").c_str(), true);
    if (skill.m_level != 0) {
        const bool levelUse = IsLevelUse(skill);
        const char* word = g_serviceType == 12 ? "Nv :" : "Lv :";
        const int use = ShownUseLevel(skill);
        if (levelUse) {
            TextOut(x0 + 124, y0 + 17, word, 0, kFont, kSize, kBlack);
            // Red marks a use level set below the learned one.
            TextOut(x0 + 149, y0 + 17, Num2(use).c_str(), 0, kFont, kSize, use == skill.m_level ? kBlack : kRed);
            TextOut(x0 + 168, y0 + 17, ("/ " + Num2(skill.m_level)).c_str(), 0, kFont, kSize, kBlack);
        } else {
            TextOut(x0 + 113, y0 + 17, Printf("%s %d", word, skill.m_level).c_str(), 0, kFont, kSize, kBlack);
        }
        std::string sp;
        if (skill.m_type == 0) {
            sp = GetMsgString(kMsgPassive);
        } else {
            const int atUse = levelUse ? skill.GetLevelSpAmount(use) : 0;
            // The cost at the chosen level wins; where it is 0, or the skill has no chosen level,
            // the general cost is shown.
            sp = Printf("Sp : %d", atUse != 0 && use <= skill.m_level ? atUse : skill.m_spCost);
        }
        TextOut(x0 + 212, y0 + 17, sp.c_str(), 0, kFont, kSize, kBlack);
    }
    TextOut(x0 + 112, y0 + 5, skill.GetName().c_str(), 0, kFont, kSize, skill.m_level == 0 ? kGrey : kBlack);
}

void UISkillListSubWnd::OnDraw() {
    DrawFrame();
    const int count = static_cast<int>(m_skills.size());
    auto it = m_skills.begin();
    const int first = m_firstRow * m_columns;
    // Checked before advancing, since moving a list iterator past the end is undefined.
    if (first >= count) return;
    std::advance(it, first);
    for (int k = 0; k < m_visibleRows * m_columns && it != m_skills.end(); ++k, ++it) {
        const int x0 = (k % m_columns) * kRowStep, y0 = (k / m_columns) * kRowStep + kListTop;
        DrawRow(*it, x0, y0, first + k == m_curItem);
    }
}

void UISkillListSubWnd::OpenMenu() {
    m_menuItems.clear();
    windowMgr.DeleteWindow(WID_POPUPMENU);
    // The position in m_menuItems is what UM_MENUSELECTED brings back, so the items must stay as
    // they are while the menu is open.
    if (RowAt(m_curItem).m_isValid) m_menuItems.push_back({GetMsgString(kMsgDescribe), kCmdDescribe});
    guildwnd::OpenMenu(m_menuItems, WindowId());
}

void UISkillListSubWnd::Raise(int row) {
    if (SkillPoints() == 0) return;
    const SkillInfo skill = RowAt(m_firstRow + row);
    // Outside a blink the raised skill is remembered. During one, just that skill may be raised
    // again, so a click on a row that has shifted can't spend a point on a different skill.
    if (!m_blinkOn) {
        m_lastRaisedSkill = skill.m_skillId;
        if (skill.m_isValid) ToMode(MM_REQ_SKILL_UP, skill.m_skillId);
    } else if (skill.m_isValid && skill.m_skillId == m_lastRaisedSkill) {
        ToMode(MM_REQ_SKILL_UP, skill.m_skillId);
    }
}

void UISkillListSubWnd::StepUseLevel(int row, int step) {
    const SkillInfo skill = RowAt(m_firstRow + row);
    if (!skill.m_isValid) return;
    // Kept within 1 .. learned level: at level 5, stepping up from 5 stays 5, and stepping down
    // from 1 stays 1. The learned level is applied last.
    const int level = std::min(std::max(UseLevel(skill.m_skillId) + step, 1), skill.m_level);
    SetUseLevel(skill.m_skillId, level);
    Invalidate();
}

std::intptr_t UISkillListSubWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) {
    EndBlinkWhenDue();
    switch (message) {
    case UM_COMMAND:
        if (a == ID_OK) {
            SkillInfo skill = RowAt(m_curItem);
            if (skill.m_isValid && skill.m_level != 0 && skill.m_spCost != 0)
                SendMsg(this, UM_USESKILL, reinterpret_cast<std::intptr_t>(&skill), 0, 0);
        } else if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WindowId());
        } else if (a >= kSkillUpId && a < kSkillUpId + kRows) {
            Raise(static_cast<int>(a - kSkillUpId));
        } else if (a >= kLevelDownId && a < kLevelDownId + kRows) {
            StepUseLevel(static_cast<int>(a - kLevelDownId), -1);
        } else if (a >= kLevelUpId && a < kLevelUpId + kRows) {
            StepUseLevel(static_cast<int>(a - kLevelUpId), 1);
        }
        return 0;
    case UM_SCROLLROWS:
    case UM_SCROLLPAGEUP:
    case UM_SCROLLPAGEDOWN:
        // The callback brings the scroll bar, buttons and picture in line with the new first row.
        return ScrollRows(Rows(), message, a, [this] {
            UpdateScrollBar();
            LayOutButtons();
            Invalidate();
        });
    case UM_RESIZE:
        if (a == kResizeControl) ResizeOnGrid(static_cast<int>(b), static_cast<int>(c));
        return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_SETWNDINFO:
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        // The saved size goes through the resize message, so it is clamped and snapped like a drag
        // of the corner.
        if (m_wndInfo) SendMsg(this, UM_RESIZE, kResizeControl, m_wndInfo->w, m_wndInfo->h);
        return 0;
    case UM_MENUSELECTED: {
        const SkillInfo skill = RowAt(m_curItem);
        // The row and the menu index are both checked again, because the list may have been
        // rebuilt while the menu was open.
        if (!skill.m_isValid || a < 0 || static_cast<std::size_t>(a) >= m_menuItems.size() ||
            m_menuItems[static_cast<std::size_t>(a)].m_cmd != kCmdDescribe)
            return 0;
        if (UIWindow* describe = windowMgr.MakeWindow(WID_SKILLDESCRIBE))
            describe->SendMsg(this, UM_SKILLDESCRIBE, skill.m_skillId, 0, 0);
        return 0;
    }
    case UM_OPENMENU: OpenMenu(); return 0;
    case UM_USESKILL: {
        const auto* skill = reinterpret_cast<const SkillInfo*>(a);
        // When OpenSkillTextInput returns true nothing is sent from here. Otherwise the caller's
        // pointer is passed on with the stored use level.
        if (skill && skill->m_level != 0 && !guildwnd::OpenSkillTextInput(skill->m_skillId, skill->m_type))
            ToMode(MM_ID_113, a, UseLevel(skill->m_skillId));
        return 0;
    }
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
