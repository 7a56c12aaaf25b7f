// The storage window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIItemStoreWnd : public UIRecordFrameWnd {
public:
    UIItemStoreWnd() = default;
    // The check box of a sub-window's category (0-6) follows that sub-window:
    // the manager calls it with 0 when it deletes sub-window 146 + category.
    void SetSubButtonState(int category, int state) {
        if (category >= 0 && category < 7) m_subButtonStates[category] = state;
    }
    int m_subButtonStates[7] = {};
};
