// The mercenary information window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIMercenaryInfoWnd : public UIRecordFrameWnd {
public:
    UIMercenaryInfoWnd() = default;
};
