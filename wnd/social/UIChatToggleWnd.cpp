/*
 * Draws two switches side by side, one per manager flag, and flips a flag on a click or on command
 * 140. Command 135 places the window so that its bottom edge meets the given y.
 */
#include "wnd/social/UIChatToggleWnd.h"

#include <string>

#include "ui/UIWindowMgr.h"

void UIChatToggleWnd::OnCreate(int, int) { Resize(m_buttonWidth * m_buttonCount, m_buttonHeight); }

void UIChatToggleWnd::OnDraw() {
    const std::string basic = "유저인터페이스\\basic_interface\\";
    DrawBitmapByName(0, 0, (basic + (windowMgr.ONSTSUBCHAT ? "st_a.tga" : "st_b.tga")).c_str(), true);
    DrawBitmapByName(m_buttonWidth, 0, (basic + (windowMgr.ONBTSUBCHAT ? "bt_a.tga" : "bt_b.tga")).c_str(), true);
}

void UIChatToggleWnd::OnLBtnDown(int x, int) {
    std::uint8_t& flag = x >= 1 && x <= m_buttonWidth ? windowMgr.ONSTSUBCHAT : windowMgr.ONBTSUBCHAT;
    flag = flag ? 0 : 1;
    Invalidate();
}

std::intptr_t UIChatToggleWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    if (message == UM_COMMAND && a == 135) {
        Move(static_cast<int>(b), static_cast<int>(c) - m_buttonHeight);
        return 0;
    }
    if (message == UM_COMMAND && a == 140) {
        // The click test starts at x 1, so b 0 becomes x 1 and flips the left flag, while another
        // b becomes x 0 and flips the right.
        OnLBtnDown(b == 0 ? 1 : 0, 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
