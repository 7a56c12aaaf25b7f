// A storage sub-window (index 0-6).
#pragma once
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UIItemStoreSubWnd : public UIRecordFrameWnd {
public:
    UIItemStoreSubWnd() = default;
    void SetIndex(int index) { m_index = index; }
    void SetTitle(const char* title) { m_title = title ? title : ""; }
    int m_index = 0;
    std::string m_title;
};
