// The storage search window.
#pragma once
#include <string>

#include "ui/UIRecordFrameWnd.h"

class UIItemStoreFindWnd : public UIRecordFrameWnd {
public:
    UIItemStoreFindWnd() = default;
    void SetTitle(const char* title) { m_title = title ? title : ""; }
    std::string m_title;
};
