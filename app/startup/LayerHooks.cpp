/*
 * Joins the lower layers' error box and window-origin query to the main window and the display
 * device. The lambdas read g_hWnd at each call, so they can be connected before the window exists;
 * until then the origin query answers false and leaves its outputs alone.
 */
#include "app/startup/LayerHooks.h"

#include "app/startup/GameHooks.h"
#include "app/startup/MainWindow.h"
#include "engine/device/3dDevice.h"
#include "platform/box/ErrorBox.h"
#include "session/Session.h"

void ConnectLayerHooks() {
    SetErrorBoxHooks([]() -> void* { return g_hWnd; }, [] { g_3dDevice.FlipToGdiSurface(); });
    ConnectGameHooks();
    SetWindowOriginSource([](int* left, int* top) {
        RECT rect;
        if (!g_hWnd || !GetWindowRect(g_hWnd, &rect)) return false;
        *left = rect.left;
        *top = rect.top;
        return true;
    });
}
