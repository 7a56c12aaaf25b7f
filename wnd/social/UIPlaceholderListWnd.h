// A small list window made on request.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIPlaceholderListWnd : public UIRecordFrameWnd {
public:
    UIPlaceholderListWnd() = default;
};
