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
