/*
 * Saves the back buffer as a BMP or JPEG file with an optional logo. Both methods describe the
 * locked buffer, copy its pixels through CaptureBgr, and let the lock object go out of scope
 * before the slower encoding and file writing. A failed lock, encoding or write gives false.
 */
#include "engine/device/3dDevice.h"
#include "engine/device/BackBufferLock.h"
#include "engine/device/BitmapRes.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "platform/file/SystemFile.h"
#include "platform/jpeg/JpegLayer.h"

namespace {

// The locked back buffer as a capture source; false when it cannot be locked.
bool Describe(const CBackBufferLock& lock, int width, int height, CaptureSource& source) {
    // Other depths must stop here, because CaptureBgr reads everything that is not 16-bit as 4
    // bytes per pixel.
    if (!lock.IsLocked() || (lock.BitCount() != 16 && lock.BitCount() != 32)) return false;
    // Borrowed from the lock: bits may be read only while the lock object lives. The sizes stay
    // usable afterwards.
    source.bits = lock.Bits();
    source.pitch = lock.Pitch();
    source.bitCount = lock.BitCount();
    // Never read past the surface, whatever size the renderer was told.
    source.width = lock.Width() > 0 && lock.Width() < width ? lock.Width() : width;
    source.height = lock.Height() > 0 && lock.Height() < height ? lock.Height() : height;
    source.format = g_3dDevice.GetScreenFormat();
    return true;
}

// Without a logo the pixels stay null, which makes CaptureBgr take every pixel from the screen.
CaptureLogo LogoOf(const CBitmapRes* logo) {
    CaptureLogo l;
    if (logo && logo->GetPixels()) {
        l.pixels = logo->GetPixels();
        l.width = logo->m_width;
        l.height = logo->m_height;
    }
    return l;
}

bool WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) {
    CSystemFile file;
    if (!file.Open(name, CSystemFile::kCreate)) return false;
    const bool written = file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Close comes first in the condition so that it also runs after a failed write.
    return file.Close() && written;
}

}  // namespace

bool CRenderer::SaveScreenShotBmp(const char* fileName, const CBitmapRes* logo) {
    std::vector<std::uint8_t> rows;
    CaptureSource source;
    {
        CBackBufferLock lock;
        if (!Describe(lock, m_width, m_height, source)) return false;
        rows = CaptureBgr(source, LogoOf(logo), true);
    }
    // The size comes from source, not from m_width and m_height, since Describe may have reduced
    // it and the rows have that size.
    return WriteFile(fileName, BmpFileFromBgr(rows, source.width, source.height));
}

bool CRenderer::SaveScreenShotJpg(const char* fileName, const CBitmapRes* logo) {
    std::vector<std::uint8_t> rows;
    CaptureSource source;
    {
        CBackBufferLock lock;
        if (!Describe(lock, m_width, m_height, source)) return false;
        // Unpadded, as the encoder is told the width but no row size.
        rows = CaptureBgr(source, LogoOf(logo), false);
    }
    std::vector<std::uint8_t> jpeg;
    if (!JpegEncodeBgr(rows.data(), source.width, source.height, 95, jpeg)) return false;
    return WriteFile(fileName, jpeg);
}
