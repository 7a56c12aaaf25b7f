// The item exchange offer list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemExchangeSellWnd : public UIRecordFrameWnd {
public:
    UIItemExchangeSellWnd() = default;
};
