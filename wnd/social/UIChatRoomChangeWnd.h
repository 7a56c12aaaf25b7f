// The chat-room settings window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatRoomChangeWnd : public UIRecordFrameWnd {
public:
    UIChatRoomChangeWnd() = default;
};
