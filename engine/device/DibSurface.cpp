/*
 * Keeps a picture in system memory as 0xAARRGGBB pixels and shows it through textures of at most
 * 256 pixels a side. The drawing methods write straight into m_pixels and set m_changed; Draw
 * calls UpdateTiles, which uploads only while that flag is set, and then draws the tiles. GDI
 * reaches the same memory through the context, so GetDC sets the flag as well. Replacing the
 * section also drops the tiles, since their grid is cut to the old size.
 */
#include "engine/device/DibSurface.h"

#include <algorithm>

#include "engine/device/3dDevice.h"
#include "engine/device/3dTexture.h"
#include "engine/device/DibSection.h"
#include "engine/device/SprRes.h"
#include "engine/device/TextureTexels.h"
#include "engine/render/TexMgr.h"
#include "res/format/ActFormat.h"
#include "res/format/SprFormat.h"

namespace {
constexpr unsigned kTile = 256;

// The part of (x, y, w, h) inside a surface of sw x sh, as column and row ranges.
struct Clip {
    // Half-open: x1 and y1 lie one past the last column and row.
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
// Sums in 64 bits, so x + w cannot overflow. With sw = 100, x = -10 and w = 30 give columns 0 to
// 20, while x = 120 gives x0 = 120 and x1 = 100, which Empty reports.
Clip ClipTo(int x, int y, int w, int h, unsigned sw, unsigned sh) {
    const long long right = std::min<long long>(static_cast<long long>(x) + w, sw);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + h, sh);
    return {std::max(x, 0), std::max(y, 0), static_cast<int>(std::max<long long>(right, 0)),
            static_cast<int>(std::max<long long>(bottom, 0))};
}
}  // namespace

CDibSurface::CDibSurface(unsigned width, unsigned height) {
    m_dc = CreateMemoryContext();
    MakeSection(width, height);
}

CDibSurface::~CDibSurface() {
    DeleteTiles();
    DibSection section{m_section, m_previous, m_pixels};
    // Needs m_dc alive to select the previous bitmap back, so the context is deleted after it.
    DeleteDibSection(m_dc, section);
    DeleteMemoryContext(m_dc);
}

void CDibSurface::DeleteTiles() {
    // The surface owns its tiles. A set that was only partly made may hold nulls, which delete
    // accepts.
    for (C3dTexture* t : m_tiles) delete t;
    m_tiles.clear();
}

// The new size is stored even when no section can be made; m_pixels is then null, and that is what
// the drawing methods test.
void CDibSurface::MakeSection(unsigned width, unsigned height) {
    m_changed = true;
    m_width = width;
    m_height = height;
    DeleteTiles();
    DibSection section{m_section, m_previous, m_pixels};
    DeleteDibSection(m_dc, section);
    CreateDibSection(m_dc, width, height, section);
    m_section = section.bitmap;
    m_previous = section.previous;
    m_pixels = section.pixels;
}

void CDibSurface::EnsureSize(unsigned width, unsigned height) {
    // One side being too small is enough, and the new section has exactly the requested size: 100
    // x 50 asked for 80 x 60 becomes 80 x 60.
    if (m_width < width || m_height < height) MakeSection(width, height);
}

bool CDibSurface::GetDC(HDC__** dc) {
    // Writes through the context cannot be seen here, so handing it out counts as a change.
    // Drawing done after a later upload needs a new GetDC call to be shown.
    m_changed = true;
    *dc = m_dc;
    return true;
}

void CDibSurface::DrawPixels(int x, int y, int width, int height, const std::uint32_t* pixels, bool key) {
    if (!m_pixels || !pixels || width <= 0 || height <= 0) return;
    const Clip c = ClipTo(x, y, width, height, m_width, m_height);
    if (!c.Empty())
        for (int row = c.y0; row < c.y1; ++row) {
            // Skips the rows and columns cut off at the top and left: at x = -3 each row starts
            // three source pixels in.
            const std::uint32_t* src = pixels + static_cast<std::size_t>(row - y) * width + (c.x0 - x);
            std::uint32_t* dst = m_pixels + static_cast<std::size_t>(row) * m_width + c.x0;
            for (int col = c.x0; col < c.x1; ++col, ++src, ++dst)
                if (!key || *src != kKeyColour) *dst = *src;
        }
    m_changed = true;
}

void CDibSurface::DrawSurface(int x, int y, int width, int height, CDrawSurface* source) {
    // Null for a surface of another kind, which then draws nothing.
    auto* other = dynamic_cast<CDibSurface*>(source);
    if (!m_pixels || !other || !other->m_pixels) return;
    // Unsigned on purpose: a negative position draws nothing.
    if (static_cast<unsigned>(x) >= m_width || static_cast<unsigned>(y) >= m_height) return;
    // Never read past the source either.
    const int w = std::min({width, static_cast<int>(m_width) - x, static_cast<int>(other->m_width)});
    const int h = std::min({height, static_cast<int>(m_height) - y, static_cast<int>(other->m_height)});
    // A zero or negative size leaves w or h at 0 or below, so nothing is copied.
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* src = other->m_pixels + static_cast<std::size_t>(row) * other->m_width;
        std::uint32_t* dst = m_pixels + static_cast<std::size_t>(y + row) * m_width + x;
        for (int col = 0; col < w; ++col)
            if (src[col] != kKeyColour) dst[col] = src[col];
    }
    m_changed = true;
}

void CDibSurface::DrawSprite(int x, int y, const CSprRes* spr, const CMotion* motion, const std::uint32_t* palette) {
    if (!m_pixels || !spr || !motion || !palette) return;
    // Clips past those the motion keeps were dropped at load.
    const int count = static_cast<int>(
        std::min<long long>(motion->storedClipCount, static_cast<long long>(motion->clips.size())));
    for (int i = 0; i < count; ++i) {
        const CSprClip& clip = motion->GetClip(i);
        if (clip.sprIndex == -1 || clip.sprType != CSprRes::kPaletteImage) continue;
        const SprImg* img = spr->GetImage(clip.sprType, clip.sprIndex);
        if (!img) continue;
        // Centres with integer division: an image 25 wide at x = 100 starts at column 88. Bit 0 of
        // the flags mirrors it.
        DrawSprImage(x - img->width / 2, y - img->height / 2, *img, (clip.flags & 1) != 0, palette, 1, 1);
    }
    m_changed = true;
}

void CDibSurface::DrawSprImage(int x, int y, const SprImg& img, bool mirrored, const std::uint32_t* palette,
                               int zoomX, int zoomY) {
    if (!m_pixels || !palette || img.width <= 0 || img.height <= 0 || zoomX <= 0 || zoomY <= 0) return;
    // The products are taken in 64 bits and checked against the limit before they are narrowed to
    // int for ClipTo.
    const long long fullW = 1LL * img.width * zoomX, fullH = 1LL * img.height * zoomY;
    if (fullW > kMaxZoomedSide || fullH > kMaxZoomedSide) return;
    const Clip c = ClipTo(x, y, static_cast<int>(fullW), static_cast<int>(fullH), m_width, m_height);
    if (c.Empty()) return;
    // The stored column of a drawn one; mirrored, the whole image is flipped.
    const auto column = [&](int drawn) {
        const long long at = drawn - x;
        // Mirroring happens at drawn size, before the division: 4 stored columns at zoom 2 are 8
        // drawn ones, so drawn column 0 maps to 7 / 2 = 3 and column 7 to 0.
        return static_cast<int>((mirrored ? fullW - 1 - at : at) / zoomX);
    };
    // Mirrored, the leftmost drawn column has the highest stored one, hence min and max; sx1 and
    // sy1 are one past the last.
    const int sx0 = std::min(column(c.x0), column(c.x1 - 1)), sx1 = std::max(column(c.x0), column(c.x1 - 1)) + 1;
    const int sy0 = (c.y0 - y) / zoomY, sy1 = (c.y1 - 1 - y) / zoomY + 1;
    // Only the visible part is decoded.
    const std::vector<std::uint8_t> indices =
        DecodeSprRect(img.encoded.data(), img.encoded.size(), img.width, sx0, sy0, sx1, sy1);
    const std::size_t stride = static_cast<std::size_t>(sx1 - sx0);
    // A short result draws nothing, which keeps the reads below inside the vector.
    if (indices.size() < stride * static_cast<std::size_t>(sy1 - sy0)) return;
    for (int row = c.y0; row < c.y1; ++row) {
        // The indices start at stored row sy0 and column sx0, so both are subtracted.
        const std::uint8_t* src = indices.data() + static_cast<std::size_t>((row - y) / zoomY - sy0) * stride;
        std::uint32_t* dst = m_pixels + static_cast<std::size_t>(row) * m_width;
        for (int col = c.x0; col < c.x1; ++col) {
            const std::uint8_t index = src[column(col) - sx0];
            if (index == 0) continue;
            const std::uint32_t v = palette[index];
            // Moves each 5-bit channel to the top of its byte: 0x7FFF becomes 0xFFF8F8F8. No
            // channel passes 0xF8, so a sprite pixel can never equal kKeyColour.
            dst[col] = 0xFF000000 | ((v >> 10) & 0x1F) << 19 | ((v >> 5) & 0x1F) << 11 | (v & 0x1F) << 3;
        }
    }
    m_changed = true;
}

void CDibSurface::DrawTextureZoomed(int x, int y, C3dTexture* texture, int srcX, int srcY, int srcWidth,
                                    int srcRows, bool mirror, int zoomX, int zoomY) {
    std::vector<std::uint32_t> texels;
    if (!m_pixels || zoomX <= 0 || zoomY <= 0) return;
    if (!ReadZoomTexels(texture, true, srcX, srcY, srcWidth, srcRows, mirror, texels)) return;
    for (int r = 0; r < srcRows; ++r)
        for (int col = 0; col < srcWidth; ++col) {
            const std::uint32_t v = texels[static_cast<std::size_t>(r) * srcWidth + col];
            if (v == kKeyColour) continue;
            const long long bx = x + 1LL * col * zoomX, by = y + 1LL * r * zoomY;
            // Drops blocks wholly outside while positions are still 64-bit; those left fit the int
            // casts below.
            if (bx >= m_width || by >= m_height || bx + zoomX <= 0 || by + zoomY <= 0) continue;
            const Clip b = ClipTo(static_cast<int>(bx), static_cast<int>(by), zoomX, zoomY, m_width, m_height);
            for (int row = b.y0; row < b.y1; ++row)
                std::fill_n(m_pixels + static_cast<std::size_t>(row) * m_width + b.x0, b.x1 - b.x0, v);
        }
    m_changed = true;
}

void CDibSurface::Fill(const TexRect* rect, std::uint32_t colour) {
    if (!m_pixels) return;
    // Swaps red and blue, from a colour reference to the pixel order: 0x80112233 becomes
    // 0x80332211.
    const std::uint32_t argb = (colour & 0xFF00FF00) | (colour & 0xFF) << 16 | ((colour >> 16) & 0xFF);
    const Clip c = rect ? ClipTo(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, m_width,
                                 m_height)
                        : Clip{0, 0, static_cast<int>(m_width), static_cast<int>(m_height)};
    if (!c.Empty())
        for (int row = c.y0; row < c.y1; ++row)
            std::fill_n(m_pixels + static_cast<std::size_t>(row) * m_width + c.x0, c.x1 - c.x0, argb);
    m_changed = true;
}

void CDibSurface::UpdateTiles() {
    if (!m_pixels || !m_changed) return;
    // Tiles are made on the first upload after a section is made, row by row, with the last ones
    // cut to the rest: a width of 600 gives 256, 256 and 88.
    if (m_tiles.empty()) {
        for (unsigned ty = 0; ty < m_height; ty += kTile)
            for (unsigned tx = 0; tx < m_width; tx += kTile)
                m_tiles.push_back(
                    CreateTexture(std::min(m_width - tx, kTile), std::min(m_height - ty, kTile), TF_1555, nullptr));
        // A tile the device could not make leaves none: the window stays unseen rather than shifted.
        if (std::find(m_tiles.begin(), m_tiles.end(), nullptr) != m_tiles.end()) {
            // m_changed stays set on this path, so the next call tries again.
            DeleteTiles();
            return;
        }
    }
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    // GDI drawing leaves the alpha byte at 0, so each pixel is made opaque before the upload.
    // Magenta written by GDI as 0x00FF00FF thereby becomes kKeyColour. Any alpha given to Fill is
    // lost here too.
    for (std::size_t i = 0; i < count; ++i) m_pixels[i] |= 0xFF000000;
    std::size_t i = 0;
    // Walks the grid in the order the tiles were made, so i matches. Each upload starts at the
    // tile's first pixel and steps by the full surface width.
    for (unsigned ty = 0; ty < m_height; ty += kTile)
        for (unsigned tx = 0; tx < m_width && i < m_tiles.size(); tx += kTile, ++i)
            m_tiles[i]->Upload(0, 0, static_cast<int>(std::min(m_width - tx, kTile)),
                               static_cast<int>(std::min(m_height - ty, kTile)),
                               m_pixels + static_cast<std::size_t>(ty) * m_width + tx, false,
                               static_cast<int>(m_width));
    m_changed = false;
}

void CDibSurface::Draw(int x, int y, int width, int height, std::uint32_t colour) {
    if (!m_pixels) return;
    // Has to come before the loop, since it may create the tiles; if it could not, m_tiles is
    // empty and nothing is drawn.
    UpdateTiles();
    std::size_t i = 0;
    for (int ty = 0; ty < height; ty += kTile)
        for (int tx = 0; tx < width && i < m_tiles.size(); tx += kTile, ++i)
            m_tiles[i]->DrawRegion(x + tx, y + ty, std::min(width - tx, static_cast<int>(kTile)),
                                   std::min(height - ty, static_cast<int>(kTile)), colour);
}

CDibSurface* C3dDevice::CreateWndSurface(int width, int height) {
    // Negative sizes become 0 instead of wrapping to huge unsigned ones; such a surface has no
    // pixels.
    auto* s = new CDibSurface(static_cast<unsigned>(std::max(width, 0)), static_cast<unsigned>(std::max(height, 0)));
    // Starts the surface fully transparent. Red and blue are equal in the key colour, so the swap
    // in Fill leaves it intact.
    s->Fill(nullptr, kKeyColour);
    return s;
}
