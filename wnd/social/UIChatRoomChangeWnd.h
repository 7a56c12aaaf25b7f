// The owner's form for the settings of the open chat room: the create form
// filled from the room, sending a change request.
#pragma once
#include "wnd/social/UIChatRoomMakeWnd.h"

class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
public:
    UIChatRoomChangeWnd();
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
};
