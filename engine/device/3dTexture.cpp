#include "engine/device/3dTexture.h"

#include <algorithm>
#include <mutex>

#include "platform/box/ErrorBox.h"
#include "engine/device/3dDeviceDx.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"

namespace {

// One pixel format per texture format, found on first use and kept.
struct FormatTable {
    std::mutex lock;
    bool known[5] = {};
    DDPIXELFORMAT format[5] = {};
} g_formats;

struct FormatSearch {
    int type;
    bool found = false;
    DDPIXELFORMAT format{};
};

HRESULT CALLBACK MatchTextureFormat(DDPIXELFORMAT* pf, void* context) {
    auto* s = static_cast<FormatSearch*>(context);
    const bool alpha = (pf->dwFlags & DDPF_ALPHAPIXELS) != 0;
    bool ok = false;
    switch (s->type) {
    case TF_1555: ok = alpha && pf->dwRGBBitCount == 16 && pf->dwRGBAlphaBitMask == 0x8000; break;
    case TF_4444: ok = alpha && pf->dwRGBBitCount == 16 && pf->dwRGBAlphaBitMask == 0xF000; break;
    case TF_565: ok = !alpha && pf->dwRGBBitCount == 16 && pf->dwRBitMask == 0xF800; break;
    case TF_8888: ok = alpha && pf->dwRGBBitCount == 32 && pf->dwRGBAlphaBitMask == 0xFF000000; break;
    default: break;
    }
    if (!ok || !(pf->dwFlags & DDPF_RGB)) return D3DENUMRET_OK;
    s->format = *pf;
    s->found = true;
    return D3DENUMRET_CANCEL;
}

bool TextureFormatFor(int type, DDPIXELFORMAT& out) {
    std::lock_guard<std::mutex> guard(g_formats.lock);
    if (type < 0 || type > 4) return false;
    if (!g_formats.known[type] && g_3dDevice.GetD3dDevice()) {
        FormatSearch search{type};
        g_3dDevice.GetD3dDevice()->EnumTextureFormats(MatchTextureFormat, &search);
        if (search.found) {
            g_formats.format[type] = search.format;
            g_formats.known[type] = true;
        }
    }
    out = g_formats.format[type];
    return g_formats.known[type];
}

unsigned HalveToFit(unsigned size, unsigned limit) {
    while (size > limit && size > 0) size >>= 1;
    return size;
}

// Smallest step m with size / m <= limit (1 when it fits).
unsigned StepToFit(unsigned size, unsigned limit) {
    if (size <= limit) return 1;
    if (limit == 0) return 0;
    const unsigned m = size / (limit + 1) + 1;
    return m < 2 ? 2 : m;
}

}  // namespace

C3dTexture::C3dTexture(unsigned width, unsigned height, int format) {
    CreateSurface(width, height, format);
    m_imageWidth = HalveToFit(width, m_width);
    m_imageHeight = HalveToFit(height, m_height);
}

C3dTexture::C3dTexture(unsigned width, unsigned height, int format, IDirectDrawSurface7* surface)
    : CTexture(width, height, surface), m_format(format), m_imageWidth(width), m_imageHeight(height) {}

void C3dTexture::Lock() {
    m_lastUse = NowMs();
    ++m_lockCount;
}

bool C3dTexture::CreateSurface(unsigned width, unsigned height, int format) {
    m_format = format;
    m_width = width;
    m_height = height;
    g_3dDevice.FitTextureSize(m_width, m_height);
    ReleaseSurface();
    if (format != TF_1555 && format != TF_4444 && format != TF_565 && format != TF_8888)
        ErrorMsg("Create Texture::Unsupported pixelformat");
    DDPIXELFORMAT pf{};
    if (!TextureFormatFor(format, pf) && g_3dDevice.GetD3dDevice()) ErrorMsg("VZE 를 구동할 수 없는 비디오시스템입니다");
    if (!g_3dDevice.GetDirectDraw()) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_TEXTURESTAGE | g_mipmapDescFlags[0];
    desc.dwWidth = m_width;
    desc.dwHeight = m_height;
    desc.ddpfPixelFormat = pf;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | g_mipmapDescFlags[1];
    desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
    if (format == TF_565) {
        desc.dwFlags |= DDSD_CKSRCBLT;
        desc.ddckCKSrcBlt.dwColorSpaceLowValue = desc.ddckCKSrcBlt.dwColorSpaceHighValue =
            pf.dwRBitMask | pf.dwBBitMask;
    }
    if (g_mipmapDescFlags[0]) desc.dwMipMapCount = MipmapCount(m_width, m_height);
    return SUCCEEDED(g_3dDevice.GetDirectDraw()->CreateSurface(&desc, &m_surface, nullptr));
}

void C3dTexture::Upload(int x, int y, int w, int h, const std::uint32_t* pixels, bool blackIsTransparent,
                        int stride) {
    if (w <= 0 || h <= 0) return;
    m_imageWidth = HalveToFit(w, m_width);
    m_imageHeight = HalveToFit(h, m_height);
    m_blackIsTransparent = blackIsTransparent;
    if (!m_surface || !pixels) return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(m_surface->GetSurfaceDesc(&desc))) return;
    // Texels are 16 or 32 bits; a surface of another depth taken over from a caller gets nothing.
    const DWORD bits = desc.ddpfPixelFormat.dwRGBBitCount;
    if (bits != 16 && bits != 32) return;
    const unsigned m = StepToFit(w, desc.dwWidth), n = StepToFit(h, desc.dwHeight);
    if (m == 0 || n == 0) return;
    const int dw = w / m, dh = h / n;
    if (dw == 0 || dh == 0) return;
    const int dx = x / static_cast<int>(m), dy = y / static_cast<int>(n);
    if (dx < 0 || dy < 0 || dx + dw > static_cast<int>(desc.dwWidth) || dy + dh > static_cast<int>(desc.dwHeight))
        return;
    RECT r{dx, dy, dx + dw, dy + dh};
    if (FAILED(m_surface->Lock(&r, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr))) return;
    const std::size_t step = stride ? stride : w;
    const bool wide = bits == 32;
    auto* base = static_cast<std::uint8_t*>(desc.lpSurface);
    for (int j = 0; j < dh; ++j) {
        const std::uint32_t* src = pixels + static_cast<std::size_t>(j) * n * step;
        std::uint8_t* row = base + static_cast<std::size_t>(j) * desc.lPitch;
        for (int i = 0; i < dw; ++i) {
            std::uint32_t texel;
            if (!ConvertTexel(m_format, src[static_cast<std::size_t>(i) * m], blackIsTransparent, texel)) continue;
            if (wide)
                reinterpret_cast<std::uint32_t*>(row)[i] = texel;
            else
                reinterpret_cast<std::uint16_t*>(row)[i] = static_cast<std::uint16_t>(texel);
        }
    }
    m_surface->Unlock(&r);
    UpdateMipmaps(TexRect{0, 0, static_cast<int>(m_width), static_cast<int>(m_height)});
}

void C3dTexture::UpdateMipmaps(const TexRect& rect) {
    if (!m_surface) return;
    IDirectDrawSurface7* level = m_surface;
    level->AddRef();
    RECT top{rect.left, rect.top, rect.right, rect.bottom};
    RECT cur = top;
    for (;;) {
        DDSCAPS2 caps{};
        caps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP;
        IDirectDrawSurface7* next = nullptr;
        if (FAILED(level->GetAttachedSurface(&caps, &next)) || !next) break;
        cur = RECT{cur.left >> 1, cur.top >> 1, cur.right >> 1, cur.bottom >> 1};
        if (cur.right > cur.left && cur.bottom > cur.top) {
            if (FAILED(next->Blt(&cur, m_surface, &top, DDBLT_ASYNC, nullptr)))
                next->Blt(&cur, m_surface, &top, DDBLT_WAIT, nullptr);
        }
        level->Release();
        level = next;
    }
    level->Release();
}

void C3dTexture::Fill(const TexRect* rect, std::uint32_t colour) { CTexture::Fill(rect, colour); }

void C3dTexture::AddQuad(int x, int y, int w, int h, std::uint32_t diffuse, unsigned texW, unsigned texH) {
    if (!g_renderer || m_width == 0 || m_height == 0) return;
    CRenderPrimitive* q = g_renderer->AllocQuad();
    q->m_texture = this;
    const float u0 = g_texelOffsetU / m_width, u1 = (g_texelOffsetU + texW) / m_width;
    const float v0 = g_texelOffsetV / m_height, v1 = (g_texelOffsetV + texH) / m_height;
    const float xs[4] = {float(x), float(x + w), float(x), float(x + w)};
    const float ys[4] = {float(y), float(y), float(y + h), float(y + h)};
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = q->m_quad[i];
        v.x = xs[i];
        v.y = ys[i];
        v.z = 0.00001f;
        v.rhw = 0.99999f;
        v.diffuse = diffuse;
        v.specular = 0xFFFFFFFF;
        v.tu = us[i];
        v.tv = vs[i];
    }
    g_renderer->AddPrimitive(q, 0x201);
}

void C3dTexture::DrawRegion(int x, int y, int w, int h, std::uint32_t colour) { AddQuad(x, y, w, h, colour, w, h); }

void C3dTexture::DrawImage(int x, int y, int w, int h) {
    AddQuad(x, y, w, h, 0xFFFFFFFF, m_imageWidth, m_imageHeight);
}

void C3dTexture::UploadSprite(int x, int y, int cellWidth, int cellHeight, int imageWidth, int imageHeight,
                              const std::uint8_t* encoded, std::size_t encodedLength, const std::uint32_t* palette) {
    if (!m_surface || !palette || x < 0 || y < 0 || cellWidth <= 0 || cellHeight <= 0) return;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (FAILED(m_surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr))) return;
    if (desc.ddpfPixelFormat.dwRGBBitCount == 16) {
        // Clipped to the surface; a short stream leaves the rest of the image 0.
        const int right = std::min<int>(x + cellWidth, desc.dwWidth), bottom = std::min<int>(y + cellHeight, desc.dwHeight);
        std::size_t pos = 0;
        int zeros = 0;
        for (int row = 0; row < cellHeight; ++row) {
            const bool inImage = row < imageHeight;
            std::uint16_t* line = y + row < bottom
                                      ? reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) +
                                                                         static_cast<std::size_t>(y + row) * desc.lPitch)
                                      : nullptr;
            for (int col = 0; col < cellWidth; ++col) {
                std::uint16_t texel = 0;
                if (inImage && col < imageWidth) {
                    if (zeros > 0) {
                        --zeros;
                    } else if (pos < encodedLength) {
                        const std::uint8_t index = encoded[pos++];
                        if (index != 0) {
                            texel = static_cast<std::uint16_t>(palette[index]);
                        } else {
                            const int count = pos < encodedLength ? encoded[pos++] : 1;
                            zeros = (count ? count : 1) - 1;
                        }
                    }
                }
                if (line && x + col < right) line[x + col] = texel;
            }
        }
    }
    m_surface->Unlock(nullptr);
    UpdateMipmaps(TexRect{x, y, x + cellWidth, y + cellHeight});
}

bool C3dTexture::BltFrom(C3dTexture* source, int sx, int sy, int sw, int sh, int x, int y, int w, int h) {
    if (!m_surface || !source || !source->GetSurface()) return false;
    RECT src{sx, sy, sx + sw, sy + sh}, dst{x, y, x + w, y + h};
    if (FAILED(m_surface->Blt(&dst, source->GetSurface(), &src, DDBLT_WAIT, nullptr))) return false;
    UpdateMipmaps(TexRect{0, 0, static_cast<int>(m_width), static_cast<int>(m_height)});
    return true;
}
