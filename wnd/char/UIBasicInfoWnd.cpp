#include "wnd/char/UIBasicInfoWnd.h"

void UIBasicInfoWnd::ApplyLayout(int height) {
    if (height != kCompactHeight && height != kExpandedHeight) return;
    Resize(m_w, height);
    Invalidate();
}
