// The chat-ban log.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIChatBanLogWnd : public UIRecordFrameWnd {
public:
    UIChatBanLogWnd() = default;
};
