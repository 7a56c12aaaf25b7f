// An extra chat window (top or bottom).
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISubChatWnd : public UIRecordFrameWnd {
public:
    UISubChatWnd() = default;
};
