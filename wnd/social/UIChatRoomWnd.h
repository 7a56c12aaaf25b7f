// The chat-room window.
#pragma once
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UIChatListBox;

class UIChatRoomWnd : public UIRecordFrameWnd {
public:
    UIChatRoomWnd() = default;
    // Message 34 carries the room's data, so the record comes with 53.
    int GetWndInfoMessage() const override { return 53; }
    // The room's lines to "Chat\<room title>.txt".
    void SaveChatLog();
    // The room's lines with the digest key line to "Report\<character name>.txt".
    void SaveReport();
    std::string m_title;
    UIChatListBox* m_chatList = nullptr;  // the room's line list (a child)
};
