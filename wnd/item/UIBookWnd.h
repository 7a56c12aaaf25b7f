// The book reader.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIBookWnd : public UIRecordFrameWnd {
public:
    UIBookWnd() = default;
};
