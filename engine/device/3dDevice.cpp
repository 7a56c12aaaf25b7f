#include "engine/device/3dDevice.h"

#include "engine/render/Renderer.h"

C3dDevice g_3dDevice;

long C3dDevice::Init(HWND__*, const std::uint8_t*, const std::uint8_t*, int width, int height, int, int,
                     unsigned flags) {
    m_fullScreen = (flags & 1) != 0;
    m_width = width > 0 ? width : 640;
    m_height = height > 0 ? height : 480;
    return 0;
}

void C3dDevice::Exit() {}

CRenderer* C3dDevice::CreateRenderer() { return new CRenderer(m_width, m_height); }

void C3dDevice::DestroyRenderer(CRenderer* renderer) { delete renderer; }
