// The equipment window, of the player or of another player.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIEquipWnd : public UIRecordFrameWnd {
public:
    UIEquipWnd() = default;
    int m_isOtherPlayer = 0;  // 1: another player's equipment
};
