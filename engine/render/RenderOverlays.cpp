// The service overlays after the 3D pass and the distortion of the finished picture.
#include <cstdlib>

#include "engine/device/BackBufferLock.h"
#include "engine/render/Renderer.h"
#include "engine/render/ServiceOverlays.h"

void CRenderer::DrawServiceOverlays(const OverlayFrame& frame, COverlayPainter& painter) {
    // The pictures go first, so that the distortion works on a back buffer that already holds
    // them.
    for (const OverlayPicture& picture : ServiceOverlayPictures(frame)) painter.Draw(picture);
    if (frame.effectsOn && g_screenDistortFrames > 0) DistortBackBuffer();
}

void CRenderer::DistortBackBuffer() {
    CBackBufferLock lock;
    if (!lock.IsLocked() || (lock.BitCount() != 16 && lock.BitCount() != 32)) return;
    DistortSurface surface;
    surface.bits = static_cast<std::uint8_t*>(lock.WritableBits());
    surface.pitch = lock.Pitch();
    surface.bitCount = lock.BitCount();
    // The smaller of the locked size and the screen size bounds the rows: a lock 800 wide on a
    // screen 640 wide gives 640. A locked size of zero or less falls back to the screen's.
    surface.width = lock.Width() > 0 && lock.Width() < m_width ? lock.Width() : m_width;
    surface.height = lock.Height() > 0 && lock.Height() < m_height ? lock.Height() : m_height;
    // Supplies a random number from 0 to 7 per call.
    DistortRows(surface, [] { return std::rand() % 8; });
}
