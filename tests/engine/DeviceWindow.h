// The real DirectDraw / Direct3D device, windowed with a back buffer, on a
// visible window of its own, and the texels of a texture.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/device/3dDeviceDx.h"
#include "engine/device/Texture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestIsolation.h"

class DeviceWindow {
public:
    // A window of width x height client pixels and g_3dDevice started on it.
    long Start(int width = 640, int height = 480) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QvDeviceWindow";
        RegisterClassA(&wc);  // fails harmlessly once registered
        RECT r{0, 0, width, height};
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        window = CreateWindowA("QvDeviceWindow", "device", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, r.right - r.left,
                               r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
        if (!window) return E_FAIL;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        const std::uint8_t zeroGuid[16] = {};
        return g_3dDevice.Init(reinterpret_cast<HWND__*>(window), nullptr, zeroGuid, width, height, 32, 0,
                               DEVICE_BACKBUFFER | 0x04);
    }
    // Empties g_3dDevice and closes the window; the result of Exit.
    long Stop() {
        const long result = g_3dDevice.Exit();
        if (window) DestroyWindow(window);
        window = nullptr;
        return result;
    }

    // Held from before the window exists: other tests' windows stay off the
    // display meanwhile.
    SharedDisplayLock displayLock;
    HWND window = nullptr;
};

// The texels of a 16-bit texture, top row first, and its surface width.
inline std::vector<std::uint16_t> Texels(CTexture& t, unsigned& width) {
    std::vector<std::uint16_t> out;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (!t.GetSurface() || FAILED(t.GetSurface()->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr)))
        return out;
    width = desc.dwWidth;
    for (unsigned y = 0; y < desc.dwHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(desc.lpSurface) +
                                                                 static_cast<std::size_t>(y) * desc.lPitch);
        out.insert(out.end(), row, row + desc.dwWidth);
    }
    t.GetSurface()->Unlock(nullptr);
    return out;
}
