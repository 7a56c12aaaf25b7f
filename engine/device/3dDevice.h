// The DirectDraw 7 / Direct3D 7 device of the program.
#pragma once
#include <cstdint>

class CRenderer;
struct HWND__;

class C3dDevice {
public:
    // flags: bit 0 full screen. Negative result on failure.
    long Init(HWND__* window, const std::uint8_t* guidDriver, const std::uint8_t* guidDevice, int width, int height,
              int bitsPerPixel, int refreshRate, unsigned flags);
    void Exit();
    CRenderer* CreateRenderer();
    void DestroyRenderer(CRenderer* renderer);
    void FlipToGdiSurface() {}
    void ShowFrame(bool) {}
    void RestoreSurfaces() {}
    bool IsFullScreen() const { return m_fullScreen; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    bool m_fullScreen = false;
    int m_width = 0;
    int m_height = 0;
};

extern C3dDevice g_3dDevice;
