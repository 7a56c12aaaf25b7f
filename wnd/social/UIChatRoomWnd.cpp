#include "wnd/social/UIChatRoomWnd.h"

#include "session/Session.h"
#include "ui/ChatLogFile.h"

void UIChatRoomWnd::SaveChatLog() {
    if (m_chatList) SaveChatListToFile(*m_chatList, "Chat", m_title, false);
}

void UIChatRoomWnd::SaveReport() {
    if (m_chatList) SaveChatListToFile(*m_chatList, "Report", g_session.GetPlayerName(), true);
}
