// The native device's screen for the fuzz programs that run the program's
// windows: a working folder of the run's own (handlers write caches there),
// the in-memory device at 640 x 480 with its renderer, and modal boxes
// answered at once, as nobody is there to press a button (no box is made);
// the hooks and the window makers as start-up connects them. At the end the
// texture cache lets its textures go, as the program's shut-down does.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "engine/device/3dDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "platform/file/Folder.h"
#include "tests/host/NativeHooks.h"
#include "tests/support/NoBoxes.h"
#include "ui/UIWindowMgr.h"

inline void StartHostScreen() {
    // The silent window of the native device is any handle that is not null.
    static char window;
    char folder[] = "/tmp/qv-fuzz-XXXXXX";
    if (!mkdtemp(folder) || !SetCurrentFolder(folder)) std::abort();
    const std::uint8_t hardware[16] = {};
    if (g_3dDevice.Init(reinterpret_cast<HWND__*>(&window), nullptr, hardware, 640, 480, 16, 0, DEVICE_BACKBUFFER) < 0)
        std::abort();
    g_renderer = g_3dDevice.CreateRenderer();
    windowMgr.SetScreenSize(640, 480);
    ConnectNativeHooks();
    ConnectNoBoxMakers();
    std::atexit([] { g_texMgr.DeleteAll(); });
}
