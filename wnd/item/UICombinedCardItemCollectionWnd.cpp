/*
 * Gives the inherited item description window an id of its own.
 */
#include "wnd/item/UICombinedCardItemCollectionWnd.h"

#include "session/WindowId.h"

int UICombinedCardItemCollectionWnd::OwnId() const { return WID_COMBINEDCARDITEMCOLLECTION; }
