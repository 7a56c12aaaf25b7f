/*
 * Owns the top-level windows in drawing order, back to front, and runs the interface from that
 * list: ProcessInput hands mouse events to the captured window or the topmost one under the
 * pointer, the OnKey methods route keys, and DrawWindows paints the shown windows. Windows are
 * also reachable by id through m_idMap, and raw pointers such as m_focus and m_hover lead into the
 * same trees. Closing therefore has two stages: RemoveWindow queues, and DeletePendingWindows
 * later clears such pointers before deleting. A modal box runs a nested loop in RunModalLoop, and
 * ProcessInput holds queued deletes back until it ends.
 */
#include "ui/UIWindowMgr.h"

#include <algorithm>
#include <iterator>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/device/3dDevice.h"
#include "engine/device/BitmapRes.h"
#include "engine/device/DibSurface.h"
#include "engine/font/FrameText.h"
#include "engine/input/Mouse.h"
#include "platform/log/HookEntry.h"
#include "session/Session.h"
#include "ui/DockMgr.h"
#include "ui/SkinMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIEditBox.h"

// The docking manager first: the window manager's destructor still unlinks nodes.
UIDockMgr g_dockMgr;
UIWindowMgr windowMgr;
bool g_shortcutMode = false;
bool g_shortcutModePaused = false;

namespace {

// Matches the window itself and anything inside it. It walks up the pointer's parents, so the
// pointer must still be alive.
bool Holds(const UIWindow* window, const UIWindow* pointer) { return pointer && window->ContainsWindow(pointer); }

}  // namespace

UIWindowMgr::UIWindowMgr() = default;
UIWindowMgr::UIWindowMgr(UIWindowMgr&&) noexcept = default;
UIWindowMgr& UIWindowMgr::operator=(UIWindowMgr&&) noexcept = default;
// The windows go while the members still exist, since each window's destructor calls back into
// RemoveDeferredRedraw.
UIWindowMgr::~UIWindowMgr() { RemoveAllWindows(); }

void UIWindowMgr::SetScreenSize(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
    M_CHATWNDX = 0;
    M_CHATWNDY = height - M_CHATWNDHEIGHT;
}

// Takes ownership. The back of the list is drawn last and hit first, so a new window starts on
// top. Adding one twice would give it two owners, hence the IsLive test.
void UIWindowMgr::AddWindow(UIWindow* window) {
    if (window && !IsLive(window)) m_windows.emplace_back(window);
}

void UIWindowMgr::AddWindowAtBack(UIWindow* window) {
    if (window && !IsLive(window)) m_windows.emplace_front(window);
}

bool UIWindowMgr::IsLive(const UIWindow* window) const {
    // Compares addresses without reading the window, so a pointer to a deleted window may be
    // passed.
    return std::any_of(m_windows.begin(), m_windows.end(), [window](const auto& w) { return w.get() == window; });
}

void UIWindowMgr::BringToTop(UIWindow* window) {
    // Nothing is raised over an open world map. The splice below moves the list node itself, so
    // iterators held elsewhere stay valid.
    if (GetRoleWindow(WindowRole::WorldMap)) return;
    const auto it = std::find_if(m_windows.begin(), m_windows.end(), [window](const auto& w) { return w.get() == window; });
    if (it != m_windows.end()) m_windows.splice(m_windows.end(), m_windows, it);
}

int UIWindowMgr::RemoveWindow(UIWindow* window) {
    // The login mode reaches these windows by id: a closing one is not handed out again.
    for (int id : GroupIds(WindowGroup::LoginPointers)) {
        const auto it = m_idMap.find(id);
        if (it != m_idMap.end() && it->second == window) m_idMap.erase(it);
    }
    // The window stays live in the list until DeletePendingWindows runs, so callers further up the
    // stack may still use it.
    m_pending.push_back(window);
    return static_cast<int>(m_pending.size());
}

// Must run before the delete: it clears pointers and map entries that lead to the window or one of
// its descendants and would otherwise dangle.
void UIWindowMgr::ForgetWindow(UIWindow* window) {
    for (UIWindow** p : {&m_capture, &m_focus, &m_modalBox, &m_hover, &m_balloon})
        if (Holds(window, *p)) *p = nullptr;
    if (Holds(window, m_chatMessageBox)) m_chatMessageBox = nullptr;
    if (Holds(window, m_chatWhisperNameBox)) m_chatWhisperNameBox = nullptr;
    for (auto it = m_idMap.begin(); it != m_idMap.end();)
        it = Holds(window, it->second) ? m_idMap.erase(it) : std::next(it);
    for (auto it = m_snapRects.begin(); it != m_snapRects.end();)
        it = Holds(window, it->first) ? m_snapRects.erase(it) : std::next(it);
    m_deferred.remove_if([window](UIWindow* w) { return Holds(window, w); });
    for (auto it = m_subChatWnds.begin(); it != m_subChatWnds.end();)
        it = Holds(window, it->second) ? m_subChatWnds.erase(it) : std::next(it);
    for (auto it = m_whisperWnds.begin(); it != m_whisperWnds.end();)
        it = Holds(window, it->second) ? m_whisperWnds.erase(it) : std::next(it);
}

void UIWindowMgr::RemoveWindowNow(UIWindow* window) {
    // A window queued twice is not found the second time, so it is deleted once.
    const auto it = std::find_if(m_windows.begin(), m_windows.end(), [window](const auto& w) { return w.get() == window; });
    if (it == m_windows.end()) return;  // not top-level: its parent keeps it
    ForgetWindow(window);
    g_dockMgr.RemoveWindow(window);
    window->StoreInfo();
    std::unique_ptr<UIWindow> held = std::move(*it);
    // Unlinked first and destroyed after, so code called from the destructor no longer finds the
    // window in the list.
    m_windows.erase(it);
    held.reset();
}

void UIWindowMgr::DeletePendingWindows() {
    std::list<UIWindow*> pending;
    // Working on a swapped-out list lets a destructor queue more windows; those wait for the next
    // call.
    pending.swap(m_pending);
    for (UIWindow* window : pending) RemoveWindowNow(window);
}

// A click on a child raises the whole top-level window, provided that is a frame; other roots keep
// their place in the order.
void UIWindowMgr::RaiseRoot(UIWindow* window) {
    UIWindow* root = window->GetRootWindow();
    if (root->IsFrameWnd() && !GetRoleWindow(WindowRole::WorldMap)) {
        const auto it = std::find_if(m_windows.begin(), m_windows.end(), [root](const auto& w) { return w.get() == root; });
        if (it != m_windows.end()) m_windows.splice(m_windows.end(), m_windows, it);
    }
}

UIWindow* UIWindowMgr::WindowAt(int x, int y) const {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (UIWindow* hit = (*it)->HitTest(x, y))
            if (hit->m_show) return hit;
    return nullptr;
}

int UIWindowMgr::ProcessInput() {
    // A modal loop keeps its caller waiting on the stack, possibly inside a method of a queued
    // window, so deletes are held back while a box is open.
    if (!m_modalBox) DeletePendingWindows();
    const int mx = g_mouse.GetX(), my = g_mouse.GetY();
    const int left = g_mouse.IsSwapped() ? 1 : 0;
    const MouseButtonState lb = g_mouse.GetButton(left), rb = g_mouse.GetButton(1 - left);
    const int wheel = g_mouse.GetDz();
    const bool still = mx == m_lastMouseX && my == m_lastMouseY;
    int result = 0;
    // The captured window gets the mouse wherever it is, so local coordinates can be negative:
    // with the window at 100 and the pointer at 90, lx is -10. The local cap stays in use even
    // when a handler changes m_capture midway.
    if (UIWindow* cap = m_capture) {
        int lx = 0, ly = 0;
        cap->GetGlobalCoor(&lx, &ly);
        lx = mx - lx;
        ly = my - ly;
        // Each call may release or delete nothing (deletes wait), but may move the capture.
        if (lb == MOUSE_PRESSED) {
            RaiseRoot(cap);
            cap->OnLBtnDown(lx, ly);
        }
        // Under capture the second click of a double click counts as a press as well; without
        // capture it sends OnLBtnDblClk alone.
        if (lb == MOUSE_DOUBLE) {
            cap->OnLBtnDown(lx, ly);
            cap->OnLBtnDblClk(lx, ly);
        }
        cap->OnSetCursor(lx, ly);
        if (still)
            cap->OnMouseHover(lx, ly);
        else
            cap->OnMouseMove(lx, ly);
        if (wheel) cap->OnWheel(wheel);
        if (lb == MOUSE_RELEASED) cap->OnLBtnUp(lx, ly);
        result = 1;
    } else {
        UIWindow* hit = WindowAt(mx, my);
        if (hit && m_modalBox && !m_modalBox->ContainsWindow(hit)) hit = nullptr;
        if (hit) {
            int lx = 0, ly = 0;
            hit->GetGlobalCoor(&lx, &ly);
            lx = mx - lx;
            ly = my - ly;
            result = hit->IsMouseThrough() ? 2 : 1;
            if (lb == MOUSE_DOUBLE) hit->OnLBtnDblClk(lx, ly);
            if (rb == MOUSE_DOUBLE) hit->OnRBtnDblClk(lx, ly);
            if (lb == MOUSE_PRESSED) {
                RaiseRoot(hit);
                hit->OnLBtnDown(lx, ly);
            }
            if (rb == MOUSE_PRESSED) {
                RaiseRoot(hit);
                hit->OnRBtnDown(lx, ly);
            }
            hit->OnSetCursor(lx, ly);
            if (still)
                hit->OnMouseHover(lx, ly);
            else
                hit->OnMouseMove(lx, ly);
            if (wheel) hit->OnWheel(wheel);
            if (rb == MOUSE_RELEASED) hit->OnRBtnUp(lx, ly);
            if (lb == MOUSE_RELEASED) hit->OnLBtnUp(lx, ly);
        }
        UIWindow* list = GetRoleWindow(WindowRole::DropDownList);
        // A press outside the open list, or on no window, closes it. DeleteWindow refuses while a
        // modal box is open.
        if (lb == MOUSE_PRESSED && list && !(hit && list->ContainsWindow(hit)))
            DeleteWindow(RoleId(WindowRole::DropDownList));
        for (int id : GroupIds(WindowGroup::RedrawnEachStep))
            if (UIWindow* w = GetWindowById(id)) w->Invalidate();
        if (UIWindow* skills = GetRoleWindow(WindowRole::SkillList)) skills->SendMsg(nullptr, UM_POINTERMOVED, 0, 0, 0);
        if (hit) {
            // The window the pointer came from gets one more move, relative to itself and now
            // usually outside it, so it can notice that the pointer has left.
            if (m_hover && m_hover != hit) {
                int hx = 0, hy = 0;
                m_hover->GetGlobalCoor(&hx, &hy);
                m_hover->OnMouseMove(mx - hx, my - hy);
                m_hover->OnSetCursor(mx - hx, my - hy);
            }
            m_hover = hit;
        }
    }
    // The focused window is repainted on each call. When it sits two levels below the chat window
    // its parent is invalidated too, because RenderTree copies a dirty window no further than its
    // direct parent.
    if (m_focus) {
        m_focus->Invalidate();
        UIWindow* chat = GetRoleWindow(WindowRole::Chat);
        if (chat && m_focus->m_parent && m_focus->m_parent->m_parent == chat) m_focus->m_parent->Invalidate();
    }
    m_lastMouseX = mx;
    m_lastMouseY = my;
    return m_modalBox ? 1 : result;
}

void UIWindowMgr::ProcessWindows() {
    // A window may close itself in OnProcess, since RemoveWindow queues it and leaves this list
    // alone.
    for (auto& window : m_windows) window->OnProcess();
}

void UIWindowMgr::DrawWindows() {
    for (auto& held : m_windows) {
        UIWindow* window = held.get();
        if (!window->m_show) continue;
        window->RenderTree(0);
        TransBox box{};
        if (window->GetTransBoxInfo(&box))
            DrawFilledBox(box.x, box.y, box.w, box.h, box.colour);
        else if (window->GetTransBoxInfo2(&box))
            window->DrawTransBoxes();
        if (window == GetRoleWindow(WindowRole::WorldMap)) DrawWorldMapDirect(window);
        // A true result means the window is finished: its surface is not drawn and its fade is not
        // stepped.
        if (window == GetRoleWindow(WindowRole::BasicInfo) && DrawBasicInfoDirect(window)) continue;
        const std::uint32_t colour = window->GetColor();
        if (window->m_surface) window->m_surface->Draw(window->m_x, window->m_y, window->m_w, window->m_h, colour);
    }
}

void UIWindowMgr::InvalidateAllWindows() {
    for (auto& window : m_windows) window->InvalidateAll();
}

void UIWindowMgr::RefreshDataWindows() {
    // Runs once and then ignores calls until DrawBackgroundBitmap clears the flag, so several data
    // changes between two background draws cost one refresh.
    if (m_dataRefreshed) return;
    m_dataRefreshed = 1;
    for (auto& window : m_windows)
        if (window->IsDataDependent()) window->InvalidateAll();
}

void UIWindowMgr::RefreshItemWindows() {
    for (int id : GroupIds(WindowGroup::ItemRefresh))
        if (UIWindow* window = GetWindowById(id)) window->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
}

bool UIWindowMgr::DropOnWindowAt(int x, int y, const DragInfo* info) {
    UIWindow* hit = WindowAt(x, y);
    if (!hit) return false;
    int gx = 0, gy = 0;
    hit->GetGlobalCoor(&gx, &gy);
    hit->DragAndDrop(x - gx, y - gy, info);
    // True says that a window was under the point, not that it took the item; the default
    // DragAndDrop cancels the drag.
    return true;
}

void UIWindowMgr::ClearStateAllWindows() {
    for (auto& window : m_windows) window->ClearStateAll();
}

void UIWindowMgr::SetFocusWindow(UIWindow* window) {
    if (m_focus) m_focus->OnKillFocus();
    m_focus = window;
    if (m_focus) m_focus->OnSetFocus();
}

// Searches from the bottom window up and looks at direct children alone; with no match the old
// focus stays.
void UIWindowMgr::FocusFirstFocusable() {
    for (auto& window : m_windows) {
        if (!window->m_show) continue;
        for (UIWindow* child : window->m_children)
            if (child->IsFocusable()) {
                SetFocusWindow(child);
                return;
            }
    }
}

void UIWindowMgr::FocusNext() {
    if (!m_focus || !m_focus->m_parent) return;
    UIWindow* next = m_focus->m_parent->FindNextFocusable(m_focus);
    if (next) {
        SetFocusWindow(next);
    } else {
        m_focus->OnKillFocus();
        m_focus = nullptr;
    }
}

void UIWindowMgr::FocusPrev() {
    if (!m_focus || !m_focus->m_parent) return;
    UIWindow* prev = m_focus->m_parent->FindPrevFocusable(m_focus);
    if (prev) {
        SetFocusWindow(prev);
    } else {
        m_focus->OnKillFocus();
        m_focus = nullptr;
    }
}

void UIWindowMgr::KillFocusNotify() {
    if (m_focus) m_focus->OnKillFocus();
}

void UIWindowMgr::SendToFrames(int message) {
    // The frames are collected first, because a handler may raise a window and so reorder the
    // list, which would make a direct loop skip or repeat windows.
    std::vector<UIWindow*> frames;
    for (auto& window : m_windows)
        if (window->IsFrameWnd()) frames.push_back(window.get());
    for (UIWindow* frame : frames) frame->SendMsg(nullptr, message, 0, 0, 0);
}

// Enter goes to the first taker in this order: the modal box, an open window of the EnterKey
// group, the focused window, then all frames. True means that one window was chosen. The broadcast
// returns false, and so does a focus directly inside the chat window while m_bCanSetChatMode is
// set, which gets no message here.
bool UIWindowMgr::OnKeyEnter() {
    if (m_modalBox) {
        m_modalBox->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        return true;
    }
    for (int id : GroupIds(WindowGroup::EnterKey))
        if (UIWindow* w = GetWindowById(id)) {
            w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
            return true;
        }
    if (m_focus) {
        UIWindow* chat = GetRoleWindow(WindowRole::Chat);
        if (WindowState().m_bCanSetChatMode && chat && m_focus->m_parent == chat) return false;
        m_focus->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        return true;
    }
    SendToFrames(UM_RETURN);
    return false;
}

namespace {

// The first open window of the group takes the key alone; failing that the focused one does, and
// without a focus all frames get it.
void UpOrDown(UIWindowMgr& mgr, UIWindow* focus, int message, void (UIWindowMgr::*frames)(int)) {
    for (int id : mgr.GroupIds(WindowGroup::UpDownKeys))
        if (UIWindow* w = mgr.GetWindowById(id)) {
            w->SendMsg(nullptr, message, 0, 0, 0);
            return;
        }
    if (focus)
        focus->SendMsg(nullptr, message, 0, 0, 0);
    else
        (mgr.*frames)(message);
}

}  // namespace

void UIWindowMgr::OnKeyUp() { UpOrDown(*this, m_focus, UM_SELPREV, &UIWindowMgr::SendToFrames); }
void UIWindowMgr::OnKeyDown() { UpOrDown(*this, m_focus, UM_SELNEXT, &UIWindowMgr::SendToFrames); }

void UIWindowMgr::OnKeyLeft() {
    for (int id : GroupIds(WindowGroup::SideKeys))
        if (UIWindow* w = GetWindowById(id)) {
            w->SendMsg(nullptr, UM_KEYLEFT, 0, 0, 0);
            return;
        }
    SendToFrames(UM_KEYLEFT);
}

void UIWindowMgr::OnKeyRight() {
    for (int id : GroupIds(WindowGroup::SideKeys))
        if (UIWindow* w = GetWindowById(id)) {
            w->SendMsg(nullptr, UM_KEYRIGHT, 0, 0, 0);
            return;
        }
    SendToFrames(UM_KEYRIGHT);
}

void UIWindowMgr::OnKeyPageDown() { SendToFrames(UM_PAGEDOWN); }


UIWindow* UIWindowMgr::GetWindowById(int id) const {
    const auto it = m_idMap.find(id);
    return it == m_idMap.end() ? nullptr : it->second;
}

bool UIWindowMgr::DeleteWindow(int id) {
    if (m_modalBox) return false;
    const WindowRule* rule = FindWindowRule(id);
    const WindowSteps* steps = FindWindowSteps(id);
    bool closed = steps && steps->closing && steps->closing(*this, id);
    // Looked up after the closing step, which may already have closed the window and changed the
    // id map.
    UIWindow* window = rule && !(rule->flags & WRF_STAYS_OPEN) ? GetWindowById(id) : nullptr;
    if (window && (rule->flags & WRF_LUA_PLACED)) {
        DeleteLuaPlacedWindow(id);
        closed = true;
    } else if (window && !(rule->flags & WRF_NO_CLASS)) {
        // A no-class id names another id's window, which its closing step closes.
        RemoveWindow(window);
        closed = true;
        if (steps && steps->savedOpen) *steps->savedOpen = 0;
        if (steps && steps->closed) steps->closed(*this, id);
    }
    // The id is released even when the window stays open or was not found, so a later lookup by id
    // gives null.
    m_idMap.erase(id);
    if (closed) RemoveRecentWindow(id);
    return closed;
}

void UIWindowMgr::ShowById(int id, int show, bool makeIfMissing, bool storeOnHide) {
    UIWindow* window = makeIfMissing ? MakeWindow(id) : GetWindowById(id);
    if (!window) return;
    if (!IsRole(id, WindowRole::ItemDropCount) || window->m_show != show) window->SetShow(show);
    if (show)
        BringToTop(window);
    else if (storeOnHide)
        window->StoreInfo();
}

bool UIWindowMgr::ShowWindow(int id, int show) {
    if (IsRole(id, WindowRole::Chat)) {
        m_chatWndShow = show;
        ShowById(id, show, true, true);
        return true;
    }
    if (IsRole(id, WindowRole::ItemDropCount)) {
        ShowById(id, show, true, false);
        return false;
    }
    if (IsRole(id, WindowRole::ShortcutBar)) {
        // The hot key's F12 cycle reads the shown state back from the record.
        m_shortcutWndShow = SHORTCUTWNDINFO.show = show;
        ShowById(id, show, true, false);
        ShowById(RoleId(WindowRole::QuickSlots), show, true, false);
        return true;
    }
    if (IsRole(id, WindowRole::SkillDescription)) {
        g_session.m_bShowSkillDescript = show;
        // A missing description window is made for showing but not for hiding, where setting the
        // flag is then all that happens.
        ShowById(id, show, show != 0, true);
        return true;
    }
    return false;
}

void UIWindowMgr::HideChatWindow() {
    // m_chatWndShow keeps its value, so the choice made through ShowWindow outlasts this hiding.
    if (UIWindow* chat = GetRoleWindow(WindowRole::Chat)) chat->SetShow(0);
}

// The order matters: placements are saved while all windows exist, the list is emptied, docking
// links and pointers are cleared, and the windows are destroyed last, when the list no longer
// holds them. Clearing m_modalBox also ends a running RunModalLoop.
void UIWindowMgr::RemoveAllWindows() {
    for (auto& window : m_windows) window->StoreInfo();
    std::list<std::unique_ptr<UIWindow>> doomed;
    doomed.swap(m_windows);
    for (auto& window : doomed) g_dockMgr.RemoveWindow(window.get());
    m_pending.clear();
    m_snapRects.clear();
    m_deferred.clear();
    m_whisperWnds.clear();
    ResetMembers();
    doomed.clear();
}

void UIWindowMgr::ResetMembers() {
    m_idMap.clear();
    m_subChatWnds.clear();
    m_capture = m_focus = m_modalBox = m_hover = m_balloon = nullptr;
    m_balloonOwner = nullptr;
}

void UIWindowMgr::UpdateSnapRect(UIWindow* window) {
    if (!m_isWindowSnap || !window) return;
    // Has to follow each move or resize, or other windows snap to the old edges.
    m_snapRects[window] = SnapEdges::Of(window->m_x, window->m_y, window->m_w, window->m_h);
}

void UIWindowMgr::RemoveSnapRect(UIWindow* window) {
    if (m_isWindowSnap) m_snapRects.erase(window);
}

void UIWindowMgr::GetSnapOffsets(UIWindow* window, int* dx, int* dy, bool ignoreLeaderGroup) const {
    *dx = *dy = 0;
    const SnapEdges b = SnapEdges::Of(window->m_x, window->m_y, window->m_w, window->m_h);
    // The screen is tried first, so its edges win over other windows. An offset of 0 means no
    // snap, and the axes are settled apart: a dx of 4 from the screen still lets a window supply
    // dy.
    SnapEdges::Of(0, 0, m_screenWidth, m_screenHeight).Mirror().GetOffsets(b, dx, dy);
    bool fixedX = *dx != 0, fixedY = *dy != 0;
    const bool isLeader = g_dockMgr.IsLeader(window);
    for (const auto& entry : m_snapRects) {
        if (fixedX && fixedY) return;
        UIWindow* other = entry.first;
        if (other == window) continue;
        // With ignoreLeaderGroup set, leaders, windows attached to a leader and this window's own
        // group offer no edges.
        if (ignoreLeaderGroup &&
            (g_dockMgr.IsLeader(other) || g_dockMgr.InSameGroup(window, other) || g_dockMgr.IsAttachedToLeader(other)))
            continue;
        // A leader skips its own group and the windows attached to a leader, whose edges could
        // otherwise hold it in place.
        if (!ignoreLeaderGroup && isLeader &&
            (g_dockMgr.IsAttachedToLeader(other) || g_dockMgr.InSameGroup(window, other)))
            continue;
        int ox = 0, oy = 0;
        entry.second.GetOffsets(b, &ox, &oy);
        if (!fixedX && ox) {
            *dx = ox;
            fixedX = true;
        }
        if (!fixedY && oy) {
            *dy = oy;
            fixedY = true;
        }
    }
}

int UIWindowMgr::ErrorMsg(const char* text, int type, int enterMeansYes, int updateIfOpen, std::uint32_t timeoutMs,
                          const char* title) {
    // One box at a time: a second message is not queued. It can replace the open box's text, and
    // it returns ID_CANCEL at once.
    if (m_modalBox) {
        if (updateIfOpen) m_modalBox->SendMsg(nullptr, UM_SETMSGBOXTEXT, reinterpret_cast<std::intptr_t>(text), 0, 0);
        return ID_CANCEL;
    }
    UIWindow* box = m_boxMaker(text ? text : "", type, enterMeansYes, timeoutMs, title ? title : "");
    return OpenModalBox(box, true);
}

int UIWindowMgr::CountdownMsg(const char* text, std::uint32_t timeMs) {
    if (m_modalBox) return ID_CANCEL;
    UIWindow* box = m_countdownMaker(text ? text : "", timeMs);
    return OpenModalBox(box, true);
}

int UIWindowMgr::InputMsg() {
    if (m_modalBox) return ID_CANCEL;
    UIWindow* box = m_inputMaker();
    if (box) {
        box->Create(280, 48);
        box->Move(CenterX(185), CenterY(180));
    }
    return OpenModalBox(box, false);
}

UIWindow* UIWindowMgr::MakeNumberBox(int modeMessage, const char* prompt, int number) {
    return m_numberMaker(modeMessage, prompt, number);
}

int UIWindowMgr::OpenModalBox(UIWindow* box, bool takeFocus) {
    if (!box) return ID_CANCEL;
    AddWindow(box);
    // ProcessInput applies the modal check in its uncaptured branch, so a capture left over here
    // would keep the mouse away from the box.
    m_capture = nullptr;
    if (takeFocus) {
        if (m_focus) m_focus->OnKillFocus();
        m_focus = nullptr;
    }
    return RunModalLoop(box);
}

int UIWindowMgr::WaitForResult(UIWindow* window) {
    if (g_quit) return ID_OK;
    if (!window || m_modalBox) return ID_CANCEL;
    return RunModalLoop(window);
}

int UIWindowMgr::RunModalLoop(UIWindow* box) {
    m_modalBox = box;
    // 0 stands for no answer yet, so an answer must be nonzero to end the loop.
    m_modalResult = 0;
    // The frames may remove every window (a mode change): the box is then gone
    // and the loop ends without touching it.
    while (!g_quit && m_modalResult == 0 && m_modalBox == box) {
        CMode* mode = g_modeMgr.GetCurMode();
        if (!mode) break;
        mode->OnUpdate();
    }
    int answer = ID_CANCEL;
    if (m_modalBox == box) {
        if (m_modalResult != 0) {
            answer = m_modalResult;
            RemoveWindow(box);
        } else if (g_quit) {
            answer = ID_OK;  // the box stays live until shut-down removes every window
        } else {
            RemoveWindow(box);
        }
    } else if (g_quit) {
        answer = ID_OK;
    }
    m_modalBox = nullptr;
    FocusFirstFocusable();
    return answer;
}

bool UIWindowMgr::IsExcludedFromRecentIds(int id) const {
    if (const WindowRule* rule = FindWindowRule(id)) return (rule->flags & WRF_NOT_RECENT) != 0;
    // Ids no family handles: some are kept out, two only while no shown window holds them.
    static const int kKeptOut[] = {WID_UNHANDLED115, WID_UNHANDLED123, WID_UNHANDLED124, WID_UNHANDLED136,
                                   WID_UNHANDLED142, WID_UNHANDLED144, WID_UNHANDLED154};
    if (std::find(std::begin(kKeptOut), std::end(kKeptOut), id) != std::end(kKeptOut)) return true;
    if (id == WID_UNHANDLED141 || id == WID_UNHANDLED145) {
        const UIWindow* w = GetWindowById(id);
        return !(w && w->m_show);
    }
    return false;
}

void UIWindowMgr::PushRecentWindow(int id) {
    // Removing first keeps each id once, newest in front: pushing 5 onto 3, 5, 7 gives 5, 3, 7.
    m_recentWindowIds.remove(id);
    m_recentWindowIds.push_front(id);
}

void UIWindowMgr::TouchRecentWindow(int id) {
    if (!IsExcludedFromRecentIds(id)) PushRecentWindow(id);
}

void UIWindowMgr::RemoveRecentWindow(int id) { m_recentWindowIds.remove(id); }

void UIWindowMgr::SetBackgroundBitmap(const CBitmapRes* bitmap) {
    if (!bitmap || !bitmap->GetPixels()) {
        m_background.reset();
        return;
    }
    if (!m_background) m_background = std::make_unique<CDibSurface>(bitmap->m_width, bitmap->m_height);
    m_background->DrawPixels(0, 0, bitmap->m_width, bitmap->m_height, bitmap->GetPixels(), false);
}

void UIWindowMgr::DrawBackgroundBitmap() {
    // Reset before the early return, so RefreshDataWindows works again even without a background.
    m_dataRefreshed = 0;
    if (!m_background) return;
    const int w = static_cast<int>(m_background->GetWidth()), h = static_cast<int>(m_background->GetHeight());
    // Centred: a picture 640 wide on a screen 1024 wide starts at x 192. One wider than the screen
    // starts at a negative x and overhangs both sides alike.
    m_background->Draw((m_screenWidth - w) / 2, (m_screenHeight - h) / 2, w, h, 0xFFFFFFFF);
}

void UIWindowMgr::ReleaseBackgroundBitmap() { m_background.reset(); }

void UIWindowMgr::DrawBitmapAt(int x, int y, const CBitmapRes* bitmap) {
    if (!bitmap || !bitmap->GetPixels()) return;
    const int w = static_cast<int>(bitmap->m_width), h = static_cast<int>(bitmap->m_height);
    std::unique_ptr<CDibSurface> surface(g_3dDevice.CreateWndSurface(w, h));
    if (!surface) return;
    surface->DrawPixels(0, 0, w, h, bitmap->GetPixels(), true);
    surface->Draw(x, y, w, h, 0xFFFFFFFF);
}

void UIWindowMgr::AddDeferredRedraw(UIWindow* window) {
    if (std::find(m_deferred.begin(), m_deferred.end(), window) == m_deferred.end()) m_deferred.push_back(window);
}

// Called from the UIWindow destructor, so the list does not keep a deleted window.
void UIWindowMgr::RemoveDeferredRedraw(UIWindow* window) { m_deferred.remove(window); }

void UIWindowMgr::SendToWindow(int windowId, int message) {
    if (UIWindow* window = GetWindowById(windowId)) window->SendMsg(nullptr, message, 0, 0, 0);
}
