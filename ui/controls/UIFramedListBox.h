// The pop-up drop-down's list (inside window 26): black rows; the opener adds
// the rows, sets the current one and names itself with UM_SETPARENTID.
#pragma once
#include "ui/controls/UIDropList.h"

class UIFramedListBox : public UIDropListOf<UIListBox> {};
