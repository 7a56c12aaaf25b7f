// The guild list page (window 66): no tab leads to it, so it is never
// opened; it keeps the guild window's place and size like the other pages.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIGuildListPageWnd : public UIRecordFrameWnd {
public:
    UIGuildListPageWnd() = default;
};
