// The NPC shop sale list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemSellWnd : public UIRecordFrameWnd {
public:
    UIItemSellWnd() = default;
};
