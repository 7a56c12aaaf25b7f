// The friends and party messenger.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMessengerGroupWnd : public UIRecordFrameWnd {
public:
    UIMessengerGroupWnd() = default;
};
