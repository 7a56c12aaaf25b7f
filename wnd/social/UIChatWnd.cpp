#include "wnd/social/UIChatWnd.h"

#include "ui/ChatLogFile.h"
#include "ui/UIMessages.h"
#include "ui/UIWindowMgr.h"

std::intptr_t UIChatWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    if (message != UM_NEXTSTATE) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const int grown = m_state + 3;
    const int next = m_state == 0 ? 1 : grown + 1 - grown % 3;
    m_state = next >= 16 ? 0 : next;
    Invalidate();
    return 0;
}

void UIChatWnd::ToggleChatMode() {
    windowMgr.m_chatMode = windowMgr.m_chatMode && windowMgr.m_bCanSetChatMode ? 0 : 1;
    ApplyChatModeLayout();
}

void UIChatWnd::SaveChatLog() {
    for (const auto& tab : m_tabLists)
        if (!tab.first.empty() && tab.second) SaveChatListToFile(*tab.second, "Chat", tab.first, false);
}
