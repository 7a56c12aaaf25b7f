/*
 * Puts up a column of five picture buttons and turns a press into at most one request to the
 * current mode. OnCreate hands out the button ids and SendMsg switches on the same numbers, so an
 * id changed in one must be changed in the other.
 */
#include "wnd/social/UIEsc129Wnd.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "session/ModeMsgId.h"
#include "ui/UIWindowMgr.h"
#include "wnd/social/ChatWndParts.h"

namespace {

constexpr int kButtonX = 29;

void ToMode(int message, std::intptr_t a) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(message, a, 0, 0);
}

}  // namespace

void UIEsc129Wnd::OnCreate(int, int) {
    AddEscButton(this, "esc_05", kButtonX, 22, 291);
    AddEscButton(this, "esc_04", kButtonX, 45, 158);
    AddEscButton(this, "esc_01", kButtonX, 68, 190);
    AddEscButton(this, "esc_03", kButtonX, 91, 189);
    AddEscButton(this, "esc_02", kButtonX, 119, 123);
    m_defOkId = 190;
}

void UIEsc129Wnd::OnDraw() { DrawBitmapByName(0, 0, "유저인터페이스\\win_msgbox1.bmp", false); }

std::intptr_t UIEsc129Wnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                   std::intptr_t d) {
    if (message != UM_COMMAND) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case 291: ToMode(MM_REQ_PKT_0292, 0); break;
    case 158: ToMode(MM_REQ_PKT_00B2, 0); break;
    case 190: ToMode(MM_REQ_PKT_00B2, 1); break;
    // Here the box goes before the mode is told, and the early return keeps the shared
    // DeleteWindow below from running a second time.
    case 189:
        windowMgr.DeleteWindow(WID_ESC129);
        ToMode(MM_ID_88, 0);
        return 0;
    case 123: break;
    // An unknown id leaves the box open.
    default: return 0;
    }
    windowMgr.DeleteWindow(WID_ESC129);
    return 0;
}
