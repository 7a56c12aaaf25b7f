/*
 * Implements textures held in DirectDraw surfaces: creating them, filling them from 32-bit pixels
 * or run-length sprite data, and drawing them as screen quads through the renderer. The surface
 * may be smaller than the picture, as the device limits its size, so m_width and m_height hold the
 * surface size while m_imageWidth and m_imageHeight hold the part the picture takes up. Uploads
 * and copies finish with UpdateMipmaps, which refreshes the smaller levels from the top one.
 */
#include "engine/device/3dTexture.h"

#include <algorithm>

#include "platform/box/ErrorBox.h"
#include "engine/device/3dDevice.h"
#include "engine/device/SurfaceDoor.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"

namespace {

// Halves until the size fits: 300 with a limit of 256 becomes 150, and a size that fits is
// returned as it is. A limit of 0 gives 0.
unsigned HalveToFit(unsigned size, unsigned limit) {
    while (size > limit && size > 0) size >>= 1;
    return size;
}

// Smallest step m with size / m <= limit (1 when it fits).
unsigned StepToFit(unsigned size, unsigned limit) {
    // Step 0 stands for "cannot fit" and makes Upload give up. Otherwise 1024 with a limit of 256
    // gives 1024 / 257 + 1 = 4, and 1024 / 4 is exactly 256.
    if (size <= limit) return 1;
    if (limit == 0) return 0;
    const unsigned m = size / (limit + 1) + 1;
    return m < 2 ? 2 : m;
}

}  // namespace

// CreateSurface must run first, because it puts the fitted surface size into m_width and m_height,
// which the image size is then measured against.
C3dTexture::C3dTexture(unsigned width, unsigned height, int format) {
    CreateSurface(width, height, format);
    m_imageWidth = HalveToFit(width, m_width);
    m_imageHeight = HalveToFit(height, m_height);
}

// Takes over a surface that already exists, so nothing is fitted and the image is taken to fill
// the given size.
C3dTexture::C3dTexture(unsigned width, unsigned height, int format, IDirectDrawSurface7* surface)
    : CTexture(width, height, surface), m_format(format), m_imageWidth(width), m_imageHeight(height) {}

// Locks no surface memory: it notes the time of use and counts one more holder.
void C3dTexture::Lock() {
    m_lastUse = NowMs();
    ++m_lockCount;
}

// The requested size is fitted in place, so m_width and m_height may differ from the arguments
// afterwards. The old surface is released before the new one is made, so the texture can be
// created anew.
bool C3dTexture::CreateSurface(unsigned width, unsigned height, int format) {
    m_format = format;
    m_width = width;
    m_height = height;
    g_3dDevice.FitTextureSize(m_width, m_height);
    ReleaseSurface();
    if (format != TF_1555 && format != TF_4444 && format != TF_565 && format != TF_8888)
        ErrorMsg("Create Texture::Unsupported pixelformat");
    m_surface = CreateTextureSurface(m_width, m_height, format);
    return m_surface != nullptr;
}

void C3dTexture::Upload(int x, int y, int w, int h, const std::uint32_t* pixels, bool blackIsTransparent,
                        int stride) {
    if (w <= 0 || h <= 0) return;
    // The image size is updated before the checks below, so a call with null pixels still sets it
    // and writes nothing.
    m_imageWidth = HalveToFit(w, m_width);
    m_imageHeight = HalveToFit(h, m_height);
    m_blackIsTransparent = blackIsTransparent;
    if (!m_surface || !pixels) return;
    SurfaceView desc;
    if (!DescribeSurface(m_surface, desc)) return;
    // Texels are 16 or 32 bits; a surface of another depth taken over from a caller gets nothing.
    const int bits = desc.bitCount;
    if (bits != 16 && bits != 32) return;
    // A picture too large for the surface is thinned out by taking every m-th column and n-th row.
    // A 1024 x 512 picture on a 256 x 256 surface has m = 4 and n = 2 and fills it exactly. The
    // target position is divided by the same steps.
    const unsigned m = StepToFit(w, desc.width), n = StepToFit(h, desc.height);
    if (m == 0 || n == 0) return;
    const int dw = w / m, dh = h / n;
    if (dw == 0 || dh == 0) return;
    const int dx = x / static_cast<int>(m), dy = y / static_cast<int>(n);
    // A block that would leave the surface is refused as a whole, not clipped.
    if (dx < 0 || dy < 0 || dx + dw > static_cast<int>(desc.width) || dy + dh > static_cast<int>(desc.height))
        return;
    const TexRect r{dx, dy, dx + dw, dy + dh};
    if (!LockSurface(m_surface, &r, SurfaceAccess::Write, desc)) return;
    // The stride counts source pixels, not bytes; 0 means the rows follow each other without a
    // gap.
    const std::size_t step = stride ? stride : w;
    const bool wide = bits == 32;
    auto* base = static_cast<std::uint8_t*>(desc.bits);
    for (int j = 0; j < dh; ++j) {
        // The source advances n full rows for each row written, while the target advances by the
        // surface pitch, which is in bytes and may exceed the row's width.
        const std::uint32_t* src = pixels + static_cast<std::size_t>(j) * n * step;
        std::uint8_t* row = base + static_cast<std::size_t>(j) * desc.pitch;
        for (int i = 0; i < dw; ++i) {
            std::uint32_t texel;
            // When the conversion yields no texel, the surface keeps what it had at that place.
            if (!ConvertTexel(m_format, src[static_cast<std::size_t>(i) * m], blackIsTransparent, texel)) continue;
            if (wide)
                reinterpret_cast<std::uint32_t*>(row)[i] = texel;
            else
                reinterpret_cast<std::uint16_t*>(row)[i] = static_cast<std::uint16_t>(texel);
        }
    }
    UnlockSurface(m_surface, &r);
    UpdateMipmaps(TexRect{0, 0, static_cast<int>(m_width), static_cast<int>(m_height)});
}

// Each smaller level is filled straight from the top level, with the rectangle halved once per
// level: 0..256 becomes 0..128, then 0..64. A surface without further levels leaves the loop at
// once.
void C3dTexture::UpdateMipmaps(const TexRect& rect) {
    if (!m_surface) return;
    IDirectDrawSurface7* level = m_surface;
    // The extra reference lets the loop treat the top level like the others: each level is
    // released after its successor has been fetched.
    AddSurfaceRef(level);
    TexRect cur = rect;
    while (IDirectDrawSurface7* next = NextMipLevel(level)) {
        cur = TexRect{cur.left >> 1, cur.top >> 1, cur.right >> 1, cur.bottom >> 1};
        // A small rectangle can shrink to nothing, as 0..1 becomes 0..0; that level is skipped,
        // but the walk goes on.
        if (cur.right > cur.left && cur.bottom > cur.top) BltSurfaceSoon(next, &cur, m_surface, &rect);
        ReleaseSurfaceRef(level);
        level = next;
    }
    ReleaseSurfaceRef(level);
}

void C3dTexture::Fill(const TexRect* rect, std::uint32_t colour) { CTexture::Fill(rect, colour); }

// Queues a screen-space quad showing the top left texW x texH texels. The early return also keeps
// the divisions by the surface size from dividing by zero.
void C3dTexture::AddQuad(int x, int y, int w, int h, std::uint32_t diffuse, unsigned texW, unsigned texH) {
    if (!g_renderer || m_width == 0 || m_height == 0) return;
    CRenderPrimitive* q = g_renderer->AllocQuad();
    q->m_texture = this;
    // Texture coordinates are fractions of the surface, not of the picture. With an offset of 0, a
    // picture 150 texels wide on a 256 surface ends at 150 / 256 = 0.586.
    const float u0 = g_texelOffsetU / m_width, u1 = (g_texelOffsetU + texW) / m_width;
    const float v0 = g_texelOffsetV / m_height, v1 = (g_texelOffsetV + texH) / m_height;
    // The corners run top left, top right, bottom left, bottom right; the coordinate arrays below
    // must keep the same order.
    const float xs[4] = {float(x), float(x + w), float(x), float(x + w)};
    const float ys[4] = {float(y), float(y), float(y + h), float(y + h)};
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        TLVertex& v = q->m_quad[i];
        v.x = xs[i];
        v.y = ys[i];
        // A depth this close to 0 puts the quad in front of nearly everything under the
        // less-or-equal depth test.
        v.z = 0.00001f;
        v.rhw = 0.99999f;
        v.diffuse = diffuse;
        v.specular = 0xFFFFFFFF;
        v.tu = us[i];
        v.tv = vs[i];
    }
    g_renderer->AddPrimitive(q, 0x201);
}

// Uses the target size as the texel size too, so the region is drawn one texel per pixel from the
// texture's top left corner.
void C3dTexture::DrawRegion(int x, int y, int w, int h, std::uint32_t colour) { AddQuad(x, y, w, h, colour, w, h); }

// Stretches the whole picture to w x h. The white vertex colour leaves its colours as they are
// when multiplied.
void C3dTexture::DrawImage(int x, int y, int w, int h) {
    AddQuad(x, y, w, h, 0xFFFFFFFF, m_imageWidth, m_imageHeight);
}

// Decodes palette indices in which 0 is followed by a run length: the bytes 5, 0, 3, 7 give
// palette[5], three zero texels, palette[7]. The cell may exceed the image and the excess is
// written as 0. It must not be narrower than the image, because columns past the cell are not read
// from the stream and the next row would start in the wrong place.
void C3dTexture::UploadSprite(int x, int y, int cellWidth, int cellHeight, int imageWidth, int imageHeight,
                              const std::uint8_t* encoded, std::size_t encodedLength, const std::uint32_t* palette) {
    if (!m_surface || !palette || x < 0 || y < 0 || cellWidth <= 0 || cellHeight <= 0) return;
    SurfaceView desc;
    if (!LockSurface(m_surface, nullptr, SurfaceAccess::Write, desc)) return;
    if (desc.bitCount == 16) {
        // Clipped to the surface; a short stream leaves the rest of the image 0.
        const int right = std::min<int>(x + cellWidth, desc.width), bottom = std::min<int>(y + cellHeight, desc.height);
        std::size_t pos = 0;
        // Declared outside the row loop, so a run of zeros can continue into the next row.
        int zeros = 0;
        for (int row = 0; row < cellHeight; ++row) {
            const bool inImage = row < imageHeight;
            // Rows below the surface get a null line but are still decoded. The lock covers the
            // whole surface, so x and y are added by hand.
            std::uint16_t* line = y + row < bottom
                                      ? reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.bits) +
                                                                         static_cast<std::size_t>(y + row) * desc.pitch)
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
                            // A count missing at the end of the stream, or a count of 0, is taken
                            // as 1. The current texel uses up one of the run, hence the - 1.
                            const int count = pos < encodedLength ? encoded[pos++] : 1;
                            zeros = (count ? count : 1) - 1;
                        }
                    }
                }
                if (line && x + col < right) line[x + col] = texel;
            }
        }
    }
    UnlockSurface(m_surface, nullptr);
    UpdateMipmaps(TexRect{x, y, x + cellWidth, y + cellHeight});
}

// Copies between two textures on the surfaces themselves; the source and target rectangles may
// differ in size. It returns false without touching the smaller levels if a surface is missing or
// the copy fails.
bool C3dTexture::BltFrom(C3dTexture* source, int sx, int sy, int sw, int sh, int x, int y, int w, int h) {
    if (!m_surface || !source || !source->GetSurface()) return false;
    const TexRect src{sx, sy, sx + sw, sy + sh}, dst{x, y, x + w, y + h};
    if (!BltSurface(m_surface, &dst, source->GetSurface(), &src)) return false;
    UpdateMipmaps(TexRect{0, 0, static_cast<int>(m_width), static_cast<int>(m_height)});
    return true;
}
