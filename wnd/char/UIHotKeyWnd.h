// The hot-key settings window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIHotKeyWnd : public UIRecordFrameWnd {
public:
    UIHotKeyWnd() = default;
    // A key read while the window is open (a KeyResult of the window manager).
    void CaptureKey(int keyResult) { m_lastKeyResult = keyResult; }
    int m_lastKeyResult = -1;
};
