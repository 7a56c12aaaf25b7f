// The NPC shop purchase list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemPurchaseWnd : public UIRecordFrameWnd {
public:
    UIItemPurchaseWnd() = default;
};
