// The surface calls over surfaces in memory. Rectangles must lie inside the
// surface, as DirectDraw requires; copies between surfaces of different depths
// are refused.
#include "engine/device/SurfaceDoor.h"

#include <cstring>

#include "engine/device/3dDevice.h"
#include "engine/device/TexelFormat.h"
#include "engine/device/host/MemorySurface.h"

namespace {

// Resolves an optional rectangle into out, where null stands for the whole surface. The sign
// checks run before the casts, so a negative edge cannot pass as a large unsigned value. Right and
// bottom are exclusive: 640 is a valid right edge on a surface 640 wide. Empty rectangles pass, so
// callers must expect zero width or height.
bool Inside(const IDirectDrawSurface7& s, const TexRect* rect, TexRect& out) {
    out = rect ? *rect : TexRect{0, 0, static_cast<int>(s.width), static_cast<int>(s.height)};
    return out.left >= 0 && out.top >= 0 && out.left <= out.right && out.top <= out.bottom &&
           static_cast<unsigned>(out.right) <= s.width && static_cast<unsigned>(out.bottom) <= s.height;
}

// Does no bounds check of its own; callers pass coordinates through Inside first. With 16-bit
// pixels and a width of 640 the pitch is 1280, so pixel (3, 2) starts at byte 2 * 1280 + 3 * 2 =
// 2566.
std::uint8_t* PixelAt(IDirectDrawSurface7& s, int x, int y) {
    return s.bits.data() + static_cast<std::size_t>(y) * s.pitch + static_cast<std::size_t>(x) * (s.bitCount / 8);
}

// Assembles the pixel low byte first, so the result does not depend on the alignment of p or on
// the byte order of the host.
std::uint32_t Read(const std::uint8_t* p, int bitCount) {
    switch (bitCount) {
    case 16: return static_cast<std::uint32_t>(p[0] | p[1] << 8);
    case 24: return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    // The top byte is widened to unsigned before the shift; as an int, a value of 0x80 or more
    // would be shifted into the sign bit.
    default: return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
    }
}

// Mirror of Read: stores the low bytes first and drops the bits beyond the depth. 0x12345 written
// at 16 bits becomes the bytes 45 23.
void Write(std::uint8_t* p, int bitCount, std::uint32_t v) {
    const int bytes = bitCount / 8;
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Nearest-neighbour copy of source's rectangle into target's; keyed skips the source key.
bool Copy(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
          const TexRect* sourceRect, bool keyed) {
    TexRect t{}, s{};
    // The null tests must stay first, since the later terms dereference both surfaces; the Inside
    // calls also fill t and s for the code below.
    if (!target || !source || target->bitCount != source->bitCount || !Inside(*target, targetRect, t) ||
        !Inside(*source, sourceRect, s))
        return false;
    const int tw = t.right - t.left, th = t.bottom - t.top, sw = s.right - s.left, sh = s.bottom - s.top;
    // Empty rectangles count as success. Without this test an empty source with a non-empty target
    // would sample the pixel at its exclusive edge, which can lie outside the surface.
    if (tw == 0 || th == 0 || sw == 0 || sh == 0) return true;
    // Unscaled and unkeyed (a frame shown, a target saved): row by row.
    if (tw == sw && th == sh && !(keyed && source->keyed) && target != source) {
        // Rows are copied one at a time because the two pitches may differ. memcpy needs separate
        // memory, hence the target != source condition above.
        const std::size_t row = static_cast<std::size_t>(tw) * (source->bitCount / 8);
        for (int y = 0; y < th; ++y)
            std::memcpy(PixelAt(*target, t.left, t.top + y), PixelAt(*source, s.left, s.top + y), row);
        return true;
    }
    // A copy onto itself goes through a snapshot of the source.
    const std::vector<std::uint8_t> snapshot = target == source ? source->bits : std::vector<std::uint8_t>();
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Rounds down, so sx stays below s.right. Stretching 4 pixels to 8 maps x = 3 to 1 and
            // x = 7 to 3. The product is formed in 64 bits so it cannot overflow before the
            // division.
            const int sx = s.left + static_cast<int>(static_cast<long long>(x) * sw / tw);
            const int sy = s.top + static_cast<int>(static_cast<long long>(y) * sh / th);
            // The offset is computed here rather than by PixelAt because the bytes may come from
            // the snapshot, which has the same layout as the source.
            const std::size_t at = static_cast<std::size_t>(sy) * source->pitch +
                                   static_cast<std::size_t>(sx) * (source->bitCount / 8);
            const std::uint32_t v = Read((target == source ? snapshot.data() : source->bits.data()) + at, source->bitCount);
            // The comparison takes the whole pixel value, so at 32 bits the top byte must match
            // the key as well.
            if (keyed && source->keyed && v == source->key) continue;
            Write(PixelAt(*target, t.left + x, t.top + y), target->bitCount, v);
        }
    return true;
}

// The size limit keeps the largest 32-bit surface at 16384 * 16384 * 4 bytes, which is 1 GiB. The
// caller owns the single reference a new surface starts with.
IDirectDrawSurface7* MakeSurface(unsigned width, unsigned height, int bitCount) {
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return nullptr;
    return new IDirectDrawSurface7(width, height, bitCount);
}

}  // namespace

// Needs an existing primary surface and takes its depth from the screen format, so Copy accepts
// transfers between plain surfaces made under the same format.
IDirectDrawSurface7* CreatePlainSurface(unsigned width, unsigned height) {
    const ScreenFormat& format = g_3dDevice.GetScreenFormat();
    if (!g_3dDevice.GetPrimary()) return nullptr;
    IDirectDrawSurface7* s = MakeSurface(width, height, format.bitCount);
    if (s) {
        s->keyed = true;
        // Full red and blue without green: with 5-6-5 masks this is 0xF800 | 0x001F = 0xF81F.
        s->key = format.redMask | format.blueMask;
    }
    return s;
}

IDirectDrawSurface7* CreateTextureSurface(unsigned width, unsigned height, int format) {
    if (!g_3dDevice.GetPrimary()) return nullptr;
    // Formats other than TF_8888 are stored in 16 bits per pixel.
    IDirectDrawSurface7* s = MakeSurface(width, height, format == TF_8888 ? 32 : 16);
    if (s) s->texelFormat = format;
    // Only this format gets a key, the same red and blue value written for 5-6-5 pixels; textures
    // of other formats are copied whole even by a keyed copy.
    if (s && format == TF_565) {
        s->keyed = true;
        s->key = 0xF81F;
    }
    return s;
}

void AddSurfaceRef(IDirectDrawSurface7* surface) {
    if (surface) ++surface->references;
}

// Clears the caller's pointer even while other holders keep the surface alive, so one holder
// cannot drop its reference twice through the same variable.
void ReleaseSurfaceRef(IDirectDrawSurface7*& surface) {
    if (surface && --surface->references == 0) delete surface;
    surface = nullptr;
}

// Gives the layout without locking, which is why the pixel pointer in the view is null.
bool DescribeSurface(IDirectDrawSurface7* surface, SurfaceView& view) {
    if (!surface) return false;
    view = SurfaceView{nullptr, surface->pitch, surface->bitCount, surface->width, surface->height};
    return true;
}

// The pointer in the view addresses the top left of the rectangle, but width and height are those
// of the whole surface, so the caller must keep to its own rectangle and step rows by the pitch.
// Locks are only counted and do not exclude each other. On failure the view is left as it was.
bool LockSurface(IDirectDrawSurface7* surface, const TexRect* rect, SurfaceAccess, SurfaceView& view) {
    TexRect r{};
    if (!surface || !Inside(*surface, rect, r)) return false;
    ++surface->locks;
    view = SurfaceView{PixelAt(*surface, r.left, r.top), surface->pitch, surface->bitCount, surface->width,
                       surface->height};
    return true;
}

// A surplus unlock is ignored, so the count does not go below zero.
void UnlockSurface(IDirectDrawSurface7* surface, const TexRect*) {
    if (surface && surface->locks > 0) --surface->locks;
}

bool FillSurface(IDirectDrawSurface7* surface, const TexRect* rect, std::uint32_t pixel) {
    TexRect r{};
    if (!surface || !Inside(*surface, rect, r)) return false;
    if (r.left >= r.right) return true;
    for (int x = r.left; x < r.right; ++x) Write(PixelAt(*surface, x, r.top), surface->bitCount, pixel);
    const std::size_t row = static_cast<std::size_t>(r.right - r.left) * (surface->bitCount / 8);
    // The first row, written pixel by pixel above, serves as the pattern for the rows below it;
    // starting one row down keeps the two memcpy ranges apart.
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(PixelAt(*surface, r.left, y), PixelAt(*surface, r.left, r.top), row);
    return true;
}

bool BltSurface(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
                const TexRect* sourceRect) {
    return Copy(target, targetRect, source, sourceRect, false);
}

// Nothing is deferred here: the copy is finished on return, exactly as with BltSurface.
bool BltSurfaceSoon(IDirectDrawSurface7* target, const TexRect* targetRect, IDirectDrawSurface7* source,
                    const TexRect* sourceRect) {
    return Copy(target, targetRect, source, sourceRect, false);
}

// The target rectangle takes the size of the source rectangle, so nothing is scaled. There is no
// clipping: a sprite reaching past the target's edge is refused as a whole.
bool BltSurfaceKeyed(IDirectDrawSurface7* target, int x, int y, IDirectDrawSurface7* source, const TexRect& sourceRect) {
    const TexRect t{x, y, x + (sourceRect.right - sourceRect.left), y + (sourceRect.bottom - sourceRect.top)};
    return Copy(target, &t, source, &sourceRect, true);
}

// Textures here have no mip levels.
IDirectDrawSurface7* NextMipLevel(IDirectDrawSurface7*) { return nullptr; }

// No GDI here: text is measured, not drawn.
bool GetSurfaceDC(IDirectDrawSurface7*, HDC__** dc) {
    *dc = nullptr;
    return false;
}

void ReleaseSurfaceDC(IDirectDrawSurface7*, HDC__*) {}
