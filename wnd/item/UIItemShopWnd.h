// The NPC shop list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemShopWnd : public UIRecordFrameWnd {
public:
    UIItemShopWnd() = default;
};
