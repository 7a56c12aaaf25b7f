// What tests change in the 3D device's private state to reach a case
// without the hardware for it.
#pragma once
#include "engine/device/3dDevice.h"

class C3dDeviceTestAccess {
public:
    static void SetFullScreen(C3dDevice& device, bool fullScreen) { device.m_fullScreen = fullScreen; }
    // Hands back the DirectDraw object it replaces.
    static IDirectDraw7* SwapDirectDraw(C3dDevice& device, IDirectDraw7* ddraw) {
        IDirectDraw7* old = device.m_ddraw;
        device.m_ddraw = ddraw;
        return old;
    }
};
