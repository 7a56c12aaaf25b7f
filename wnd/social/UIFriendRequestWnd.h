// The friend request box.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIFriendRequestWnd : public UIRecordFrameWnd {
public:
    UIFriendRequestWnd() = default;
};
