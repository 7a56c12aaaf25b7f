// The chat-room creation window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatRoomMakeWnd : public UIRecordFrameWnd {
public:
    UIChatRoomMakeWnd() = default;
};
