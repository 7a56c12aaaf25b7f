// The input-method candidate list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UIImeCandidateWnd : public UIRecordFrameWnd {
public:
    UIImeCandidateWnd() = default;
};
