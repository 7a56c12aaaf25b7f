// The mail reader.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMailReadWnd : public UIRecordFrameWnd {
public:
    UIMailReadWnd() = default;
};
