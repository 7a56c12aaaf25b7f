/*
 * Shows the learnable skills by tab, as a plain list or as a tree, and lets the player plan raises
 * before sending them. The session's lists hold the real levels; m_lists holds working copies that
 * RaiseSkill changes while m_pointsLeft counts down, and a level above the session's is drawn as
 * pending. Apply sends one request per planned level, while Reset or any refresh goes back to the
 * session's data. After a change of tab, size or scroll position UpdateMetrics must run before
 * LayoutControls, which uses its row counts. m_fullRedraw tells OnDraw to paint more than the
 * small figure.
 */
#include "wnd/char/UISkillListWnd.h"

#include <algorithm>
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
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIMenuList.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/SkillCharPreview.h"
#include "wnd/social/UIChatWnd.h"

namespace {

enum : int {
    kStatSkillPoints = 12,
    kMsgTitle = 283,
    kMsgPoints = 284,
    kMsgPassive = 286,
    kMsgApplyAsk = 1377,
    kMsgShowDescript = 1376,
    kShowInfo = 61,  // the skill-description window's message: (skill id, upgradable, level, form)
};
const int kTabCaptions[3] = {1378, 1379, 1395};

// The colours are laid out with red in the low byte, as DrawListView builds them: r | g << 8 | b
// << 16. That is why blue is 0xFF0000 here.
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF;
constexpr std::uint32_t kGrey = 0x787878, kTreeText = 0x666666, kPendingLevel = 0xFF3C7F, kUseLevel = 0x7F3CFF;
constexpr std::uint32_t kFrameGrey = 0xC3C3C3, kChainFill = 0xCCC0FF, kChainEdge = 0xC1B6FF, kRaisable = 0xF0C4AF;
constexpr std::uint32_t kTabMark = 0xE1E7FC, kKey = 0xFFFF00FF;
// Far outside the window, so a parked button is neither seen nor hit. Parking stands in for hiding
// throughout LayoutControls.
constexpr int kParked = -200;
constexpr int kCellW = 68, kCellH = 56, kTreeLeft = 76, kTreeTop = 44, kListTextX = 112;
const char kFallbackIcon[] = "유저인터페이스\\item\\am_berserkpitcher.bmp";

// kPlain is not a tint: DrawIcon takes it as the sign to draw the picture unchanged.
enum Tint : int { kTintGrey = 0, kTintRed = 1, kTintBlue = 3, kPlain = -1 };

std::string Ui(const char* name) { return std::string("유저인터페이스\\") + name; }
std::string Num(int value) { return std::to_string(value); }
// "%2d": at least two characters, blank-padded on the left.
std::string Num2(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? " " + text : text;
}

// The tab of a prerequisite by its id range.
int TabOfSkill(int id) {
    // Both ends of each range belong to it. Any id outside them counts as tab 1: 54 gives 0, 55
    // gives 1, 2100 gives 2.
    if ((id >= 1 && id <= 54) || (id >= 142 && id <= 157) || (id >= 411 && id <= 444)) return 0;
    if (id >= 2000 && id <= 2532) return 2;
    return 1;
}

// The use level shown: the chosen one, or the learned level when none fits.
int ShownUseLevel(const SkillInfo& entry) {
    const int use = g_session.GetSkillUseLevel(entry.m_skillId);
    return use < 1 || use > entry.m_level ? entry.m_level : use;
}

bool IsLevelUse(const SkillInfo& entry) { return IsLevelUseSkillFromScript(entry.m_skillId) != 0; }

UIBitmapButton* ArrowButton(UIWindow* parent, const char* picture, int id, int x, int y) {
    const std::string name = charwnd::BasicPicture(picture);
    return MakeBitmapButton(parent, name, name, name, x, y, id, nullptr, 1, 1);
}

UIBitmapButton* NamedButton(UIWindow* parent, const char* base, int id, int x, int y) {
    return MakeBitmapButton(parent, Ui(base) + ".bmp", Ui(base) + "_a.bmp", Ui(base) + "_b.bmp", x, y, id, nullptr, 1,
                            1);
}

void Park(UIWindow* w) { w->Move(kParked, kParked); }

}  // namespace

UISkillListWnd::~UISkillListWnd() {
    for (auto& list : m_lists) list.clear();
    m_chain.clear();
    m_pendingRaises.clear();
}

// The session's flag means the opposite, the simple list. As it lives there and not in the window,
// the chosen view outlasts a closed window.
bool UISkillListWnd::IsTreeView() { return g_session.m_isSimpleSkillWnd == 0; }

int UISkillListWnd::SkillPoints() const { return g_session.GetStatusValue(kStatSkillPoints); }

// Capped at 3 because the result bounds loops over the three skill lists; 0 before the strip
// exists.
int UISkillListWnd::TabCount() const { return m_tabStrip ? std::min(m_tabStrip->m_itemCount, 3) : 0; }

void UISkillListWnd::StoreInfo() { UIRecordFrameWnd::StoreInfo(); }

// All controls have to exist before the refresh at the end, since Reload runs UpdateMetrics and
// LayoutControls, which use them without null checks. The places given to the raise and level
// buttons here are provisional: that first layout parks them and puts back only those needed.
void UISkillListWnd::OnCreate(int w, int h) {
    m_previewStart = NowMs();
    m_tabStrip = new UIMenuList;
    m_tabStrip->Setup(0, 17, 90, 0, 0, 0, 0, 0, 0, 0, 0);
    m_tabStrip->Move(0, 6);
    AddChild(m_tabStrip);
    MakeBaseButton()->Move(22, 5);
    m_miniButton = MakeMiniButton(nullptr);
    m_miniButton->Move(w - 30, 5);
    m_closeButton = MakeCloseButton("Alt+S");
    m_closeButton->Move(w - 16, 5);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->Create(w - 15, kTop, 1, h - kBottomMargin - kTop);
    AddChild(m_scrollBar);
    const std::string up = charwnd::BasicPicture("skill_up_a.bmp"), over = charwnd::BasicPicture("skill_up_b.bmp"),
                      down = charwnd::BasicPicture("skill_up_c.bmp");
    // Each button's command is a base id plus its index, and SendMsg subtracts the base again to
    // find the row or cell.
    for (int i = 0; i < kRaiseButtons; ++i)
        m_raiseButtons[i] = MakeBitmapButton(this, up, over, down, 78, 21 + kRowHeight * i, kRaise + i, nullptr, 1, 1);
    for (int i = 0; i < kCells; ++i) m_downButtons[i] = ArrowButton(this, "arw_left.bmp", kLevelDown + i, 106, 34 + 32 * i);
    for (int i = 0; i < kCells; ++i) m_upButtons[i] = ArrowButton(this, "arw_right.bmp", kLevelUp + i, 198, 34 + 32 * i);
    m_applyButton = NamedButton(this, "btn_apply", kApply, w - 100, h - 27);
    m_resetButton = NamedButton(this, "btn_reset", kReset, w - 50, h - 27);
    // Nothing is planned yet; LayoutControls enables both once m_pending is set.
    m_applyButton->m_isDisabled = m_resetButton->m_isDisabled = 1;
    m_descriptCheck = new UICheckBox;
    m_descriptCheck->SetBitmapsAndCaption(Ui("checkbox_1.bmp").c_str(), Ui("checkbox_0.bmp").c_str(),
                                          GetMsgString(kMsgShowDescript));
    m_descriptCheck->Create(95, 12);
    m_descriptCheck->Move(w - 130, 5);
    m_descriptCheck->m_state = g_session.m_bShowSkillDescript ? 1 : 0;
    AddChild(m_descriptCheck);
    m_resizer = new UIResizer;
    m_resizer->SetBitmap(Ui("btn_resize.bmp").c_str());
    m_resizer->SetDirection(UIResizer::kBottom);
    m_resizer->SetColors(static_cast<int>(kKey), static_cast<int>(kKey));
    m_resizer->Create(16, 16);
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    AddTabs(0);
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
}

// Entries for the non-empty session lists from index from on; the last one added is shown.
void UISkillListWnd::AddTabs(int from) {
    for (int i = std::max(from, 0); i < 3; ++i) {
        if (g_session.m_skillTreeLists[i].empty()) continue;
        m_tabStrip->AddItem(GetMsgString(kTabCaptions[i]));
        // m_curTab indexes the session's lists but is also used as the strip's entry number. The
        // two agree only while no empty list comes before a filled one.
        m_curTab = i;
    }
    m_tabStrip->m_curItem = m_curTab;
    m_tabStrip->Invalidate();
}

void UISkillListWnd::ClearTabMarks() {
    // -1 means no fill, so this removes the marks BuildNeedChain put on other tabs.
    std::fill(m_tabStrip->m_itemFills.begin(), m_tabStrip->m_itemFills.end(), -1);
    m_tabStrip->Invalidate();
}

// Raises are planned on these copies, so the session's levels stay as they are and can be compared
// with them.
void UISkillListWnd::CopySessionLists() {
    for (int i = 0; i < 3; ++i)
        m_lists[i].assign(g_session.m_skillTreeLists[i].begin(), g_session.m_skillTreeLists[i].end());
}

// Drops every planned raise: points and levels come from the session again. Since UM_REFRESHITEM
// ends here, a refresh from outside also discards a plan not yet applied.
void UISkillListWnd::Reload() {
    m_pending = false;
    m_pointsLeft = SkillPoints();
    CopySessionLists();
    m_pendingRaises.clear();
    UpdateMetrics();
    LayoutControls();
    Invalidate();
}

void UISkillListWnd::UpdateMetrics() {
    const std::vector<SkillInfo>& list = m_lists[m_curTab];
    int total = 0;
    if (IsTreeView()) {
        m_columns = kTreeColumns;
        m_shownRows = kTreeRows;
        int highest = 0;
        for (const SkillInfo& e : list) highest = std::max(highest, e.m_treePos);
        // Positions count from 0, so the row of the highest one is its quotient plus one. Entries
        // at -1 have no place in the tree and do not count; an empty tab still has one row.
        total = highest / kTreeColumns + 1;
    } else {
        m_columns = 1;
        m_shownRows = std::max((m_h - kBottomMargin - 30) / kRowHeight, 0);
        total = static_cast<int>(list.size());
    }
    m_scrollBar->Move(m_w - 15, kTop);
    if (total > m_shownRows) {
        m_needScroll = true;
        m_scrollBar->SetRange(total - m_shownRows, m_shownRows, total);
        // Keeps the last page full: with 20 rows in all and 8 shown, the first row can be at most
        // 12. Callers rely on this to correct an m_firstRow that is out of range.
        m_firstRow = std::clamp(m_firstRow, 0, total - m_shownRows);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_needScroll = false;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_shownRows, total);
        m_scrollBar->SetPos(0);
    }
    m_scrollBar->Invalidate();
    m_fullRedraw = true;
}

// Places the controls for the current view, scroll position and pending state. The row and cell
// buttons are all parked first, and only those whose skill can use them are moved back, so none is
// left from the layout before.
void UISkillListWnd::LayoutControls() {
    int margin = 0;
    if (!IsTreeView()) {
        // The hovered cell is a list place in one view and a tree position in the other, and rows
        // may have moved under the pointer, so it is forgotten here.
        m_hoveredCell = kNoCell;
        m_resizer->Move(m_w - 15, m_h - 15);
        margin = 15;
    } else {
        // The tree has a fixed size, so its grip is moved out of the window.
        m_resizer->Move(-100, -100);
    }
    m_miniButton->Move(m_w - 30, 5);
    m_closeButton->Move(m_w - 16, 5);
    m_applyButton->Move(m_w - margin - 100, m_h - 27);
    m_resetButton->Move(m_w - margin - 50, m_h - 27);
    for (UIBitmapButton* b : {m_applyButton, m_resetButton}) {
        b->m_isDisabled = m_pending ? 0 : 1;
        if (!m_pending) b->SetState(0);
    }
    m_descriptCheck->Move(m_w - 130, 5);
    for (UIBitmapButton* b : m_raiseButtons) Park(b);
    for (int i = 0; i < kCells; ++i) {
        Park(m_downButtons[i]);
        Park(m_upButtons[i]);
    }
    const std::vector<SkillInfo>& list = m_lists[m_curTab];
    if (!IsTreeView()) {
        // The row also indexes the level arrows, so kCells must not be smaller than kRaiseButtons.
        for (int i = 0; i < kRaiseButtons && i < m_shownRows; ++i) {
            const int place = m_firstRow * m_columns + i;
            if (place >= static_cast<int>(list.size())) break;
            const SkillInfo e = GetEntryAt(place, false);
            const int y = 48 + kRowHeight * i;
            // A raise button appears only if a click could succeed: a valid, upgradable skill
            // below its maximum, with points left.
            if (e.m_isValid && e.m_level < e.m_maxLevel && m_pointsLeft != 0 && e.m_upgradable)
                m_raiseButtons[i]->Move(78, y - 14);
            // Use levels cannot be stepped while raises are pending. The list text then moves left
            // into the free space.
            if (!m_pending && e.m_isValid && e.m_level > 0 && IsLevelUse(e)) {
                m_downButtons[i]->Move(112, y);
                m_upButtons[i]->Move(192, y);
            }
        }
        return;
    }
    if (m_pending) return;
    for (const SkillInfo& e : list) {
        // The cell on the visible page: the rows scrolled away are taken off the position. With
        // m_firstRow 1, position kTreeColumns + 2 is cell 2, and a negative result lies above the
        // page.
        const int c = e.m_treePos - m_firstRow * kTreeColumns;
        if (c < 0 || c >= kCells || !e.m_isValid || e.m_treePos == -1 || e.m_level <= 0 || !IsLevelUse(e)) continue;
        const int x = (c % kTreeColumns) * kCellW, y = (c / kTreeColumns) * kCellH + 70;
        m_downButtons[c]->Move(x + 56, y);
        m_upButtons[c]->Move(x + 111, y);
    }
}

// A cell is a tree position in the tree and a running number in the list, counted from the top of
// the whole tab and not of the page. fromSession picks the real levels instead of the planned
// ones. If nothing fits, an empty SkillInfo comes back, so callers test m_isValid.
SkillInfo UISkillListWnd::GetEntryAt(int cell, bool fromSession) const {
    if (m_curTab < 0 || m_curTab > 2 || cell < 0) return SkillInfo();
    const auto search = [&](const auto& list) -> SkillInfo {
        int place = 0;
        for (const SkillInfo& e : list) {
            if (IsTreeView() ? e.m_treePos == cell : place == cell) return e;
            ++place;
        }
        return SkillInfo();
    };
    return fromSession ? search(g_session.m_skillTreeLists[m_curTab]) : search(m_lists[m_curTab]);
}

// Searches the tabs the strip shows, because a prerequisite can be on another tab than the current
// one. An empty SkillInfo means not found.
SkillInfo UISkillListWnd::FindEntry(int skillId, bool fromSession) const {
    for (int tab = 0; tab < TabCount(); ++tab) {
        if (fromSession) {
            for (const SkillInfo& e : g_session.m_skillTreeLists[tab])
                if (e.m_skillId == skillId) return e;
        } else {
            for (const SkillInfo& e : m_lists[tab])
                if (e.m_skillId == skillId) return e;
        }
    }
    return SkillInfo();
}

bool UISkillListWnd::InArea(int x, int y) const {
    const bool tree = IsTreeView();
    const int bottom = tree ? m_shownRows * kCellH + kTreeTop : m_shownRows * kRowHeight + 34;
    return y >= kTop && y < bottom && x >= (tree ? kTreeLeft : 40) && (!tree || x <= 504);
}

// In the tree only the icon counts, not the space around it. The point (150, 105) gives column 74
// / 68 = 1 and row 61 / 56 = 1, and passes as 150 is at most 168 and 105 at most 114. At x = 200
// the column is still 1, but the point is past the icon and gives kNoCell. In the list the cell
// may lie past the last entry; GetEntryAt then returns an empty one.
int UISkillListWnd::CellAt(int x, int y) const {
    const bool tree = IsTreeView();
    if (!InArea(x, y)) return kNoCell;
    if (!tree) return (m_firstRow + (y - 34) / kRowHeight) * m_columns;
    const int c = (x - kTreeLeft) / kCellW;
    if (x > c * kCellW + 100) return kNoCell;
    const int r = (y - kTreeTop) / kCellH;
    if (y > r * kCellH + 58) return kNoCell;
    return c + (m_firstRow + r) * kTreeColumns;
}

// Lists the hovered skill and the prerequisites it names, as pairs of skill id and needed level.
// Each prerequisite is put in front, so the skill itself stays last; RaiseSkill walks from the
// front and so pays for the prerequisites first. With no skill in the cell the chain stays empty.
void UISkillListWnd::BuildNeedChain() {
    m_chain.clear();
    ClearTabMarks();
    const SkillInfo* found = nullptr;
    for (const SkillInfo& e : m_lists[m_curTab])
        if (e.m_treePos != -1 && e.m_treePos == m_hoveredCell) {
            found = &e;
            break;
        }
    if (!found) return;
    // Level 0 marks the skill itself, for which GetChainLevelText gives no text.
    m_chain.insert(m_chain.begin(), {found->m_skillId, 0});
    for (const auto& need : found->m_needSkills) {
        const int tab = TabOfSkill(need.first);
        // A prerequisite on another tab cannot be seen here, so its tab is marked instead. The
        // test against the item count keeps the index inside the strip's entries.
        if (tab != m_curTab && tab < m_tabStrip->m_itemCount) {
            m_tabStrip->m_itemFills[static_cast<std::size_t>(tab)] = static_cast<std::int32_t>(kTabMark);
            m_tabStrip->Invalidate();
        }
        int level = need.second;
        const auto known = std::find_if(m_chain.begin(), m_chain.end(),
                                        [&](const std::pair<int, int>& p) { return p.first == need.first; });
        // A skill named twice keeps one link with the higher level: needs of 3 and 5 become a
        // single 5, moved to the front.
        if (known != m_chain.end()) {
            level = std::max(level, known->second);
            m_chain.erase(known);
        }
        m_chain.insert(m_chain.begin(), {need.first, level});
    }
}

std::string UISkillListWnd::GetChainLevelText(int skillId) const {
    for (const auto& link : m_chain)
        if (link.first == skillId) return link.second >= 1 ? Num(link.second) : std::string();
    return std::string();
}

// Plans a raise in the working copies; nothing is sent yet. The list raises just this skill by one
// level. The tree walks the chain: with 5 points, a prerequisite at 1 that needs 3 takes two, then
// the skill takes one, leaving 2. With only 2 points the prerequisite uses them up and the skill
// stays as it was. A pinned chain may belong to another skill than the one clicked, so no raise is
// allowed then.
bool UISkillListWnd::RaiseSkill(int skillId) {
    if (m_pointsLeft < 1 || m_pinned) return false;
    if (!IsTreeView()) {
        for (SkillInfo& e : m_lists[m_curTab]) {
            if (e.m_skillId != skillId) continue;
            if (e.m_level >= e.m_maxLevel) return false;
            ++e.m_level;
            --m_pointsLeft;
            return true;
        }
        return false;
    }
    for (const auto& link : m_chain) {
        const int id = link.first, need = link.second;
        const SkillInfo e = FindEntry(id, false);
        if (e.m_isValid) {
            int level = e.m_level;
            bool changed = false;
            if (id == skillId) {
                if (e.m_level < e.m_maxLevel) {
                    level = e.m_level + 1;
                    --m_pointsLeft;
                }
                changed = true;
            } else if (e.m_level < need) {
                // Brings a prerequisite up to the needed level, or as far as the points reach:
                // three levels missing with 2 points left raises it by two.
                const int raise = std::min((need == 0 ? 1 : need) - e.m_level, m_pointsLeft);
                if (raise > 0) {
                    level = e.m_level + raise;
                    m_pointsLeft -= raise;
                }
                changed = true;
            }
            if (changed) {
                bool set = false;
                for (int tab = 0; tab < TabCount() && !set; ++tab)
                    for (SkillInfo& copy : m_lists[tab])
                        if (copy.m_skillId == id) {
                            copy.m_level = level;
                            set = true;
                            break;
                        }
                const auto raised = std::find_if(m_pendingRaises.begin(), m_pendingRaises.end(),
                                                 [&](const std::pair<int, int>& p) { return p.first == id; });
                // One entry per skill, holding the highest planned level, so repeated clicks do
                // not make ApplyRaises send the same levels again.
                if (raised != m_pendingRaises.end())
                    raised->second = std::max(raised->second, level);
                else
                    m_pendingRaises.push_back({id, level});
            }
        }
        if (m_pointsLeft == 0) break;
    }
    return true;
}

// Sends one request for each level between the session's and the planned one: 3 against 5 makes
// two requests. In the tree the order of m_pendingRaises is kept, so prerequisites go out before
// the skill that needs them.
void UISkillListWnd::ApplyRaises() {
    if (!IsTreeView()) {
        const auto& session = g_session.m_skillTreeLists[m_curTab];
        auto s = session.begin();
        // Both lists are walked side by side, as the copy was made in the session's order. If the
        // session's list has changed since, places whose ids differ are skipped.
        for (auto w = m_lists[m_curTab].begin(); w != m_lists[m_curTab].end() && s != session.end(); ++w, ++s) {
            if (!s->m_isValid || s->m_skillId != w->m_skillId) continue;
            for (int n = s->m_level; n < w->m_level; ++n) charwnd::SendToMode(MM_REQ_SKILL_UP, w->m_skillId);
        }
    } else {
        for (const auto& raised : m_pendingRaises) {
            const SkillInfo w = FindEntry(raised.first, false), s = FindEntry(raised.first, true);
            if (!s.m_isValid || s.m_skillId != w.m_skillId) continue;
            for (int n = s.m_level; n < w.m_level; ++n) charwnd::SendToMode(MM_REQ_SKILL_UP, raised.first);
        }
        m_pendingRaises.clear();
    }
    m_pending = false;
    LayoutControls();
}

// After a yes the requests go out and the refresh replaces the working copies with what the
// session holds. The focus then goes back to the chat's input box, if there is one. Any other
// answer leaves the plan as it is.
void UISkillListWnd::Apply() {
    const int answer = windowMgr.ErrorMsg(GetMsgString(kMsgApplyAsk), 2, 0, 0, 0, "message");
    if (answer != ID_YES) return;
    ApplyRaises();
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
    if (auto* chat = dynamic_cast<UIChatWnd*>(windowMgr.GetWindow(WID_CHAT)))
        if (chat->m_msgBox) windowMgr.SetFocusWindow(chat->m_msgBox);
}

void UISkillListWnd::RaiseFromRow(int row) {
    if (m_pointsLeft == 0) return;
    const SkillInfo e = GetEntryAt(m_firstRow * m_columns + row, false);
    if (!e.m_isValid || !e.m_upgradable || !RaiseSkill(e.m_skillId)) return;
    // From here Apply and Reset are enabled, and the use-level arrows and skill drags are off
    // until the plan is applied or dropped.
    m_pending = m_fullRedraw = true;
    LayoutControls();
    Invalidate();
}

// Works in both views, since the index is a row in the list and a cell in the tree, where
// m_columns differs. The new level goes straight to the session and needs no Apply. It stays from
// 1 to the learned level: at 5 of 5 a step up stays at 5, and an unset 0 stepped down becomes 1.
void UISkillListWnd::StepUseLevel(int index, int step) {
    const SkillInfo e = GetEntryAt(m_firstRow * m_columns + index, false);
    if (!e.m_isValid) return;
    int use = g_session.GetSkillUseLevel(e.m_skillId) + step;
    if (use < 1) use = 1;
    if (use > e.m_level) use = e.m_level;
    g_session.SetSkillUseLevel(e.m_skillId, use);
    m_fullRedraw = true;
    Invalidate();
}

// Stores the window's record before the flag turns. The tree then takes its fixed size, while the
// list takes the recorded height, or the present one without a record.
void UISkillListWnd::SwitchView() {
    StoreInfo();
    m_fullRedraw = true;
    g_session.m_isSimpleSkillWnd = g_session.m_isSimpleSkillWnd ? 0 : 1;
    const int height = m_wndInfo ? m_wndInfo->h : m_h;
    if (IsTreeView())
        SendMsg(this, UM_RESIZE, UIResizer::kBottom, kTreeWidth, kTreeHeight);
    else
        SendMsg(this, UM_RESIZE, UIResizer::kBottom, kListWidth, height);
}

void UISkillListWnd::ResizeView(int w, int h) {
    if (!IsTreeView()) {
        h = std::min(std::max(h, m_tabStrip->m_h + 12), kListMaxHeight);
        // Snaps the list to whole rows below the maximum. The difference is zero or negative and
        // division drops towards zero, so the height is rounded up: one pixel short of the maximum
        // becomes the maximum.
        h = (h - kListMaxHeight) / kRowHeight * kRowHeight + kListMaxHeight;
    }
    // An unchanged size skips the layout, but the window is still moved onto the screen and its
    // snap rectangle updated.
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_scrollBar->Resize(m_scrollBar->m_w, std::max(h - kBottomMargin - kTop, 0));
        UpdateMetrics();
        LayoutControls();
        Invalidate();
    }
    // The record was checked for the list's size: the tree (and a list snapped
    // taller) is moved in from the record's place as far as it must to stay on the screen.
    if (m_wndInfo) {
        // The outer max wins when the window is larger than the screen, so its left and top edges
        // stay visible.
        const int x = std::max(0, std::min(m_wndInfo->x, windowMgr.GetScreenWidth() - m_w));
        const int y = std::max(0, std::min(m_wndInfo->y, windowMgr.GetScreenHeight() - m_h));
        Move(x, y);
    }
    windowMgr.UpdateSnapRect(this);
}

void UISkillListWnd::ChangeTab(int tab) {
    if (tab < 0 || tab > 2 || m_lists[tab].empty()) {
        // The strip may already have marked the refused tab, so it is set back to the one really
        // shown.
        m_tabStrip->m_curItem = m_curTab;
        m_tabStrip->Invalidate();
        return;
    }
    if (tab != m_curTab) {
        // The hovered cell belongs to the list being left. The scroll row is kept and brought into
        // the new tab's range by UpdateMetrics.
        m_hoveredCell = kNoCell;
        m_curTab = tab;
        m_fullRedraw = true;
    }
    UpdateMetrics();
    LayoutControls();
    Invalidate();
}

// Returns how far the view really moved. The first clamp only keeps the sum in a harmless range;
// UpdateMetrics then limits it to the real rows. From row 3 with 5 as the last, a step of 10
// becomes 13, then 5, and the result is 2.
int UISkillListWnd::ScrollBy(int rows) {
    const int old = m_firstRow;
    m_firstRow = std::clamp(old + rows, -(1 << 29), 1 << 29);
    if (m_firstRow != old) {
        UpdateMetrics();
        LayoutControls();
        Invalidate();
    }
    return m_firstRow - old;
}

void UISkillListWnd::OnWheel(int delta) {
    if (!m_needScroll) return;
    // At most three rows, and always one less than a page, so a row stays in view as a guide: 3
    // rows shown move by 2, 10 by 3.
    const int step = std::min(m_shownRows - 1, 3);
    SendMsg(m_scrollBar, UM_SCROLLROWS, delta >= 0 ? -step : step, 0, 0);
}

std::intptr_t UISkillListWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_POINTERMOVED:
        // m_fullRedraw is not set here, so unless something else asked for more, only the figure
        // is painted again.
        if (IsTreeView()) Invalidate();
        return 0;
    case UM_COMMAND:
        if (a == ID_CLOSE) {
            windowMgr.DeleteWindow(WID_SKILLLIST);
        } else if (a == ID_MINI) {
            // The mini button switches between tree and list here instead of folding the window.
            SwitchView();
        } else if (a == kShowDescript && sender == m_descriptCheck) {
            g_session.m_bShowSkillDescript = g_session.m_bShowSkillDescript ? 0 : 1;
        } else if (a >= kRaise && a < kRaise + kRaiseButtons) {
            RaiseFromRow(static_cast<int>(a) - kRaise);
        } else if (a == kApply) {
            Apply();
        } else if (a == kReset) {
            m_pending = false;
            m_pointsLeft = SkillPoints();
            CopySessionLists();
            m_pendingRaises.clear();
            SendMsg(this, UM_REFRESHITEM, 0, 0, 0);
        } else if (a >= kLevelUp && a < kLevelUp + kCells) {
            StepUseLevel(static_cast<int>(a) - kLevelUp, 1);
        } else if (a >= kLevelDown && a < kLevelDown + kCells) {
            StepUseLevel(static_cast<int>(a) - kLevelDown, -1);
        }
        return 0;
    // Clamped before the cast, since a 64-bit value could otherwise change its sign when cut to
    // int.
    case UM_SCROLLROWS: return ScrollBy(static_cast<int>(std::clamp<std::intptr_t>(a, -(1 << 29), 1 << 29)));
    case UM_SCROLLPAGEUP: return ScrollBy(1 - m_shownRows);
    case UM_SCROLLPAGEDOWN: return ScrollBy(m_shownRows - 1);
    case UM_RESIZE:
        if (a == UIResizer::kBottom) ResizeView(static_cast<int>(b), static_cast<int>(c));
        return 0;
    case UM_TABCHANGED: ChangeTab(static_cast<int>(a)); return 0;
    case UM_REFRESHITEM: Reload(); return 0;
    case UM_SETWNDINFO:
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        if (!m_wndInfo) return 0;
        // The tree ignores the recorded height; only the list follows it. ResizeView takes the
        // place from the record in both cases.
        if (IsTreeView())
            SendMsg(this, UM_RESIZE, UIResizer::kBottom, kTreeWidth, kTreeHeight);
        else
            SendMsg(this, UM_RESIZE, UIResizer::kBottom, kListWidth, m_wndInfo->h);
        return 0;
    case kUseSkill:
        // a is the address of a SkillInfo that must stay alive during the call. An unlearned skill
        // is not used.
        if (const auto* skill = reinterpret_cast<const SkillInfo*>(a))
            if (skill->m_level != 0)
                charwnd::SendToMode(MM_ID_113, a, g_session.GetSkillUseLevel(skill->m_skillId), 0);
        return 0;
    // Starts after the tabs already there, so only lists that were filled since are added and none
    // appears twice.
    case UM_REDRAW: AddTabs(m_tabStrip->m_itemCount); return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UISkillListWnd::HideDescription() {
    UIWindow* describe = windowMgr.GetWindow(WID_SKILLDESCRIBE);
    if (describe && describe->m_show) describe->SetShow(0);
}

void UISkillListWnd::ShowDescription(int x, int y) {
    const SkillInfo e = GetEntryAt(m_hoveredCell, false);
    if (!e.m_isValid) return HideDescription();
    UIWindow* describe = windowMgr.MakeWindow(WID_SKILLDESCRIBE);
    if (!describe) return;
    describe->SendMsg(this, kShowInfo, e.m_skillId, e.m_upgradable, e.m_level, 1);
    int gx = 0, gy = 0;
    GetGlobalCoor(&gx, &gy);
    int px = gx + x + 24, py = gy + y;
    // No room on the right puts the window left of the pointer with the same gap of 24, hence 48.
    // On a 1024 wide screen with the pointer at 900 and a window of 200, 924 becomes 676 and the
    // right edge ends at 876.
    if (px + describe->m_w > windowMgr.GetScreenWidth()) px -= describe->m_w + 48;
    if (py + describe->m_h > windowMgr.GetScreenHeight()) py -= describe->m_h;
    describe->Move(px, std::max(py, 0));
    describe->SetShow(1);
}

void UISkillListWnd::OnMouseHover(int x, int y) {
    // In the list only the icon side, up to x = 96, counts for hovering; over the name and level
    // texts the description is hidden.
    if (!InArea(x, y) || (!IsTreeView() && x > 96)) {
        HideDescription();
        return;
    }
    const int cell = CellAt(x, y);
    if (cell != m_hoveredCell) {
        m_hoveredCell = cell;
        // A pinned chain stays as it is while the pointer moves over other skills; only the
        // hovered cell changes.
        if (!m_pinned) BuildNeedChain();
        m_fullRedraw = true;
        Invalidate();
    }
    if (cell != kNoCell && g_session.m_bShowSkillDescript)
        ShowDescription(x, y);
    else
        HideDescription();
}

void UISkillListWnd::OnLBtnDown(int x, int y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int cell = CellAt(x, y);
    if (cell != m_hoveredCell) {
        m_hoveredCell = cell;
        // The chain follows the cell pressed, as hovering would have built it:
        // a raise by this click must not walk the chain of the cell left before.
        if (!m_pinned && IsTreeView()) BuildNeedChain();
        m_fullRedraw = true;
        Invalidate();
    }
    // No drag starts while raises are pending, since the copy's level may be one the session does
    // not have yet.
    if (!InArea(x, y) || m_pending || cell == kNoCell) return;
    const SkillInfo e = GetEntryAt(cell, false);
    CGameMode* game = g_modeMgr.GetGameMode();
    // Type 0 is the one the list labels passive; such a skill cannot be dragged, nor can one not
    // learned.
    if (!e.m_isValid || e.m_level <= 0 || e.m_type == 0 || !game) return;
    const int use = g_session.GetSkillUseLevel(e.m_skillId);
    // A use level of 0 means none was chosen, so the learned level goes along. Source kind 8
    // differs from the shortcut bar's 7, so letting go beside its slots empties none of them.
    game->BeginSkillDrag(8, e.m_skillId, e.m_skillName.c_str(), use != 0 ? use : e.m_level, -1);
}

void UISkillListWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_hoveredCell == kNoCell) return;
    SkillInfo e = GetEntryAt(m_hoveredCell, false);
    // Only a learned skill with an SP cost is used. The address of the local copy is valid here
    // because SendMsg returns before the method ends.
    if (e.m_isValid && e.m_level > 0 && e.m_spCost != 0) SendMsg(this, kUseSkill, reinterpret_cast<std::intptr_t>(&e), 0, 0);
}

void UISkillListWnd::OnLBtnUp(int x, int y) {
    if (y < kTop) {
        UIFrameWnd::OnLBtnUp(x, y);
        // Stored after the frame has handled the release, when a move by the title bar is over.
        StoreInfo();
        return;
    }
    if (!IsTreeView() || x < kTreeLeft || x > 504 || y >= m_shownRows * kCellH + kTreeTop) return;
    const SkillInfo e = GetEntryAt(m_hoveredCell, false);
    // In the tree a release on the skill plans the raise, using the cell and chain that OnLBtnDown
    // or hovering set. m_treeExtra has to be set as well, and RaiseSkill refuses while a chain is
    // pinned.
    if (!e.m_treeExtra || !e.m_isValid || !RaiseSkill(e.m_skillId)) return;
    m_pending = m_fullRedraw = true;
    LayoutControls();
    Invalidate();
}

// Pins the need chain so it stays while the pointer moves. Empty space unpins and clears it, the
// cell pinned last toggles, and another cell takes the pin over with a chain of its own.
// m_pinnedCell is kept on unpinning, so a second click there pins it again.
void UISkillListWnd::OnRBtnUp(int x, int y) {
    m_hoveredCell = CellAt(x, y);
    if (m_hoveredCell == kNoCell) {
        m_pinned = false;
        m_chain.clear();
        ClearTabMarks();
    } else if (m_hoveredCell == m_pinnedCell) {
        m_pinned = !m_pinned;
    } else {
        m_pinned = true;
        BuildNeedChain();
    }
    if (m_pinned) m_pinnedCell = m_hoveredCell;
    m_fullRedraw = true;
    Invalidate();
}

// ---- drawing

void UISkillListWnd::DrawIcon(int x, int y, const SkillInfo& entry, int tint) {
    char path[CSession::kPathSize];
    MakeItemIconPath(entry.m_skillName.c_str(), path);
    CResMgr* res = CResMgr::GetInstance();
    // Existence is tested on the skin's path, but the plain name is kept and resolved again for
    // loading. A skill without a picture gets the fallback icon.
    const char* name = res->Exists(ResolveSkinPath(path).c_str()) ? path : kFallbackIcon;
    CResHandle handle = res->Get(ResolveSkinPath(name).c_str());
    auto* bitmap = const_cast<CBitmapRes*>(handle.As<CBitmapRes>());
    if (!bitmap) return;
    if (tint == kPlain)
        DrawBitmap(x, y, bitmap, true);
    else
        DrawBitmapTinted(tint, x, y, bitmap, true, true);
}

void UISkillListWnd::OnDraw() {
    const bool tree = IsTreeView();
    // The short way: only the strip with the figure is cleared and drawn, and the rest of the
    // surface stays. Any change to the skills, points or chain must therefore set m_fullRedraw, or
    // it will not be seen in the tree.
    if (tree && !m_fullRedraw) {
        DrawBox(22, 200, 42, m_h - kBottomMargin - 200, kWhite);
        DrawPreview();
        return;
    }
    ClearSurface(kKey);
    DrawBox(17, kTop, m_w - 17, m_h - kBottomMargin - kTop, kWhite);
    DrawRoundBox(17, 0, m_w - 17, m_h, kFrameGrey);
    DrawRoundBox(19, 2, m_w - 21, m_h - 4, kFrameGrey);
    CResMgr* res = CResMgr::GetInstance();
    // Loads a picture and leaves its handle in keep, so the handle outlives the pointer returned
    // for the rest of the drawing.
    const auto bitmapOf = [res](const char* name, CResHandle* keep) {
        *keep = res->Get(ResolveSkinPath(charwnd::BasicPicture(name).c_str()).c_str());
        return keep->As<CBitmapRes>();
    };
    CResHandle keep[6];
    if (const CBitmapRes* left = bitmapOf("skill_upbar_left.bmp", &keep[0])) DrawBitmap(17, 0, left, true);
    if (const CBitmapRes* right = bitmapOf("skill_upbar_right.bmp", &keep[1])) DrawBitmap(m_w - right->m_width, 0, right, true);
    // Rounded up so that no gap stays on the right: a width of 300 needs 259 / 5, which is 52
    // tiles.
    if (const CBitmapRes* mid = bitmapOf("skill_upbar_mid.bmp", &keep[2]))
        for (int i = 0, n = (m_w - 41 + 4) / 5; i < n; ++i) DrawBitmap(29 + 5 * i, 0, mid, true);
    if (const CBitmapRes* left = bitmapOf("skill_botbar_left.bmp", &keep[3])) DrawBitmap(17, m_h - left->m_height, left, true);
    if (const CBitmapRes* right = bitmapOf("skill_botbar_right.bmp", &keep[4]))
        DrawBitmap(m_w - right->m_width, m_h - right->m_height, right, true);
    if (const CBitmapRes* mid = bitmapOf("skill_botbar_mid.bmp", &keep[5])) {
        const int step = std::max(mid->m_width, 1);
        for (int i = 0, n = (m_w - 41 + step - 1) / step; i < n; ++i) DrawBitmap(29 + 5 * i, m_h - mid->m_height, mid, true);
    }
    // The white copy one pixel lower and to the right goes first, so the black title lies over it
    // with a light edge.
    TextOut(41, 6, GetMsgString(kMsgTitle), 0, 0, 12, kWhite);
    TextOut(40, 5, GetMsgString(kMsgTitle), 0, 0, 12, kBlack);
    const std::string points = FormatMsgText(GetMsgString(kMsgPoints), {std::to_string(m_pointsLeft)});
    const int px = tree ? 80 : 30, py = m_h - 23;
    TextOut(px, py, points.c_str(), 0, 0, 12, kBlack);
    if (tree) {
        DrawTreeView();
        DrawPreview();
    } else {
        DrawListView();
    }
    // Points are planned but not sent: the total is added behind the text, and the number left is
    // drawn again in blue over its end. For 3 of 5 it ends in "3 / 5". This needs a message text
    // that ends with the number.
    if (m_pointsLeft < SkillPoints()) {
        const int end = px + GetTextWidth(points.c_str(), 0, 0, 12, false);
        TextOut(end, py, (" / " + Num(SkillPoints())).c_str(), 0, 0, 12, kBlack);
        const std::string left = Num(m_pointsLeft);
        TextOut(end - GetTextWidth(left.c_str(), 0, 0, 12, false), py, left.c_str(), 0, 0, 12, kBlue);
    }
    // Cleared only after everything is drawn, so the next call may take the short way.
    m_fullRedraw = false;
}

void UISkillListWnd::DrawListView() {
    const std::vector<SkillInfo>& list = m_lists[m_curTab];
    const char* levelWord = g_serviceType == 12 ? "Nv :" : "Lv :";
    for (int i = 0; i < m_shownRows * m_columns; ++i) {
        // The row's place in the whole tab, the same numbering CellAt gives, so it can be compared
        // with m_hoveredCell.
        const int j = m_firstRow * m_columns + i;
        if (j < 0 || j >= static_cast<int>(list.size())) break;
        const SkillInfo& e = list[static_cast<std::size_t>(j)];
        const int y = i * kRowHeight + 30;
        if (j == m_hoveredCell) {
            int r = 0, g = 0, b = 0;
            // The highlight has three colours: not learned, learned without an SP cost, and
            // learned with one.
            GetColorChip(e.m_level == 0 ? 10 : e.m_spCost == 0 ? 14 : 6, 2, &r, &g, &b);
            DrawBox(104, y + 2, 164, 28, static_cast<std::uint32_t>(r | (g << 8) | (b << 16)));
        }
        const bool learned = e.m_level > 0;
        DrawIcon(44, y + 4, e, learned ? kPlain : kTintGrey);
        const std::uint32_t text = learned ? kBlack : kGrey;
        // Blue marks a planned level: the copy is above the session's level for the same place.
        const std::uint32_t levelColour = GetEntryAt(j, true).m_level < e.m_level ? kBlue : text;
        if (learned) {
            const bool levelUse = IsLevelUse(e);
            // The text starts further right when the left arrow is there, and moves back while
            // pending raises keep the arrows parked.
            TextOut(levelUse && !m_pending ? 124 : 113, y + 17, levelWord, 0, 0, 12, text);
            if (levelUse) {
                const int use = ShownUseLevel(e);
                const std::string shown = Num2(use);
                const int ux = m_pending ? 137 : 149;
                TextOut(ux, y + 17, shown.c_str(), 0, 0, 12, use != e.m_level ? kRed : text);
                const int slash = ux + GetTextWidth(shown.c_str(), 0, 0, 12, false) + 7;
                TextOut(slash, y + 17, "/ ", 0, 0, 12, text);
                TextOut(slash + GetTextWidth("/ ", 0, 0, 12, false), y + 17, Num2(e.m_level).c_str(), 0, 0, 12,
                        levelColour);
            } else {
                TextOut(137, y + 17, Num(e.m_level).c_str(), 0, 0, 12, levelColour);
            }
            std::string sp;
            if (e.m_type == 0) {
                sp = GetMsgString(kMsgPassive);
            } else {
                int cost = e.m_spCost;
                if (levelUse) {
                    // The cost follows the use level shown, so it changes with the arrows; 0 for
                    // that level falls back to the general cost.
                    const int at = e.GetLevelSpAmount(ShownUseLevel(e));
                    if (at != 0) cost = at;
                }
                sp = "Sp : " + Num(cost) + (CSession::IsSpPercentSkill(e.m_skillId) ? "%" : "");
            }
            TextOut(212, y + 17, sp.c_str(), 0, 0, 12, text);
        }
        TextOut(kListTextX, y + 5, e.GetName().c_str(), 0, 0, 12, text);
    }
}

void UISkillListWnd::DrawTreeView() {
    const std::string noSkill = charwnd::BasicPicture("no_skill.bmp");
    // The empty frames of all cells go first, so the skills are drawn over them and free cells
    // keep theirs.
    for (int c = 0; c < kCells; ++c)
        DrawBitmapByName((c % kTreeColumns) * kCellW + kTreeLeft, (c / kTreeColumns) * kCellH + kTreeTop,
                         noSkill.c_str(), true);
    for (const SkillInfo& e : m_lists[m_curTab]) {
        const int c = e.m_treePos - m_firstRow * kTreeColumns;
        // Entries without a tree place or outside the visible rows are skipped.
        if (e.m_treePos == -1 || c < 0 || c >= kCells) continue;
        const int X = (c % kTreeColumns) * kCellW, Y = (c / kTreeColumns) * kCellH;
        const bool inChain = std::any_of(m_chain.begin(), m_chain.end(),
                                         [&](const std::pair<int, int>& p) { return p.first == e.m_skillId; });
        // Marks a skill that could take a point now. It does not test the maximum level, so it
        // rests on m_upgradable for that.
        const bool raisable = m_pointsLeft != 0 && e.m_isValid && e.m_upgradable;
        if (inChain || raisable) {
            DrawBox(X + 75, Y + 43, 26, 26, inChain ? kChainFill : kRaisable);
            DrawRoundBox(X + 74, Y + 42, 28, 28, inChain ? kChainEdge : kRaisable);
        } else {
            DrawBox(X + 75, Y + 43, 26, 26, kWhite);
        }
        const bool learned = e.m_level > 0;
        // The first match wins: chain, raisable, learned, grey. A skill in the chain is therefore
        // red even if it could be raised.
        DrawIcon(X + kTreeLeft, Y + kTreeTop, e,
                 inChain ? kTintRed : raisable ? kTintBlue : learned ? kPlain : kTintGrey);
        if (inChain) {
            const std::string chainLevel = GetChainLevelText(e.m_skillId);
            if (!chainLevel.empty())
                TextOutWithOutline(X + 102, Y + 58, chainLevel.c_str(), 0, kWhite, kBlack, 0, 11, false);
        }
        const std::uint32_t text = learned ? kTreeText : kGrey;
        if (learned) {
            const std::uint32_t levelColour = GetEntryAt(e.m_treePos, true).m_level < e.m_level ? kPendingLevel : text;
            const std::string level = Num(e.m_level);
            if (IsLevelUse(e)) {
                const int use = ShownUseLevel(e);
                const std::string whole = Num(use) + " / " + level, shown = Num(use);
                // Centres the whole text under the icon of 24 pixels: a width of 40 starts 8
                // pixels left of it. The three parts are then drawn one after the other, each
                // moved on by the width of the last, because their colours differ.
                int x = X + kTreeLeft + (24 - GetTextWidth(whole.c_str(), 0, 0, 11, false)) / 2;
                TextOutWithOutline(x, Y + 70, shown.c_str(), 0, use != e.m_level ? kUseLevel : text, kWhite, 0, 11, false);
                x += GetTextWidth(shown.c_str(), 0, 0, 11, false);
                TextOutWithOutline(x, Y + 70, " / ", 0, text, kWhite, 0, 11, false);
                x += GetTextWidth(" / ", 0, 0, 11, false);
                TextOutWithOutline(x, Y + 70, level.c_str(), 0, levelColour, kWhite, 0, 11, false);
            } else {
                const int x = X + kTreeLeft + (24 - GetTextWidth(level.c_str(), 0, 0, 11, false)) / 2;
                TextOutWithOutline(x, Y + 70, level.c_str(), 0, levelColour, kWhite, 0, 11, false);
            }
        }
        const std::string name = e.GetName();
        const int full = GetTextWidth(name.c_str(), 0, 0, 11, false);
        const std::string cut = EllipsizeText(name.c_str(), 48, 0, 11, false);
        const int width = GetTextWidth(cut.c_str(), 0, 0, 11, false);
        // A name wider than 47 is cut and starts at the left edge of its field of 48. A shorter
        // one is centred: a width of 30 starts 9 pixels in.
        TextOut(full > 47 ? X + 64 : X + 64 + (48 - width) / 2, Y + 30, cut.c_str(), 0, 0, 11, text);
    }
}

void UISkillListWnd::DrawPreview() {
    const std::int32_t* look = g_session.m_look;
    skillpreview::Figure figure{g_session.GetMountedJob(), g_session.GetSex(), look[1], look[7], look[6]};
    std::uint32_t start = m_previewStart;
    // Draw gets the start time through a pointer and may change it, so the value is stored again
    // for the next frame.
    skillpreview::Draw(this, figure, NowMs(), &start);
    m_previewStart = start;
}
