// The shortcut bar.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIShortcutWnd : public UIRecordFrameWnd {
public:
    UIShortcutWnd() = default;
};
