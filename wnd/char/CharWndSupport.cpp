/*
 * Gives the character windows short ways to name their pictures and to reach the current mode and
 * the window manager; the mode is looked up afresh at each call that needs it.
 */
#include "wnd/char/CharWndSupport.h"

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "ui/UIWindowMgr.h"

namespace charwnd {

const char kBasicFolder[] = "유저인터페이스\\basic_interface\\";

std::string BasicPicture(const char* name) { return std::string(kBasicFolder) + name; }

std::intptr_t SendToMode(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, c) : 0;
}

void ShowBalloonAt(UIWindow* window, const char* text, int x, int y, std::uint32_t colour) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || !window) return;
    int gx = 0, gy = 0;
    // The balloon needs screen coordinates: for a window at (200, 100), the point (10, 5) becomes
    // (210, 105).
    window->GetGlobalCoor(&gx, &gy);
    mode->ShowBalloon(text, gx + x, gy + y, colour);
}

void ToggleWindow(int id) {
    if (!windowMgr.DeleteWindow(id)) windowMgr.MakeWindow(id);
}

}  // namespace charwnd
