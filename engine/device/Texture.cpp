/*
 * Fills surfaces from 32-bit pictures and blits them to the device's render target. Create makes
 * the surface; the upload, fill and draw methods do nothing while there is none, so a failed
 * Create needs no special handling by callers. CTexture::Upload converts pixels into the locked
 * surface according to its depth, and CBltSurface::Upload goes through a temporary CTexture to let
 * the blitter do the scaling. The object holds one reference to its surface and drops it on Create
 * and on destruction.
 */
#include "engine/device/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/device/3dDevice.h"
#include "engine/device/SurfaceDoor.h"

CTexture::~CTexture() { ReleaseSurface(); }

void CTexture::ReleaseSurface() { ReleaseSurfaceRef(m_surface); }

bool CTexture::Create(unsigned width, unsigned height) {
    // Adding 3 and clearing the low two bits rounds up: 5 becomes 8, while 8 stays 8.
    m_width = (width + 3) & ~3u;
    m_height = (height + 3) & ~3u;
    ReleaseSurface();
    m_surface = CreatePlainSurface(m_width, m_height);
    return m_surface != nullptr;
}

void CTexture::Upload(int x, int y, int w, int h, const std::uint32_t* pixels, bool, int stride) {
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    // Only the target rectangle is locked, so desc.bits is already pixel (x, y) and the loops
    // count from 0.
    const TexRect r{x, y, x + w, y + h};
    SurfaceView desc;
    if (!LockSurface(m_surface, &r, SurfaceAccess::Write, desc)) return;
    const C3dDevice& dev = g_3dDevice;
    const int step = stride ? stride : w;
    auto* dst = static_cast<std::uint8_t*>(desc.bits);
    if (desc.bitCount == 16) {
        const std::uint32_t magenta = dev.ScreenMagenta();
        for (int j = 0; j < h; ++j) {
            auto* row = reinterpret_cast<std::uint16_t*>(dst + static_cast<std::size_t>(j) * desc.pitch);
            const std::uint32_t* src = pixels + static_cast<std::size_t>(j) * step;
            for (int i = 0; i < w; ++i) {
                const std::uint32_t p = src[i];
                const std::uint32_t v = dev.ToScreenPixel((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                // A pixel that converts to the key colour is not written; the surface keeps what
                // it had there.
                if (v != magenta) row[i] = static_cast<std::uint16_t>(v);
            }
        }
    } else if (desc.bitCount == 32) {
        // Copied row by row because the pitch may be larger than the width in bytes.
        for (int j = 0; j < h; ++j)
            std::memcpy(dst + static_cast<std::size_t>(j) * desc.pitch, pixels + static_cast<std::size_t>(j) * step,
                        static_cast<std::size_t>(w) * 4);
    } else if (desc.bitCount == 24) {
        // The low three bytes of each pixel, blue first.
        for (int j = 0; j < h; ++j) {
            std::uint8_t* row = dst + static_cast<std::size_t>(j) * desc.pitch;
            const std::uint32_t* src = pixels + static_cast<std::size_t>(j) * step;
            for (int i = 0; i < w; ++i) {
                row[i * 3] = static_cast<std::uint8_t>(src[i]);
                row[i * 3 + 1] = static_cast<std::uint8_t>(src[i] >> 8);
                row[i * 3 + 2] = static_cast<std::uint8_t>(src[i] >> 16);
            }
        }
    }
    // Other depths (palette surfaces) take no 32-bit pixels: nothing is written.
    UnlockSurface(m_surface, &r);
}

void CTexture::Fill(const TexRect* rect, std::uint32_t colour) {
    if (!m_surface) return;
    FillSurface(m_surface, rect, g_3dDevice.ToScreenPixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

void CTexture::DrawRegion(int x, int y, int w, int h, std::uint32_t) {
    const C3dDevice& dev = g_3dDevice;
    if (!m_surface || !dev.GetRenderTarget()) return;
    // Clips in source coordinates, because the keyed blit does not clip. On a 640 wide target, x =
    // -10 and w = 64 give columns 10 to 64 drawn at 0; x = 600 gives columns 0 to 40.
    const TexRect src{std::max(0, -x), std::max(0, -y), std::min(w, dev.GetWidth() - x), std::min(h, dev.GetHeight() - y)};
    if (src.right <= src.left || src.bottom <= src.top) return;
    BltSurfaceKeyed(dev.GetRenderTarget(), std::max(x, 0), std::max(y, 0), m_surface, src);
}

void CTexture::DrawImage(int x, int y, int w, int h) {
    const C3dDevice& dev = g_3dDevice;
    if (!m_surface || !dev.GetRenderTarget()) return;
    const TexRect dst{x, y, x + w, y + h};
    BltSurface(dev.GetRenderTarget(), &dst, m_surface, nullptr);
}

// The position is ignored: every picture covers the whole surface.
void CBltSurface::Upload(int, int, int w, int h, const std::uint32_t* pixels, bool flag, int stride) {
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    CTexture temp(w, h);
    temp.Upload(0, 0, w, h, pixels, flag, stride ? stride : w);
    // Null rectangles stretch the whole temporary surface over the whole target.
    if (temp.GetSurface()) BltSurface(m_surface, nullptr, temp.GetSurface(), nullptr);
}
