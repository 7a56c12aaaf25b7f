// SPR layout (little-endian):
//   [0..1] "SP"  [2..3] version  [4..5] palette-image count
//   [6..7] RGBA-image count (0x200 and later)
//   palette images: w (u16), h (u16), then below 0x201 w x h indices, at 0x201
//     the encoded length n (u16) and n run-length encoded bytes
//   RGBA images (0x200 and later): w (u16), h (u16), w x h pixels of bytes
//     alpha, blue, green, red, bottom row first
//   last 1024 bytes (0x101 and later): 256 x red, green, blue, unused
#include "res/format/SprFormat.h"

#include <algorithm>
#include <cstdio>

#include "res/core/ByteReader.h"

namespace {

// Sizes are kept as signed 16-bit numbers.
constexpr unsigned kMaxSide = 0x7FFF;

// Always returns false, so a caller can set the message and leave in one statement, as with "short
// header at byte 5".
bool Refuse(std::string& error, const char* what, std::size_t offset) {
    char text[96];
    std::snprintf(text, sizeof text, "%s at byte %zu", what, offset);
    error = text;
    return false;
}

}  // namespace

// Non-zero indices are copied as they are; a run of zeros becomes a 0 and its length. 5 0 0 0 7
// turns into 5 0 3 7. A lone zero takes two bytes, so the result can outgrow the reserved size.
std::vector<std::uint8_t> EncodeSprIndices(const std::uint8_t* indices, std::size_t count) {
    std::vector<std::uint8_t> out;
    out.reserve(count);
    std::size_t i = 0;
    while (i < count) {
        if (indices[i] != 0) {
            out.push_back(indices[i++]);
            continue;
        }
        std::size_t run = 0;
        // The length must fit a byte, so longer runs are split by the outer loop: 300 zeros become
        // 0 255 0 45.
        while (i < count && indices[i] == 0 && run < 255) {
            ++run;
            ++i;
        }
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(run));
    }
    return out;
}

// The result has exactly count entries. They start as zeros, so a run only moves the position
// forward, and input that ends early leaves the rest at 0.
std::vector<std::uint8_t> DecodeSprIndices(const std::uint8_t* encoded, std::size_t length, std::size_t count) {
    std::vector<std::uint8_t> out(count, 0);
    std::size_t pos = 0, n = 0;
    while (n < count && pos < length) {
        const std::uint8_t b = encoded[pos++];
        if (b != 0) {
            out[n++] = b;
            continue;
        }
        // A stored length of 0, or a 0 as the very last byte, counts as one pixel. The clamp on
        // the next line stops a run at the end of the image: with 10 pixels left, a run of 255
        // advances by 10.
        const std::size_t run = pos < length ? std::max<std::uint8_t>(encoded[pos++], 1) : 1;
        n += std::min(run, count - n);
    }
    return out;
}

// Decodes only the part from (x0, y0) up to but not including (x1, y1). An empty rectangle or one
// outside the width gives an empty result. No height is passed, so rows beyond the encoded data
// come back as zeros.
std::vector<std::uint8_t> DecodeSprRect(const std::uint8_t* encoded, std::size_t length, int width, int x0, int y0,
                                        int x1, int y1) {
    if (width <= 0 || x0 < 0 || y0 < 0 || x1 > width || x0 >= x1 || y0 >= y1) return {};
    const std::size_t w = static_cast<std::size_t>(width), cols = static_cast<std::size_t>(x1 - x0);
    std::vector<std::uint8_t> out(cols * static_cast<std::size_t>(y1 - y0), 0);
    // Positions in the whole image that bracket the rectangle. For width 10, columns 2 to 4 and
    // rows 1 to 2, first is 12 and end is 25, so decoding stops there instead of at the image's
    // end.
    const std::size_t first = static_cast<std::size_t>(y0) * w + static_cast<std::size_t>(x0);
    const std::size_t end = static_cast<std::size_t>(y1 - 1) * w + static_cast<std::size_t>(x1);
    std::size_t pos = 0, n = 0;
    while (n < end && pos < length) {
        const std::uint8_t b = encoded[pos++];
        if (b == 0) {
            // Unlike in DecodeSprIndices the run needs no clamp: passing end just finishes the
            // loop, and nothing is written for zeros.
            n += pos < length ? std::max<std::uint8_t>(encoded[pos++], 1) : 1;
            continue;
        }
        if (n >= first) {
            // Since n lies between first and end, its row is already in range and only the column
            // is tested. In the example above, position 23 is row 2, column 3 and lands in out[4].
            const std::size_t col = n % w;
            if (col >= static_cast<std::size_t>(x0) && col < static_cast<std::size_t>(x1))
                out[(n / w - static_cast<std::size_t>(y0)) * cols + (col - static_cast<std::size_t>(x0))] = b;
        }
        ++n;
    }
    return out;
}

// The most pixels that many bytes can stand for: 255 for each pair, and one for an odd byte left
// over. 5 bytes reach 2 * 255 + 1 = 511.
std::size_t SprEncodedCapacity(std::size_t length) { return length / 2 * 255 + length % 2; }

std::vector<std::uint8_t> HalveSprIndices(const std::uint8_t* indices, int width, int height, bool halveX,
                                          bool halveY) {
    // Takes the first of every two columns or rows; the values are palette indices, so averaging
    // them would give unrelated colours. A width of 5 yields columns 0 and 2 and drops column 4,
    // and a width of 1 yields nothing.
    const int w = halveX ? width / 2 : width, h = halveY ? height / 2 : height;
    const int sx = halveX ? 2 : 1, sy = halveY ? 2 : 1;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            out[static_cast<std::size_t>(i) * w + j] = indices[static_cast<std::size_t>(i) * sy * width + j * sx];
    return out;
}

namespace {

// Writes straight into out and may leave it half filled on failure; ReadSpr clears it then.
bool ReadSprInto(const std::uint8_t* data, std::size_t size, bool halveWidth, bool halveHeight, SprFile& out,
                 std::string& error) {
    ByteReader r(data, size);
    const std::uint16_t magic = r.U16();
    out.version = r.U16();
    const std::uint16_t paletteCount = r.U16();
    if (r.Failed()) return Refuse(error, "short header", size);
    // The low byte comes first in the file, so 'S' is the low half and the value is 0x5053.
    if (magic != ('S' | 'P' << 8)) return Refuse(error, "Illegal File Format", 0);
    if (out.version > SprFile::kMaxVersion) return Refuse(error, "Unsupported Version. Content may be corrupted", 2);
    out.paletteImageCount = paletteCount;
    const std::uint16_t rgbaCount = out.version >= 0x200 ? r.U16() : 0;
    if (r.Failed()) return Refuse(error, "short header", size);
    if (out.version >= 0x101) {
        // Also keeps the subtractions of the palette size below from wrapping around.
        if (size < r.Pos() + sizeof out.palette) return Refuse(error, "no room for the palette", size);
        std::copy(data + size - sizeof out.palette, data + size, out.palette);
        out.hasPalette = true;
        // The images end where the palette starts: a cut file fails instead
        // of lending image bytes to the palette.
        const std::size_t at = r.Pos();
        r = ByteReader(data, size - sizeof out.palette);
        // The new reader starts at byte 0, so it has to be moved back behind the header.
        r.Seek(at);
    }

    const bool reduce = halveWidth || halveHeight;
    out.paletteImages.resize(paletteCount);
    for (SprPaletteImage& image : out.paletteImages) {
        const std::size_t at = r.Pos();
        const unsigned w = r.U16(), h = r.U16();
        const std::size_t count = static_cast<std::size_t>(w) * h;
        // From 0x201 on the byte length comes from the file; before that there is one byte per
        // pixel. The check below covers the sizes, the length and the pixels together.
        ByteReader pixels = out.version >= 0x201 ? r.Sub(r.U16()) : r.Sub(count);
        if (r.Failed()) return Refuse(error, "palette image past the end", at);
        // A larger side would turn negative in the 16-bit fields: 40000 would be stored as -25536.
        if (w > kMaxSide || h > kMaxSide) return Refuse(error, "palette image too large", at);
        // Checked before anything is decoded: a few bytes must not stand for
        // a gigabyte of pixels.
        if (out.version >= 0x201 && count > SprEncodedCapacity(pixels.Size()))
            return Refuse(error, "palette image larger than its encoded bytes", at);
        image.width = static_cast<std::int16_t>(w);
        image.height = static_cast<std::int16_t>(h);
        const std::uint8_t* bytes = pixels.Data();
        if (!reduce) {
            // Encoded bytes are kept as stored and raw ones are encoded here, so image.encoded has
            // the same form for every version.
            image.encoded = out.version >= 0x201 ? std::vector<std::uint8_t>(bytes, bytes + pixels.Size())
                                                 : EncodeSprIndices(bytes, count);
            continue;
        }
        std::vector<std::uint8_t> decoded;
        if (out.version >= 0x201) decoded = DecodeSprIndices(bytes, pixels.Size(), count);
        // Points into decoded or into the file's own bytes, so decoded has to stay alive until the
        // halving is done.
        const std::uint8_t* indices = out.version >= 0x201 ? decoded.data() : bytes;
        const std::vector<std::uint8_t> halved = HalveSprIndices(indices, w, h, halveWidth, halveHeight);
        image.encoded = EncodeSprIndices(halved.data(), halved.size());
        if (halveWidth) {
            // Must round as HalveSprIndices does, or the width would no longer match the encoded
            // pixels.
            image.width = static_cast<std::int16_t>(w / 2);
            image.widthHalved = 1;
        }
        if (halveHeight) {
            image.height = static_cast<std::int16_t>(h / 2);
            image.heightHalved = 1;
        }
    }

    out.rgbaImages.resize(rgbaCount);
    for (SprRgbaImage& image : out.rgbaImages) {
        const std::size_t at = r.Pos();
        const unsigned w = r.U16(), h = r.U16();
        ByteReader pixels = r.Sub(static_cast<std::size_t>(w) * h * 4);
        if (r.Failed()) return Refuse(error, "RGBA image past the end", at);
        if (w > kMaxSide || h > kMaxSide) return Refuse(error, "RGBA image too large", at);
        image.width = static_cast<int>(w);
        image.height = static_cast<int>(h);
        image.pixels.resize(static_cast<std::size_t>(w) * h);
        const std::uint8_t* p = pixels.Data();
        for (unsigned row = 0; row < h; ++row) {
            // The file's first row is the bottom one: of 3 rows, row 0 goes to row 2.
            std::uint32_t* dst = image.pixels.data() + static_cast<std::size_t>(h - 1 - row) * w;
            // Packs each pixel as alpha, red, green, blue from the top byte down: the bytes FF 10
            // 20 30 become 0xFF302010. The casts come before the shifts because an alpha of 0x80
            // or more would not fit a signed int.
            for (unsigned col = 0; col < w; ++col, p += 4)
                dst[col] = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[3]) << 16 |
                           static_cast<std::uint32_t>(p[2]) << 8 | p[1];
        }
    }
    return true;
}

}  // namespace

bool ReadSpr(const std::uint8_t* data, std::size_t size, bool halveWidth, bool halveHeight, SprFile& out,
             std::string& error) {
    // Emptied first so that nothing from an earlier read survives. The error text is written only
    // on a refusal.
    out = SprFile{};
    if (ReadSprInto(data, size, halveWidth, halveHeight, out, error)) return true;
    out = SprFile{};  // nothing of a refused file is kept
    return false;
}
