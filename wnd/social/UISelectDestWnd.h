// The destination choice list.
#pragma once
#include "ui/UIRecordFrameWnd.h"

class UISelectDestWnd : public UIRecordFrameWnd {
public:
    UISelectDestWnd() = default;
};
