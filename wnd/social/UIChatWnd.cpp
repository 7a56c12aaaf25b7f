#include "wnd/social/UIChatWnd.h"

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
