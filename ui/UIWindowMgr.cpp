#include "ui/UIWindowMgr.h"

UIWindowMgr windowMgr;
bool g_shortcutMode = false;
bool g_shortcutModePaused = false;

bool UIWindowMgr::HandleKey(unsigned, std::intptr_t, bool) {
    m_typing = true;
    return false;
}
