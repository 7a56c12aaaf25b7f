#include "engine/device/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/device/3dDeviceDx.h"

CTexture::~CTexture() { ReleaseSurface(); }

void CTexture::ReleaseSurface() {
    if (m_surface) m_surface->Release();
    m_surface = nullptr;
}

bool CTexture::Create(unsigned width, unsigned height) {
    m_width = (width + 3) & ~3u;
    m_height = (height + 3) & ~3u;
    ReleaseSurface();
    const C3dDevice& dev = g_3dDevice;
    if (!dev.GetDirectDraw() || m_width == 0 || m_height == 0) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_CKSRCBLT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = m_width;
    desc.dwHeight = m_height;
    const ScreenFormat& format = dev.GetScreenFormat();
    desc.ddpfPixelFormat = ToPixelFormat(format);
    desc.ddckCKSrcBlt.dwColorSpaceLowValue = desc.ddckCKSrcBlt.dwColorSpaceHighValue = format.redMask | format.blueMask;
    return SUCCEEDED(dev.GetDirectDraw()->CreateSurface(&desc, &m_surface, nullptr));
}

void CTexture::Upload(int x, int y, int w, int h, const std::uint32_t* pixels, bool, int stride) {
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    RECT r{x, y, x + w, y + h};
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(m_surface->Lock(&r, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr))) return;
    const C3dDevice& dev = g_3dDevice;
    const int step = stride ? stride : w;
    auto* dst = static_cast<std::uint8_t*>(desc.lpSurface);
    if (desc.ddpfPixelFormat.dwRGBBitCount == 16) {
        const std::uint32_t magenta = dev.ScreenMagenta();
        for (int j = 0; j < h; ++j) {
            auto* row = reinterpret_cast<std::uint16_t*>(dst + static_cast<std::size_t>(j) * desc.lPitch);
            const std::uint32_t* src = pixels + static_cast<std::size_t>(j) * step;
            for (int i = 0; i < w; ++i) {
                const std::uint32_t p = src[i];
                const std::uint32_t v = dev.ToScreenPixel((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                if (v != magenta) row[i] = static_cast<std::uint16_t>(v);
            }
        }
    } else if (desc.ddpfPixelFormat.dwRGBBitCount == 32) {
        for (int j = 0; j < h; ++j)
            std::memcpy(dst + static_cast<std::size_t>(j) * desc.lPitch, pixels + static_cast<std::size_t>(j) * step,
                        static_cast<std::size_t>(w) * 4);
    } else if (desc.ddpfPixelFormat.dwRGBBitCount == 24) {
        // The low three bytes of each pixel, blue first.
        for (int j = 0; j < h; ++j) {
            std::uint8_t* row = dst + static_cast<std::size_t>(j) * desc.lPitch;
            const std::uint32_t* src = pixels + static_cast<std::size_t>(j) * step;
            for (int i = 0; i < w; ++i) {
                row[i * 3] = static_cast<std::uint8_t>(src[i]);
                row[i * 3 + 1] = static_cast<std::uint8_t>(src[i] >> 8);
                row[i * 3 + 2] = static_cast<std::uint8_t>(src[i] >> 16);
            }
        }
    }
    // Other depths (palette surfaces) take no 32-bit pixels: nothing is written.
    m_surface->Unlock(&r);
}

void CTexture::Fill(const TexRect* rect, std::uint32_t colour) {
    if (!m_surface) return;
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = g_3dDevice.ToScreenPixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    RECT r{};
    if (rect) r = RECT{rect->left, rect->top, rect->right, rect->bottom};
    m_surface->Blt(rect ? &r : nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

void CTexture::DrawRegion(int x, int y, int w, int h, std::uint32_t) {
    const C3dDevice& dev = g_3dDevice;
    if (!m_surface || !dev.GetRenderTarget()) return;
    RECT src{std::max(0, -x), std::max(0, -y), std::min(w, dev.GetWidth() - x), std::min(h, dev.GetHeight() - y)};
    if (src.right <= src.left || src.bottom <= src.top) return;
    dev.GetRenderTarget()->BltFast(std::max(x, 0), std::max(y, 0), m_surface, &src,
                                DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

void CTexture::DrawImage(int x, int y, int w, int h) {
    const C3dDevice& dev = g_3dDevice;
    if (!m_surface || !dev.GetRenderTarget()) return;
    RECT dst{x, y, x + w, y + h};
    dev.GetRenderTarget()->Blt(&dst, m_surface, nullptr, DDBLT_WAIT, nullptr);
}

void CBltSurface::Upload(int, int, int w, int h, const std::uint32_t* pixels, bool flag, int stride) {
    if (!m_surface || !pixels || w <= 0 || h <= 0) return;
    CTexture temp(w, h);
    temp.Upload(0, 0, w, h, pixels, flag, stride ? stride : w);
    if (temp.GetSurface()) m_surface->Blt(nullptr, temp.GetSurface(), nullptr, DDBLT_WAIT, nullptr);
}
