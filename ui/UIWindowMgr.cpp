#include "ui/UIWindowMgr.h"

UIWindowMgr windowMgr;
bool g_shortcutMode = false;
bool g_shortcutModePaused = false;

bool UIWindowMgr::HandleKey(unsigned, std::intptr_t, bool) {
    m_typing = true;
    return false;
}

UIWindow* UIWindowMgr::MakeWindow(int id) {
    if (UIWindow* held = GetWindowById(id)) return held;
    UIWindow* made = m_maker ? m_maker(id) : nullptr;
    if (made) m_windows[id].reset(made);
    return made;
}

UIWindow* UIWindowMgr::GetWindowById(int id) const {
    const auto it = m_windows.find(id);
    return it == m_windows.end() ? nullptr : it->second.get();
}

std::intptr_t UIWindowMgr::SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    if (message != UIM_CHAT_LINE || !a) return 0;
    const std::string text = reinterpret_cast<const char*>(a);
    constexpr std::size_t kPiece = 94;
    for (std::size_t at = 0; at < text.size() || at == 0; at += kPiece)
        m_pendingChatLines.push_back({text.substr(at, kPiece), static_cast<std::uint32_t>(b), static_cast<int>(c)});
    return 0;
}

void UIWindowMgr::RefreshItemWindows() {
    for (int id : {8, 36, 159})
        if (UIWindow* window = GetWindowById(id)) window->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
}

void UIWindowMgr::RefreshDataWindows() {
    for (auto& held : m_windows) held.second->Invalidate();
}
