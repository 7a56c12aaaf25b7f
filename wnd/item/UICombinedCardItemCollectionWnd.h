// The description of an item with cards.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UICombinedCardItemCollectionWnd : public UIRecordFrameWnd {
public:
    UICombinedCardItemCollectionWnd() = default;
};
