// UIWindowMgr::MakeWindow: the window-id table the window families fill and the rules of each id.
#include <algorithm>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "platform/log/HookEntry.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/ScriptNumbers.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowRules.h"

// Holds the table that says how each window id is built, and builds or reuses a window from it on
// request. MakeWindow looks up the id's rule and optional steps, gets the window from the
// script-placed path or from MakeOrReuse, and enters it in m_idMap. Rules must be added before
// their id is asked for, or MakeWindow returns null. AddWindowRules keeps m_rules sorted by id,
// which the binary search in FindWindowRule depends on, and a later rule for the same id replaces
// the earlier one.
void UIWindowMgr::AddWindowRules(const WindowRule* rules, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const WindowRule& rule = rules[i];
        const auto it = std::lower_bound(m_rules.begin(), m_rules.end(), rule.id,
                                         [](const WindowRule& held, int wanted) { return held.id < wanted; });
        if (it != m_rules.end() && it->id == rule.id)
            *it = rule;
        else
            m_rules.insert(it, rule);
    }
}

// Returns null for an unknown id. A later AddWindowRules may overwrite or move the row, so the
// pointer is for immediate use.
const WindowRule* UIWindowMgr::FindWindowRule(int id) const {
    const auto it = std::lower_bound(m_rules.begin(), m_rules.end(), id,
                                     [](const WindowRule& rule, int wanted) { return rule.id < wanted; });
    return it != m_rules.end() && it->id == id ? &*it : nullptr;
}

// ids and ranks run in parallel: the same index in both describes one window. Adding an id again
// moves it to its new rank instead of listing it twice.
void UIWindowMgr::AddGroupWindow(WindowGroup group, int id, int rank) {
    RankedIds& held = m_groups[static_cast<int>(group)];
    const auto old = std::find(held.ids.begin(), held.ids.end(), id);
    if (old != held.ids.end()) {
        // The rank goes first because its index is worked out from old, which erasing the id makes
        // invalid.
        held.ranks.erase(held.ranks.begin() + (old - held.ids.begin()));
        held.ids.erase(old);
    }
    // Equal ranks keep the order they were added in: with ranks 1, 2, 2, 5 a new 2 goes to index
    // 3, behind the others.
    const auto at = std::upper_bound(held.ranks.begin(), held.ranks.end(), rank) - held.ranks.begin();
    held.ranks.insert(held.ranks.begin() + at, rank);
    held.ids.insert(held.ids.begin() + at, id);
}

const WindowSteps* UIWindowMgr::FindWindowSteps(int id) const {
    const auto it = m_steps.find(id);
    return it != m_steps.end() ? &it->second : nullptr;
}

void ShowRefusalLine(UIWindowMgr& mgr, int textId) {
    // Showing the chat window comes first so that the line after it has a window to go to.
    mgr.SendMsg(3, 0, 0, 0, 0);
    mgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(textId)), 0x0000FF, 0, 0);
}

// Turns a rule's place into pixels for the current screen. CenterX keeps a 640 wide layout
// centred: at width 1024 it adds (1024 - 640) / 2 = 192 to n. The two half kinds ignore n.
int EvalWindowPos(const WindowPos& pos, int screenW, int screenH) {
    switch (pos.kind) {
    case WindowPosKind::Abs: return pos.n + pos.add;
    case WindowPosKind::CenterX: return pos.n + (screenW - 640) / 2 + pos.add;
    case WindowPosKind::CenterY: return pos.n + (screenH - 480) / 2 + pos.add;
    // The multiplication must come first: 100 on a 768 high screen gives 76800 / 480 = 160,
    // whereas 768 / 480 alone would already be cut to 1.
    case WindowPosKind::ScaleY: return pos.n * screenH / 480 + pos.add;
    case WindowPosKind::FromW: return screenW - pos.n + pos.add;
    case WindowPosKind::FromH: return screenH - pos.n + pos.add;
    case WindowPosKind::HalfW: return screenW / 2 + pos.add;
    case WindowPosKind::HalfH: return screenH / 2 + pos.add;
    default: return 0;
    }
}

namespace {

// The script's sizes and places (for a 1024 x 768 screen) that are taken.
constexpr int kMaxScriptSize = 4096;
// The limit also keeps the product of screen size and place within a 32-bit int, for screens up to
// 65535 pixels.
constexpr int kMaxScriptPlace = 32767;

}  // namespace

// Returns the window, or null when the id has no rule, a step refuses it, or nothing could be
// made.
UIWindow* UIWindowMgr::MakeWindow(int id) {
    TouchRecentWindow(id);
    const WindowRule* rule = FindWindowRule(id);
    if (!rule) {
        // A handled id without its row: start-up left the family that owns it out.
        if (IsHandledWindowId(id)) ReportUnsetHookEntry("window makers", ("id " + std::to_string(id)).c_str());
        return nullptr;
    }
    const WindowSteps* steps = FindWindowSteps(id);
    UIWindow* result = nullptr;
    // Script-placed windows skip the admit, replace, savedOpen and follow steps below.
    if (rule->flags & WRF_LUA_PLACED) {
        result = MakeLuaPlacedWindow(id);
        if (!result) return nullptr;
        result->SetShow(1);
    } else {
        // The admit step can refuse the window, or supply one through result; then MakeOrReuse is
        // not called and made stays false.
        if (steps && steps->admit && !steps->admit(*this, id, &result)) return nullptr;
        if (rule->flags & WRF_REPLACE)
            if (UIWindow* old = GetWindowById(id)) {
                // The old window leaves the id map as well, so the new one is not mistaken for it.
                RemoveWindow(old);
                m_idMap.erase(id);
            }
        bool made = false;
        if (!result) result = MakeOrReuse(*rule, steps, &made);
        if (!result) return nullptr;
        // A window that was already there goes back as it is: its open state is not saved again
        // and the follow step does not run.
        if ((rule->flags & WRF_KEEP_EXISTING) && !made) return result;
        if (steps && steps->savedOpen) *steps->savedOpen = 1;
        if (steps && steps->follow) steps->follow(*this, id, result);
    }
    result->SetId(id);
    m_idMap[id] = result;
    return result;
}

// The order matters: a window is sized and created, then placed, added to the manager, given its
// record, docked and only then shown. made becomes true only when a new window was built.
UIWindow* UIWindowMgr::MakeOrReuse(const WindowRule& rule, const WindowSteps* steps, bool* made) {
    const int id = rule.id;
    // With either flag the lookup for an existing window is skipped, so each call builds another
    // one.
    const bool member = !(rule.flags & (WRF_NO_MEMBER | WRF_NEW_EACH_CALL));
    if (UIWindow* held = member ? GetWindowById(id) : nullptr) {
        if (steps && steps->reuse)
            steps->reuse(held);
        else
            held->SetShow(1);
        return held;
    }
    if (!rule.make) return nullptr;
    UIWindow* window = rule.make();
    *made = true;
    int w = rule.w, h = rule.h;
    if ((rule.flags & WRF_SPECIAL_SIZE) && steps && steps->size) steps->size(*this, &w, &h);
    if (steps && steps->create)
        steps->create(id, window, w, h);
    else
        window->Create(w, h);
    // A place step takes over from the rule's position completely. Otherwise the x kind alone
    // decides: NotMoved there leaves y unused too.
    if (steps && steps->place)
        steps->place(*this, window, w, h);
    else if (rule.x.kind != WindowPosKind::NotMoved)
        window->Move(EvalWindowPos(rule.x, m_screenWidth, m_screenHeight),
                     EvalWindowPos(rule.y, m_screenWidth, m_screenHeight));
    if (rule.flags & WRF_AT_BACK)
        AddWindowAtBack(window);
    else
        AddWindow(window);
    // An added step replaces the record message, so this function does not send the record in that
    // case.
    if (steps && steps->added)
        steps->added(rule, window);
    else if (rule.record)
        window->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(rule.record), 0, 0);
    if (rule.flags & WRF_DOCK_LEADER) g_dockMgr.SetLeader(window);
    if (rule.flags & WRF_DOCK_MEMBER) g_dockMgr.AddWindow(window);
    if (!(rule.flags & WRF_NO_SHOW)) window->SetShow(1);
    return window;
}

// Enters a window made elsewhere under its id. An earlier window under that id is replaced in the
// map but not removed here.
void UIWindowMgr::KeepWindow(int id, UIWindow* window) {
    if (!window) return;
    window->SetId(id);
    AddWindow(window);
    m_idMap[id] = window;
}

UIWindow* UIWindowMgr::MakeLuaPlacedWindow(int id) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    const char* answers[4] = {};
    // A missing function is a failed call, not a script error; so is an answer
    // that is no number or no size and place a screen can hold.
    if (!scripts || !scripts->HasFunction("GetWindowInfo") ||
        !scripts->Call("GetWindowInfo", "d>ssss", id, &answers[0], &answers[1], &answers[2], &answers[3]))
        return nullptr;
    int w = 0, h = 0, x = 0, y = 0;
    if (!ReadScriptInt(answers[0], 0, kMaxScriptSize, &w) || !ReadScriptInt(answers[1], 0, kMaxScriptSize, &h) ||
        !ReadScriptInt(answers[2], -kMaxScriptPlace, kMaxScriptPlace, &x) ||
        !ReadScriptInt(answers[3], -kMaxScriptPlace, kMaxScriptPlace, &y))
        return nullptr;
    // The script is asked first, so a failed answer gives null even when the window is open. An
    // open window is returned without being moved or resized.
    if (UIWindow* held = GetWindow(id)) return held;
    const WindowRule* rule = FindWindowRule(id);
    if (!rule || !(rule->flags & WRF_LUA_PLACED) || !rule->make) return nullptr;
    UIWindow* window = rule->make();
    window->Create(w, h);
    // Only the place is scaled, not the size: x 512 on a 1920 wide screen becomes 1920 * 512 /
    // 1024 = 960.
    window->Move(m_screenWidth * x / 1024, m_screenHeight * y / 768);
    KeepWindow(id, window);
    if (rule->record) window->SendMsg(nullptr, UM_SETWNDINFO, reinterpret_cast<std::intptr_t>(rule->record), 0, 0);
    return window;
}

void UIWindowMgr::DeleteLuaPlacedWindow(int id) {
    UIWindow* window = GetWindowById(id);
    if (!window) return;
    // The id map holds the hot-key window's member and the quick slots'
    // entry; the pending delete forgets the window everywhere else.
    RemoveWindow(window);
    m_idMap.erase(id);
}
