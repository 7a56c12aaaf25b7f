/*
 * Turns the pixels of a 16-bit or 32-bit surface into 24-bit blue-green-red rows, and wraps such
 * rows in a BMP file. CaptureBgr decides pixel by pixel whether the logo or the screen shows, and
 * BmpFileFromBgr adds the headers and turns the row order round. Rows meant for BmpFileFromBgr
 * must be captured with padRows set, because it steps through them by the padded row size. No
 * state is kept between calls.
 */
#include "engine/render/ScreenCapture.h"

#include <cstring>

namespace {

// Each channel loses its low bits, then moves to its place in the pixel. With losses 3, 2, 3 and
// shifts 11, 5, 0, magenta 0xFF00FF becomes 0xF81F.
std::uint32_t ToSurface(const ScreenFormat& f, std::uint32_t argb) {
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (r >> f.redLoss) << f.redShift | (g >> f.greenLoss) << f.greenShift | (b >> f.blueLoss) << f.blueShift;
}

std::uint8_t Widen(std::uint32_t pixel, std::uint32_t mask, int shift, int loss) {
    // The lost low bits come back as zeros, so a full 5-bit channel gives 31 << 3 = 248, not 255.
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) << loss);
}

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    // Low half first: BMP header fields are little-endian whatever the host's byte order.
    Put16(b, at, static_cast<std::uint16_t>(v));
    Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<std::uint8_t> CaptureBgr(const CaptureSource& s, const CaptureLogo& logo, bool padRows) {
    const std::size_t row = padRows ? BmpRowSize(s.width) : static_cast<std::size_t>(s.width) * 3;
    // The zero fill supplies the padding bytes, which the pixel loop never writes.
    std::vector<std::uint8_t> out(row * static_cast<std::size_t>(s.height), 0);
    const ScreenFormat& f = s.format;
    const std::uint32_t key16 = ToSurface(f, 0xFFFF00FF);
    // A logo larger than the screen makes these negative, and its left columns or top rows are
    // then cut off.
    const int logoLeft = s.width - logo.width, logoTop = s.height - logo.height;
    const auto* base = static_cast<const std::uint8_t*>(s.bits);
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* line = base + static_cast<std::ptrdiff_t>(y) * s.pitch;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * row;
        for (int x = 0; x < s.width; ++x, dst += 3) {
            if (logo.pixels && x >= logoLeft && y >= logoTop) {
                const std::uint32_t p =
                    logo.pixels[static_cast<std::size_t>(y - logoTop) * static_cast<std::size_t>(logo.width) +
                                static_cast<std::size_t>(x - logoLeft)];
                // In 16 bits the comparison is made after the loss, so near-magenta such as
                // 0xF803F8 is also transparent with the losses 3, 2, 3. Alpha is ignored in both
                // cases.
                const bool key = s.bitCount == 16 ? ToSurface(f, p) == key16 : (p & 0xFFFFFF) == 0xFF00FF;
                if (!key) {
                    dst[0] = static_cast<std::uint8_t>(p);
                    dst[1] = static_cast<std::uint8_t>(p >> 8);
                    dst[2] = static_cast<std::uint8_t>(p >> 16);
                    continue;
                }
            }
            if (s.bitCount == 16) {
                std::uint16_t p;
                std::memcpy(&p, line + static_cast<std::size_t>(x) * 2, 2);
                dst[0] = Widen(p, f.blueMask, f.blueShift, f.blueLoss);
                dst[1] = Widen(p, f.greenMask, f.greenShift, f.greenLoss);
                dst[2] = Widen(p, f.redMask, f.redShift, f.redLoss);
            } else {
                // The first three bytes of a little-endian 0xAARRGGBB pixel are already blue,
                // green, red.
                std::memcpy(dst, line + static_cast<std::size_t>(x) * 4, 3);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> BmpFileFromBgr(const std::vector<std::uint8_t>& rows, int width, int height) {
    const std::size_t row = BmpRowSize(width);
    const std::size_t pixels = row * static_cast<std::size_t>(height);
    // 54 is the 14-byte file header plus the 40-byte info header; fields not set below stay zero,
    // which for compression means none.
    std::vector<std::uint8_t> b(54 + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(54 + pixels));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    // A positive height in the header means bottom row first, so with height 3 row 0 lands in
    // place 2. Too short an input leaves the picture black instead of being read past its end.
    for (int y = 0; y < height && rows.size() >= pixels; ++y)
        std::memcpy(&b[54 + static_cast<std::size_t>(height - 1 - y) * row], &rows[static_cast<std::size_t>(y) * row],
                    row);
    return b;
}
