// The description of a card taken from an item's slot, shown beside the
// item's own description.
#pragma once
#include "wnd/item/UIItemCollectionWnd.h"

class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
public:
    UICombinedCardItemCollectionWnd() = default;

protected:
    int OwnId() const override;
};
