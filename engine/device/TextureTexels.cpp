/*
 * Copies a rectangle of a 16-bit texture into a buffer of 32-bit pixels. ReadZoomTexels checks the
 * format, locks the whole surface and runs each texel inside it through DecodeTexel. The output is
 * emptied first, so it is empty whenever the result is false.
 */
#include "engine/device/TextureTexels.h"

#include "engine/device/3dTexture.h"
#include "engine/device/DrawSurface.h"
#include "engine/device/SurfaceDoor.h"

namespace {
// Channels move to the top of their bytes and the low bits stay 0: 4-4-4-4 texel 0xF84C becomes
// 0x008040C0, 1-5-5-5 texel 0xFFFF becomes 0xFFF8F8F8.
std::uint32_t DecodeTexel(int format, std::uint32_t t) {
    if (format == TF_4444) {
        if ((t & 0xF000) == 0) return kKeyColour;
        return ((t >> 4) & 0xF0) << 16 | (t & 0xF0) << 8 | (t & 0xF) << 4;
    }
    if ((t & 0x8000) == 0) return kKeyColour;
    return 0xFF000000 | ((t >> 7) & 0xF8) << 16 | ((t >> 2) & 0xF8) << 8 | (t & 0x1F) << 3;
}
}  // namespace

bool ReadZoomTexels(C3dTexture* texture, bool with4444, int srcX, int srcY, int width, int rows, bool mirror,
                    std::vector<std::uint32_t>& out) {
    out.clear();
    if (!texture || !texture->GetSurface() || width <= 0 || rows <= 0) return false;
    if (texture->m_format != TF_1555 && !(with4444 && texture->m_format == TF_4444)) return false;
    IDirectDrawSurface7* surface = texture->GetSurface();
    SurfaceView desc;
    if (!LockSurface(surface, nullptr, SurfaceAccess::Read, desc)) return false;
    if (desc.bitCount != 16) {
        UnlockSurface(surface, nullptr);
        return false;
    }
    // Filled with the key beforehand, so texels skipped below as outside need no write.
    out.assign(static_cast<std::size_t>(width) * rows, kKeyColour);
    const long long surfaceWidth = desc.width, surfaceHeight = desc.height;
    for (int r = 0; r < rows; ++r) {
        // Computed in 64 bits so that a large srcY cannot overflow.
        const long long ty = static_cast<long long>(srcY) + r;
        if (ty < 0 || ty >= surfaceHeight) continue;
        const auto* line = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(desc.bits) +
                                                                  static_cast<std::size_t>(ty) * desc.pitch);
        for (int c = 0; c < width; ++c) {
            // Mirrored with srcX 10 and width 4, the columns read are 13, 12, 11, 10.
            const long long tx = static_cast<long long>(srcX) + (mirror ? width - 1 - c : c);
            if (tx < 0 || tx >= surfaceWidth) continue;
            out[static_cast<std::size_t>(r) * width + c] = DecodeTexel(texture->m_format, line[tx]);
        }
    }
    UnlockSurface(surface, nullptr);
    return true;
}
