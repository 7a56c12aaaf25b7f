#include "wnd/item/UICombinedCardItemCollectionWnd.h"

#include "ui/WindowId.h"

int UICombinedCardItemCollectionWnd::OwnId() const { return WID_COMBINEDCARDITEMCOLLECTION; }
