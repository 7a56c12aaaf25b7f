/*
 * Turns a mouse release into a yes-or-no click, leaving the caller to send its message once the
 * capture is gone.
 */
#include "ui/controls/ButtonClicks.h"

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"

bool ReleaseClick(UIButton* button, int x, int y) {
    if (button->m_isDisabled || windowMgr.GetCaptureWindow() != button) return false;
    const bool inside = x >= 0 && x < button->m_w && y >= 0 && y < button->m_h;
    button->m_state = inside ? 1 : 0;
    button->Invalidate();
    windowMgr.ReleaseCaptureWindow();
    return inside;
}
