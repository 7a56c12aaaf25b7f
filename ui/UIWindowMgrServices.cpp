// The window manager's smaller services: the friend request, the hide-all
// hot key, the cancel and focus questions, the sub chat windows, the whisper
// names of the chat window, the map-entry reset and the login background.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/device/3dTexture.h"
#include "engine/input/Mouse.h"
#include "engine/render/TexMgr.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "session/MemorialDunInfo.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/controls/UIWhisperNameEditBox.h"

namespace {

constexpr int kHiddenAllCommand = 160;  // told to the basic-information window on every change

}  // namespace

// Bytes 0 and 1 hold the packet number 0x0202, low byte first, and the name field follows at
// offset 2. The whole buffer is zeroed first, so a short name is padded with zeros and a null name
// sends an empty field. A name that fills all 24 bytes goes out without a terminator.
void BuildAddFriendPacket(const char* name, std::uint8_t (&packet)[kAddFriendPacketSize]) {
    std::memset(packet, 0, sizeof packet);
    packet[0] = 0x02;
    packet[1] = 0x02;
    if (!name) return;
    // A longer name is cut, never read past: the field is 24 bytes.
    const std::size_t length = strnlen(name, kAddFriendPacketSize - 2);
    std::memcpy(packet + 2, name, length);
}

void UIWindowMgr::RequestAddFriend(const char* name) {
    std::uint8_t packet[kAddFriendPacketSize];
    BuildAddFriendPacket(name, packet);
    // The length sent comes from the packet length table, not from the buffer, so the table's
    // entry for 0x0202 must not exceed kAddFriendPacketSize.
    CConnection::GetInstance()->Send(GetPacketSize(0x0202), packet);
}

// A linear search of the id map by pointer. A window that was never given an id yields -1, so
// callers must test for a negative result before using it as an id.
int UIWindowMgr::IdOf(const UIWindow* window) const {
    for (const auto& entry : m_idMap)
        if (entry.second == window) return entry.first;
    return -1;
}

// Each call is one step of a small state machine. State 0 records which windows are shown, state 1
// closes the windows that are not recorded and then hides the rest, and state 2 brings the
// recorded ones back. A step that still found something to clear away returns without changing the
// state, so the following call goes on from there.
void UIWindowMgr::CycleWindowVisibility() {
    const auto flagOf = [this](int id) {
        const auto it = m_hideAllMap.find(id);
        return it == m_hideAllMap.end() ? 0 : it->second;
    };
    const auto tellBasicInfo = [this] {
        if (UIWindow* info = GetRoleWindow(WindowRole::BasicInfo))
            info->SendMsg(nullptr, UM_COMMAND, kHiddenAllCommand, 0, 0);
    };
    // The loops below only queue deletes, so the live list stays as it is while they run.
    switch (m_hideAllState) {
    case 0:
        tellBasicInfo();
        // The record is taken only while the map is empty, so flags that are already there are
        // kept. Windows without an id cannot be recorded.
        if (m_hideAllMap.empty())
            for (const auto& window : m_windows)
                if (window->m_show && IdOf(window.get()) >= 0) m_hideAllMap[IdOf(window.get())] = 1;
        m_hideAllState = 1;
        return;
    case 1: {
        bool closed = false;
        for (const auto& window : m_windows) {
            if (!window->m_show) continue;
            const int id = IdOf(window.get());
            if (id < 0) continue;
            // The flag is set before the test below, so an id that is excluded from the recent ids
            // is hidden later on but not closed here.
            if (IsExcludedFromRecentIds(id)) m_hideAllMap[id] = 1;
            // DeleteWindow stands on the left of the || so that it runs for each unflagged window.
            // The other way round, the first success would stop the remaining windows from being
            // closed.
            if (flagOf(id) == 0) closed = DeleteWindow(id) || closed;
        }
        // Closing something uses up this call and leaves the state at 1. Only a call that finds
        // nothing to close goes on to hide the windows.
        if (closed) {
            tellBasicInfo();
            return;
        }
        for (const auto& window : m_windows) window->SetShow(0);
        DeleteWindow(RoleId(WindowRole::MapZoom));
        CycleHideAllEffect(false);
        m_hideAllState = 2;
        return;
    }
    default: {
        bool anyShown = false;
        // Windows opened while the rest were hidden are cleared away first: flagged ones are
        // hidden again and the others are deleted. The recorded set comes back only on a call that
        // finds nothing shown.
        for (const auto& window : m_windows) {
            if (!window->m_show) continue;
            anyShown = true;
            const int id = IdOf(window.get());
            if (id >= 0 && flagOf(id))
                window->SetShow(0);
            else
                DeleteWindow(id);
        }
        if (anyShown) {
            tellBasicInfo();
            return;
        }
        // Only windows with a flagged id return. One without an id looks up -1, which this method
        // never stores, so it is not shown here.
        for (const auto& window : m_windows)
            if (flagOf(IdOf(window.get()))) window->SetShow(1);
        MakeWindow(RoleId(WindowRole::MapZoom));
        CycleHideAllEffect(true);
        // The cycle returns to state 1, not 0, so the recorded set is used again and no new one is
        // taken.
        m_hideAllState = 1;
        return;
    }
    }
}

// The focused control's direct parent decides. With no focus, no parent or a hidden parent the
// answer is false.
bool UIWindowMgr::IsFocusOutsideChat() const {
    const UIWindow* parent = m_focus ? m_focus->m_parent : nullptr;
    return parent && parent != GetRoleWindow(WindowRole::Chat) && parent->m_show;
}

// An escapeControl of 0 means that the window has no cancel command, and then the window is not
// even looked up. True says that the command was sent, not that the window has closed.
bool UIWindowMgr::CancelWindow(int id) {
    const WindowSteps* steps = FindWindowSteps(id);
    const int control = steps ? steps->escapeControl : 0;
    UIWindow* window = control ? GetWindowById(id) : nullptr;
    if (!window) return false;
    window->SendMsg(nullptr, UM_COMMAND, control, 0, 0);
    return true;
}

// One balloon is shared by all callers. The owner is only an identity to compare: the same owner
// refills the existing balloon and raises it, while another owner has it removed and built anew.
// The result is null when no balloon could be made.
UIWindow* UIWindowMgr::ShowBalloon(const void* owner, const char* text, int x, int y, std::uint32_t colour) {
    constexpr int kLineBytes = 35;
    constexpr std::uint32_t kBoxColour = 0x88000000;
    if (m_balloon && m_balloonOwner != owner) RemoveBalloon();
    if (!m_balloon) {
        UIWindow* made = MakeBalloon();
        if (!made) return nullptr;
        made->Create(8, 8);
        AddWindow(made);
        m_balloon = made;
        m_balloonOwner = owner;
    } else {
        BringToTop(m_balloon);
    }
    FillBalloon(m_balloon, text ? text : "", kLineBytes, colour, kBoxColour);
    // The position is limited after the filling, so that the balloon's current size counts. It may
    // stick out by up to 3 pixels: on a screen 800 wide, a balloon 100 wide keeps x between -3 and
    // 703, so a request for 750 ends at 703.
    x = std::min(std::max(x, -3), m_screenWidth - m_balloon->m_w + 3);
    y = std::min(std::max(y, -3), m_screenHeight - m_balloon->m_h + 3);
    m_balloon->Move(x, y);
    return m_balloon;
}

void UIWindowMgr::RemoveBalloon() {
    if (!m_balloon) return;
    RemoveWindow(m_balloon);
    // Both pointers are cleared so that the next ShowBalloon builds a new window and does not
    // reuse the removed one.
    m_balloon = nullptr;
    m_balloonOwner = nullptr;
}

namespace {

constexpr int kSubChatW = 300;
constexpr int kSubChatH = 95;
// The chat window and the rest of the chat bar: the two sub chat windows and their toggle.
constexpr WindowRole kChatBar[] = {WindowRole::Chat, WindowRole::SubChatTop, WindowRole::SubChatBottom,
                                   WindowRole::ChatToggle};

// Searches depth first, testing the window itself before its children, and returns the first
// match. The window must not be null.
UIWhisperNameEditBox* FindWhisperNameBox(UIWindow* window) {
    if (auto* box = dynamic_cast<UIWhisperNameEditBox*>(window)) return box;
    for (UIWindow* child : window->m_children)
        if (UIWhisperNameEditBox* box = FindWhisperNameBox(child)) return box;
    return nullptr;
}

}  // namespace

// The position and size matter only when the window has to be made. If the index already has a
// window, that one is shown where it stands.
UIWindow* UIWindowMgr::MakeSubChatWindow(int index, int x, int y, int w, int h) {
    // Both coordinates at -1 mean that no place was given, and the windows are then staggered by
    // index: index 2 lands at 120, 140.
    if (x == -1 && y == -1) {
        x = index * 10 + 100;
        y = index * 20 + 100;
    }
    if (w == 0 || w > m_screenWidth) w = kSubChatW;
    if (h == 0 || h > m_screenHeight) h = kSubChatH;
    UIWindow* window = GetSubChatWindow(index);
    if (!window) {
        window = MakeSubChatWnd(index);
        if (!window) return nullptr;
        window->Create(w, h);
        // A place beyond the screen is pulled back: with a width of 300 on a screen 800 wide, an x
        // of 900 becomes 500. A y below the bottom edge becomes 100.
        window->Move(x > m_screenWidth ? m_screenWidth - w : x, y > m_screenHeight ? 100 : y);
        AddWindow(window);
        m_subChatWnds[index] = window;
    }
    window->SetShow(1);
    return window;
}

// The other windows keep their indexes, so a gap may remain until CompactSubChatWindows closes it.
void UIWindowMgr::DeleteSubChatWindow(int index) {
    const auto it = m_subChatWnds.find(index);
    if (it == m_subChatWnds.end()) return;
    RemoveWindow(it->second);
    m_subChatWnds.erase(it);
}

UIWindow* UIWindowMgr::GetSubChatWindow(int index) const {
    const auto it = m_subChatWnds.find(index);
    return it == m_subChatWnds.end() ? nullptr : it->second;
}

// The map is walked in index order, and each window takes the number of entries copied so far as
// its new index. Indexes 0, 2 and 5 become 0, 1 and 2, with the order kept.
void UIWindowMgr::CompactSubChatWindows() {
    std::map<int, UIWindow*> compact;
    for (const auto& entry : m_subChatWnds) compact.emplace(static_cast<int>(compact.size()), entry.second);
    m_subChatWnds = std::move(compact);
}

void UIWindowMgr::AddWhisperNameHistory(const char* name) {
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    UIWhisperNameEditBox* box = chat && name ? FindWhisperNameBox(chat) : nullptr;
    if (!box || std::find(box->m_names.begin(), box->m_names.end(), name) != box->m_names.end()) return;
    const int oldSize = static_cast<int>(box->m_names.size());
    box->m_names.emplace_back(name);
    // An index past the last name must stay past it as the list grows. With three names, an index
    // of 3 becomes 4, while an index of 1 still points at the same name.
    if (box->m_nameIndex >= oldSize) box->m_nameIndex = static_cast<int>(box->m_names.size());
}

void UIWindowMgr::SetWhisperName(const char* name) {
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    UIWhisperNameEditBox* box = chat && name ? FindWhisperNameBox(chat) : nullptr;
    if (!box) return;
    auto it = std::find(box->m_names.begin(), box->m_names.end(), name);
    // A name that is not yet in the list is appended, and insert returns its iterator, so the
    // index below is right in both cases.
    if (it == box->m_names.end()) it = box->m_names.insert(box->m_names.end(), name);
    box->m_nameIndex = static_cast<int>(it - box->m_names.begin());
    chat->SendMsg(box, UM_COMBOBOX_SELECTED, box->m_nameIndex, 0, 0);
}

bool UIWindowMgr::EscapeChatInput() {
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    if (!chat || !m_focus || !m_focus->m_parent || m_focus->m_x == -100) return false;
    UIWindow* parent = m_focus->m_parent;
    // The chat window's input line is one of its parts, holding its edit boxes.
    bool chatInput = parent->m_parent == chat;
    for (const auto& entry : m_subChatWnds) chatInput = chatInput || entry.second == parent;
    if (!chatInput) return false;
    parent->SendMsg(m_focus, UM_RETURN, 1, 0, 0);
    return true;
}

// Windows to be removed are first moved into a local list, so they stay alive while the pointers
// to them are taken out. They are destroyed at the very end, when the window list and the restored
// maps hold only kept windows.
void UIWindowMgr::RemoveAllWindowsExceptChat() {
    UIWindow* chat = GetRoleWindow(WindowRole::Chat);
    if (!chat) {
        RemoveAllWindows();
        return;
    }
    std::vector<UIWindow*> kept{chat};
    // Sub chat windows are found by index from 0 up to the count, so the indexes must have no gaps
    // for all of them to be kept.
    for (int i = 0; i < m_subChatCount; ++i)
        if (UIWindow* sub = GetSubChatWindow(i)) kept.push_back(sub);
    const auto isKept = [&kept](const UIWindow* w) { return std::find(kept.begin(), kept.end(), w) != kept.end(); };
    UIWindow* dungeon = GetRoleWindow(WindowRole::MemorialDun);
    std::list<std::unique_ptr<UIWindow>> doomed;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        UIWindow* window = it->get();
        if (isKept(window)) {
            ++it;
            continue;
        }
        // The dungeon window's place goes to g_memorialDunInfo, whose x and y SaveUIRectInfo
        // writes to the registry. Without a dungeon name the old place stays.
        if (window == dungeon && !g_memorialDunInfo.name.empty()) {
            g_memorialDunInfo.x = window->m_x;
            g_memorialDunInfo.y = window->m_y;
        }
        window->StoreInfo();
        ForgetWindow(window);
        g_dockMgr.RemoveWindow(window);
        doomed.push_back(std::move(*it));
        it = m_windows.erase(it);
    }
    m_pending.remove_if([&isKept](const UIWindow* w) { return !isKept(w); });
    // Only the main chat window keeps its snap rectangle; those of the sub chat windows are
    // dropped too.
    for (auto it = m_snapRects.begin(); it != m_snapRects.end();) it = it->first == chat ? std::next(it) : m_snapRects.erase(it);
    // Only windows still live get their pointers back: the chat bar's parts that
    // were separate windows went with the rest.
    std::map<int, UIWindow*> chatBar;
    for (WindowRole role : kChatBar)
        if (UIWindow* w = GetRoleWindow(role))
            if (isKept(w)) chatBar[RoleId(role)] = w;
    std::map<int, UIWindow*> subChats;
    for (const auto& entry : m_subChatWnds)
        if (isKept(entry.second)) subChats.insert(entry);
    // The entries to keep were copied beforehand, because the maps are filled again from those
    // copies after the reset.
    ResetMembers();
    m_idMap = chatBar;
    m_subChatWnds = subChats;
    doomed.clear();
}

// Handles picking and dragging first and then draws, so a drag shows in the same frame. The
// layers' x and y are offsets added to zones given in tiles, except for layer 3, which has its own
// pixel rectangle.
void UIWindowMgr::DrawLoginBackground() {
    LoginLayer* layer = m_loginLayers;
    if (!m_loginLayersSet) {
        m_loginLayersSet = true;
        layer[3].w = 203;
        layer[3].h = 115;
        if (g_serviceType == 0) layer[1].y = -25;
    }
    const int tw = m_screenWidth / 4, th = m_screenHeight / 3;
    // An x of 0 counts as not placed yet and puts the layer 10 pixels from the right edge: 587 on
    // a screen 800 wide.
    if (layer[3].x == 0) layer[3].x = m_screenWidth - layer[3].w - 10;
    if (layer[3].y == 0) layer[3].y = 10;
    const int mx = g_mouse.GetX(), my = g_mouse.GetY();
    const MouseButtonState left = g_mouse.GetButton(g_mouse.IsSwapped() ? 1 : 0);
    const bool variant = g_serviceType != 0 && g_loginBgVariant > 0;
    if (left == MOUSE_PRESSED) {
        const auto within = [](double v, double low, double high) { return v > low && v < high; };
        // The tests run in a fixed order and a later hit replaces an earlier one, so layer 4 wins
        // over all the others where zones overlap. A press outside every zone clears the pick.
        m_pickedLoginLayer = 0;
        const LoginLayer& r = layer[3];
        if (within(mx, r.x, r.x + r.w) && within(my, r.y, r.y + r.h)) m_pickedLoginLayer = 3;
        // On an 800 by 600 screen a tile is 200 by 200, so with no offset this zone runs from 660
        // to 780 across and from 480 to 560 down.
        if (within(mx - layer[2].x, 3.3 * tw, 3.9 * tw) && within(my - layer[2].y, 2.4 * th, 2.8 * th))
            m_pickedLoginLayer = 2;
        if (within(mx - layer[1].x, 0.1 * tw, 1.8 * tw) && within(my - layer[1].y, 0.3 * th, 1.2 * th))
            m_pickedLoginLayer = 1;
        if (variant && within(mx - layer[5].x, 2.2 * tw, 3.5 * tw) && within(my - layer[5].y, 0, 3.0 * th))
            m_pickedLoginLayer = 5;
        if (within(my - layer[4].y, 2.7 * th, 3.0 * th)) m_pickedLoginLayer = 4;
    } else if (left == MOUSE_HELD && m_pickedLoginLayer) {
        LoginLayer& picked = layer[m_pickedLoginLayer];
        const int dx = g_mouse.GetDx(), dy = g_mouse.GetDy();
        if (m_pickedLoginLayer == 4) {
            picked.y = std::max(0, picked.y + dy);
        } else if (m_pickedLoginLayer == 5) {
            picked.x += dx;
            if (g_serviceType == 0) picked.x = std::max(0, picked.x);
        } else {
            picked.x += dx;
            picked.y += dy;
        }
    }
    CMode* mode = g_modeMgr.GetCurMode();
    // Without a current mode only the drawing is skipped; picks and drags have already been
    // applied.
    if (!mode) return;
    constexpr float kDepth = 0.1f - 0.0001f;
    const bool second = g_serviceType != 0 && g_loginBgVariant == 0;
    // The picture is a grid of three rows and four columns, named by row and then column. At 800
    // by 600, row 2 and column 3 cover 400, 200 to 600, 400.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) {
            char name[96];
            if (second)
                std::snprintf(name, sizeof name, "유저인터페이스\\T2_배경%d-%d.bmp", r, c);
            else
                std::snprintf(name, sizeof name, "유저인터페이스\\T_배경%d-%d.bmp", r, c);
            mode->DrawTexture((c - 1) * tw, (r - 1) * th, c * tw, r * th, 0, kDepth, 0xFFFFFFFF,
                              g_texMgr.GetTexture(name, false), 0.0f, 0.0f, 1.0f, 1.0f);
        }
    // The layers have no picture of their own: they only take part in picking and dragging.
    CTexture* none = g_texMgr.GetTexture("유저인터페이스\\", false);
    const LoginLayer& r3 = layer[3];
    // These are the zones of layers 4, 3, 2 and 1 from the hit tests, in whole numbers. The
    // product is taken before the division to keep the fraction: 27 * 200 / 10 gives 540. A change
    // to a zone has to be made in both places.
    const int rects[4][4] = {
        {0, layer[4].y + 27 * th / 10, m_screenWidth, layer[4].y + 3 * th},
        {r3.x, r3.y, r3.x + r3.w, r3.y + r3.h},
        {layer[2].x + 33 * tw / 10, layer[2].y + 24 * th / 10, layer[2].x + 39 * tw / 10, layer[2].y + 28 * th / 10},
        {layer[1].x + tw / 10, layer[1].y + 3 * th / 10, layer[1].x + 18 * tw / 10, layer[1].y + 12 * th / 10},
    };
    for (const auto& q : rects) mode->DrawTexture(q[0], q[1], q[2], q[3], 0, kDepth, 0xFFFFFFFF, none, 0, 0, 1, 1);
}
