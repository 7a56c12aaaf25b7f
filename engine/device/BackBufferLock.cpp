#include "engine/device/BackBufferLock.h"

#include "engine/device/3dDeviceDx.h"

CBackBufferLock::CBackBufferLock() {
    IDirectDrawSurface7* surface = g_3dDevice.GetBackBuffer();
    if (!surface) return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)) || !desc.lpSurface) return;
    m_bits = desc.lpSurface;
    m_pitch = desc.lPitch;
    m_bitCount = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount);
    m_width = static_cast<int>(desc.dwWidth);
    m_height = static_cast<int>(desc.dwHeight);
}

CBackBufferLock::~CBackBufferLock() {
    if (m_bits) g_3dDevice.GetBackBuffer()->Unlock(nullptr);
}
