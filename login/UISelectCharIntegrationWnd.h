// The choice of characters for a server integration.
#pragma once
#include "ui/UIFrameWnd.h"

class UISelectCharIntegrationWnd : public UIFrameWnd {
public:
    UISelectCharIntegrationWnd() = default;
};
