// The window manager's smaller services: the friend request, the hide-all
// hot key and the cancel and focus questions.
#include <algorithm>
#include <cstring>

#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "ui/UIWindowMgr.h"

namespace {

constexpr int kHiddenAllCommand = 160;  // told to the basic-information window on every change
constexpr int kMapZoomButtons = 14;

}  // namespace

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
    CConnection::GetInstance()->Send(GetPacketSize(0x0202), packet);
}

int UIWindowMgr::IdOf(const UIWindow* window) const {
    for (const auto& entry : m_idMap)
        if (entry.second == window) return entry.first;
    return -1;
}

void UIWindowMgr::CycleWindowVisibility() {
    const auto flagOf = [this](int id) {
        const auto it = m_hideAllMap.find(id);
        return it == m_hideAllMap.end() ? 0 : it->second;
    };
    const auto tellBasicInfo = [this] {
        if (UIWindow* info = GetWindowById(WID_BASICINFO)) info->SendMsg(nullptr, UM_COMMAND, kHiddenAllCommand, 0, 0);
    };
    // The loops below only queue deletes, so the live list stays as it is while they run.
    switch (m_hideAllState) {
    case 0:
        tellBasicInfo();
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
            if (IsExcludedFromRecentIds(id)) m_hideAllMap[id] = 1;
            if (flagOf(id) == 0) closed = DeleteWindow(id) || closed;
        }
        if (closed) {
            tellBasicInfo();
            return;
        }
        for (const auto& window : m_windows) window->SetShow(0);
        DeleteWindow(kMapZoomButtons);
        m_hideAllState = 2;
        return;
    }
    default: {
        bool anyShown = false;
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
        for (const auto& window : m_windows)
            if (flagOf(IdOf(window.get()))) window->SetShow(1);
        MakeWindow(kMapZoomButtons);
        m_hideAllState = 1;
        return;
    }
    }
}

bool UIWindowMgr::IsFocusOutsideChat() const {
    const UIWindow* parent = m_focus ? m_focus->m_parent : nullptr;
    return parent && parent != GetWindowById(WID_CHAT) && parent->m_show;
}

bool UIWindowMgr::CancelWindow(int id) {
    int control = 0;
    if (id == 41 || id == 44 || id == 174 || id == 178)
        control = ID_CANCEL;
    else if (id == 132)
        control = ID_CLOSE;
    UIWindow* window = control ? GetWindowById(id) : nullptr;
    if (!window) return false;
    window->SendMsg(nullptr, UM_COMMAND, control, 0, 0);
    return true;
}

UIWindow* UIWindowMgr::ShowBalloon(const void* owner, const char* text, int x, int y, std::uint32_t colour) {
    constexpr int kLineBytes = 35;
    constexpr std::uint32_t kBoxColour = 0x88000000;
    if (m_balloon && m_balloonOwner != owner) RemoveBalloon();
    if (!m_balloon) {
        if (!m_balloonKind.make || !m_balloonKind.fill) return nullptr;
        UIWindow* made = m_balloonKind.make();
        if (!made) return nullptr;
        made->Create(8, 8);
        AddWindow(made);
        m_balloon = made;
        m_balloonOwner = owner;
    } else {
        BringToTop(m_balloon);
    }
    m_balloonKind.fill(m_balloon, text ? text : "", kLineBytes, colour, kBoxColour);
    x = std::min(std::max(x, -3), m_screenWidth - m_balloon->m_w + 3);
    y = std::min(std::max(y, -3), m_screenHeight - m_balloon->m_h + 3);
    m_balloon->Move(x, y);
    return m_balloon;
}

void UIWindowMgr::RemoveBalloon() {
    if (!m_balloon) return;
    RemoveWindow(m_balloon);
    m_balloon = nullptr;
    m_balloonOwner = nullptr;
}
