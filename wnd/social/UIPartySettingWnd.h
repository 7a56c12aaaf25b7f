// The party settings window.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIPartySettingWnd : public UIRecordFrameWnd {
public:
    UIPartySettingWnd() = default;
};
