// The item exchange shop list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemExchangeShopWnd : public UIRecordFrameWnd {
public:
    UIItemExchangeShopWnd() = default;
};
