// The main chat window.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/UIFrameWnd.h"

class UIChatListBox;
class UIEditBox;
class UIHistoryEditBox;
class UIWhisperNameEditBox;

class UIChatWnd : public UIFrameWnd {
public:
    UIChatWnd() = default;
    // The manager forgets the input boxes with the window.
    ~UIChatWnd() override;
    // The input row: the whisper-name box and the message box, handed to the manager.
    void OnCreate(int w, int h) override;
    // UM_NEXTSTATE steps the size (the window's state value): 0, 1, 4, 7, 10,
    // 13, then 0 again.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // The input row by the manager's chat mode: in place while it is on,
    // parked off the window while it is off.
    void ApplyChatModeLayout();
    // The chat-mode key: on goes off (while the mode may be switched and the
    // message box is empty), off goes on with an empty message box in focus.
    void ToggleChatMode();
    // Enter in the message box (ID_OK): the typed line goes to the current
    // mode as a whisper or as a chat command, and the box is emptied.
    void SendTypedLine();
    // Each named tab list to "Chat\<tab name>.txt"; a tab without a name is skipped.
    void SaveChatLog();
    // The tab lists with their names (the window's children).
    std::vector<std::pair<std::string, UIChatListBox*>> m_tabLists;
    UIEditBox* m_focusBox = nullptr;
    UIHistoryEditBox* m_msgBox = nullptr;
    UIWhisperNameEditBox* m_whisperBox = nullptr;
};
