// The friend list options.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIFriendOptionWnd : public UIRecordFrameWnd {
public:
    UIFriendOptionWnd() = default;
};
