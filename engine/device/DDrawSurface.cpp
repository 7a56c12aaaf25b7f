/*
 * Draws pixels, other surfaces, flat colours and zoomed texture blocks onto a DirectDraw surface
 * held by a texture member. Most calls go straight to that member or to the surface helper
 * functions. The zoomed draw is the exception: it reads the texels first, then locks the target
 * and writes each block itself in the screen's pixel format.
 */
#include "engine/device/DDrawSurface.h"

#include <algorithm>
#include <vector>

#include "engine/device/3dDevice.h"
#include "engine/device/SurfaceDoor.h"
#include "engine/device/TextureTexels.h"

CDDrawSurface::CDDrawSurface(unsigned width, unsigned height) : m_texture(width, height) {}

CDDrawSurface::CDDrawSurface(unsigned width, unsigned height, IDirectDrawSurface7* surface)
    : m_texture(width, height, surface) {}

void CDDrawSurface::EnsureSize(unsigned width, unsigned height) {
    // Both sides must be large enough to keep the surface. The new one gets exactly the sizes
    // asked for, not the larger of old and new: 256x64 asked to hold 128x128 is created again as
    // 128x128.
    if (m_texture.GetSurface() && m_texture.GetWidth() >= width && m_texture.GetHeight() >= height) return;
    m_texture.Create(width, height);
}

CDDrawSurface* CDDrawSurface::OfRenderTarget() {
    IDirectDrawSurface7* target = g_3dDevice.GetRenderTarget();
    if (!target) return nullptr;
    // The wrapper takes over one reference, so one is added here and the device's own stays
    // untouched.
    AddSurfaceRef(target);
    return new CDDrawSurface(static_cast<unsigned>(g_3dDevice.GetWidth()), static_cast<unsigned>(g_3dDevice.GetHeight()),
                             target);
}

bool CDDrawSurface::GetDC(HDC__** dc) {
    return GetSurfaceDC(m_texture.GetSurface(), dc);
}

void CDDrawSurface::ReleaseDC(HDC__* dc) {
    ReleaseSurfaceDC(m_texture.GetSurface(), dc);
}

void CDDrawSurface::DrawPixels(int x, int y, int width, int height, const std::uint32_t* pixels, bool) {
    m_texture.Upload(x, y, width, height, pixels, false);
}

void CDDrawSurface::DrawSurface(int x, int y, int width, int height, CDrawSurface* source) {
    auto* other = dynamic_cast<CDDrawSurface*>(source);
    IDirectDrawSurface7* s = m_texture.GetSurface();
    // A source of another drawing surface kind fails the cast and nothing is drawn.
    if (!s || !other || !other->m_texture.GetSurface() || width <= 0 || height <= 0) return;
    BltSurfaceKeyed(s, x, y, other->m_texture.GetSurface(), TexRect{0, 0, width, height});
}

void CDDrawSurface::DrawTextureZoomed(int x, int y, C3dTexture* texture, int srcX, int srcY, int srcWidth,
                                      int srcRows, bool mirror, int zoomX, int zoomY) {
    IDirectDrawSurface7* s = m_texture.GetSurface();
    std::vector<std::uint32_t> texels;
    if (!s || zoomX <= 0 || zoomY <= 0) return;
    // The texels are read before the target is locked, so a refusal here can return with no lock
    // to release.
    if (!ReadZoomTexels(texture, false, srcX, srcY, srcWidth, srcRows, mirror, texels)) return;
    SurfaceView desc;
    if (!LockSurface(s, nullptr, SurfaceAccess::Write, desc)) return;
    // The screen's pixels are 16 bits, or 32 on deeper screens; other depths take nothing.
    const int bits = desc.bitCount;
    const long long width = desc.width, height = desc.height;
    // An unsupported depth skips the loop instead of returning, so the unlock below still runs.
    for (int r = 0; r < srcRows && (bits == 16 || bits == 32); ++r)
        for (int c = 0; c < srcWidth; ++c) {
            const std::uint32_t v = texels[static_cast<std::size_t>(r) * srcWidth + c];
            if (v == kKeyColour) continue;
            const std::uint32_t pixel = g_3dDevice.ToScreenPixel((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            // Widened to 64 bits so large positions and zooms do not overflow an int. With x = -3
            // and zoomX = 4, column 0 spans -3 to 0 and is cut to pixel 0, and column 1 fills
            // pixels 1 to 4.
            const long long bx = x + 1LL * c * zoomX, by = y + 1LL * r * zoomY;
            for (long long py = std::max(by, 0LL); py < std::min(by + zoomY, height); ++py) {
                auto* line = static_cast<std::uint8_t*>(desc.bits) + static_cast<std::size_t>(py) * desc.pitch;
                for (long long px = std::max(bx, 0LL); px < std::min(bx + zoomX, width); ++px)
                    if (bits == 16)
                        reinterpret_cast<std::uint16_t*>(line)[px] = static_cast<std::uint16_t>(pixel);
                    else
                        reinterpret_cast<std::uint32_t*>(line)[px] = pixel;
            }
        }
    UnlockSurface(s, nullptr);
}

void CDDrawSurface::Fill(const TexRect* rect, std::uint32_t colour) { m_texture.Fill(rect, colour); }

void CDDrawSurface::Draw(int x, int y, int width, int height, std::uint32_t colour) {
    m_texture.DrawRegion(x, y, width, height, colour);
}
