/*
 * Locks the back buffer on construction and unlocks it on destruction; m_bits, set only by a lock
 * that gave pixels, decides whether there is anything to undo.
 */
#include "engine/device/BackBufferLock.h"

#include "engine/device/3dDevice.h"
#include "engine/device/SurfaceDoor.h"

CBackBufferLock::CBackBufferLock() {
    SurfaceView view;
    if (!LockSurface(g_3dDevice.GetBackBuffer(), nullptr, SurfaceAccess::ReadWrite, view) || !view.bits) return;
    m_bits = view.bits;
    m_pitch = view.pitch;
    m_bitCount = view.bitCount;
    m_width = static_cast<int>(view.width);
    m_height = static_cast<int>(view.height);
}

CBackBufferLock::~CBackBufferLock() {
    if (m_bits) UnlockSurface(g_3dDevice.GetBackBuffer(), nullptr);
}
