#include "wnd/social/UIChatWnd.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "game/ModeMsgId.h"
#include "session/Session.h"
#include "ui/ChatLogFile.h"
#include "ui/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UIWhisperNameEditBox.h"

UIChatWnd::~UIChatWnd() { windowMgr.SetChatInputBoxes(nullptr, nullptr); }

void UIChatWnd::OnCreate(int, int h) {
    auto place = [this, h](UIEditBox* box, int x, int w, int maxLength) {
        box->Create(w, 16);
        box->m_maxLength = maxLength;
        box->SetBackColor(240, 240, 240);
        box->Move(x, h - 20);
        AddChild(box);
    };
    place(m_msgBox = new UIHistoryEditBox, 110, 460, 88);
    place(m_whisperBox = new UIWhisperNameEditBox, 6, 90, 24);
    windowMgr.SetChatInputBoxes(m_msgBox, m_whisperBox);
    m_focusBox = m_msgBox;
    windowMgr.SetFocusWindow(m_focusBox);
    m_defOkId = ID_OK;
}

std::intptr_t UIChatWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                 std::intptr_t d) {
    if (message == UM_COMMAND && a == ID_OK) {
        SendTypedLine();
        return 0;
    }
    if (message != UM_NEXTSTATE) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const int grown = m_state + 3;
    const int next = m_state == 0 ? 1 : grown + 1 - grown % 3;
    m_state = next >= 16 ? 0 : next;
    Invalidate();
    return 0;
}

void UIChatWnd::ApplyChatModeLayout() {
    const bool on = windowMgr.m_chatMode != 0;
    if (m_whisperBox) m_whisperBox->Move(on ? 6 : -100, on ? m_h - 20 : -100);
    if (m_msgBox) m_msgBox->Move(on ? 110 : -100, on ? m_h - 20 : -100);
    Invalidate();
}

void UIChatWnd::ToggleChatMode() {
    if (windowMgr.m_chatMode && windowMgr.m_bCanSetChatMode) {
        // Enter on a filled line sends it and keeps the row.
        if (m_msgBox && m_msgBox->GetTextLength() > 0) return;
        windowMgr.m_chatMode = 0;
        ApplyChatModeLayout();
        return;
    }
    windowMgr.m_chatMode = 1;
    ApplyChatModeLayout();
    if (m_focusBox) {
        windowMgr.SetFocusWindow(m_focusBox);
        m_focusBox->SetText("");
    }
}

void UIChatWnd::SendTypedLine() {
    if (!m_msgBox || (!windowMgr.m_chatMode && windowMgr.m_bCanSetChatMode)) return;
    const std::string text = m_msgBox->GetText();
    m_msgBox->AddHistory();
    m_focusBox = m_msgBox;
    windowMgr.SetFocusWindow(m_msgBox);
    if (text.empty()) return;
    if (g_serviceType == kServiceAmerica && !CSession::IsAsciiText(text.c_str())) {
        windowMgr.SendMsg(1, reinterpret_cast<std::intptr_t>(GetMsgString(190)), 0xFF, 0);
        return;
    }
    CMode* mode = g_modeMgr.GetCurMode();
    const std::string name = m_whisperBox ? m_whisperBox->GetText() : "";
    if (!name.empty() && text[0] != '/') {
        windowMgr.m_chatText = text;
        if (mode) mode->SendMsg(MM_CHAT_WHISPER, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0);
        return;
    }
    // An emotion phrase is the emotion script's; nothing more is sent.
    if (g_session.GetEmotionFromChat(text.c_str())) return;
    int command = 3;
    std::string args[3];
    const int at = g_session.ParseChatCommand(text.c_str(), &command, args);
    if (at >= 0 && static_cast<std::size_t>(at) <= text.size()) windowMgr.m_chatText = text.substr(static_cast<std::size_t>(at));
    if (mode) mode->SendMsg(MM_CHATCOMMAND, command, reinterpret_cast<std::intptr_t>(args), 0);
}

void UIChatWnd::SaveChatLog() {
    for (const auto& tab : m_tabLists)
        if (!tab.first.empty() && tab.second) SaveChatListToFile(*tab.second, "Chat", tab.first, false);
}
