// The chat-room window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatRoomWnd : public UIRecordFrameWnd {
public:
    UIChatRoomWnd() = default;
    // Message 34 carries the room's data, so the record comes with 53.
    int GetWndInfoMessage() const override { return 53; }
};
