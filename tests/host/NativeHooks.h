// What the native test and fuzz programs connect where the Windows ones run
// the program's ConnectLayerHooks: the game tier's hooks as start-up connects
// them, the window makers as start-up registers them, and the layer hooks of
// the native window, which is silent: the error box has no owner window (the
// device still switches to its GDI surface for it) and the window has no place.
#pragma once

#include "app/startup/GameHooks.h"
#include "app/startup/WindowMakers.h"
#include "engine/device/3dDevice.h"
#include "platform/box/ErrorBox.h"
#include "session/Session.h"

inline void ConnectNativeHooks() {
    ConnectGameHooks();
    SetErrorBoxHooks([]() -> void* { return nullptr; }, [] { g_3dDevice.FlipToGdiSurface(); });
    SetWindowOriginSource([](int*, int*) { return false; });
    RegisterWindowMakers();
}
