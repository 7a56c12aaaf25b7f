#include "engine/device/PictureDecode.h"

#include "res/core/ByteReader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMaxPicturePixels;
}

namespace {

std::uint32_t Opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// A row of blue-green-red triples as opaque pixels: four at a time from three words, then one by one.
// With SSE2, four at a time from one 16-byte load while its last four bytes still lie in the row.
void BgrRow(const std::uint8_t* src, std::uint32_t* dst, std::int32_t width) {
    std::int32_t x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u)), colour = _mm_set1_epi32(0xFFFFFF);
    for (; x + 6 <= width; x += 4, src += 12) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        // Lane k takes bytes 3k to 3k + 3: pixel k and a byte of the next, which the mask drops.
        const __m128i first = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
        const __m128i second = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
        const __m128i pixels = _mm_unpacklo_epi64(first, second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_and_si128(pixels, colour), opaque));
    }
#endif
    for (; x + 4 <= width; x += 4, src += 12) {
        const std::uint32_t a = LoadLe32(src), b = LoadLe32(src + 4), c = LoadLe32(src + 8);
        dst[x] = 0xFF000000u | (a & 0xFFFFFFu);
        dst[x + 1] = 0xFF000000u | a >> 24 | (b & 0xFFFFu) << 8;
        dst[x + 2] = 0xFF000000u | b >> 16 | (c & 0xFFu) << 16;
        dst[x + 3] = 0xFF000000u | c >> 8;
    }
    for (; x < width; ++x, src += 3) dst[x] = Opaque(src[2], src[1], src[0]);
}

// Sizes the output for a picture. Elements the buffer already holds are not
// cleared: the decoders write every pixel before they report success.
void Size(DecodedPicture& out, int width, int height) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height);
}

// Empties the output but keeps its buffer for the next picture.
PictureResult Refuse(DecodedPicture& out, PictureResult result) {
    out.width = out.height = 0;
    out.pixels.clear();
    return result;
}

// [0..1] "BM"  [10..13] offset of the rows  [18..21] width  [22..25] height
// (positive: bottom row first)  [28..29] bit count  [46..49] colours used
// [54..] palette of 8-bit pictures, 4 bytes each (blue, green, red, reserved).
// Rows are padded to 4 bytes.
PictureResult DecodeBmpInto(const std::uint8_t* data, std::size_t size, DecodedPicture& out) {
    ByteReader r(data, size);
    if (r.U8() != 'B' || r.U8() != 'M') return PictureResult::BadSignature;
    r.Seek(10);
    const std::uint32_t rowOffset = r.U32();
    r.Seek(18);
    const std::int32_t width = r.I32();
    const std::int32_t height = r.I32();
    r.Skip(2);
    const std::uint16_t bits = r.U16();
    r.Seek(46);
    std::uint32_t colours = r.U32();
    if (r.Failed()) return PictureResult::Truncated;
    if (bits != 8 && bits != 24) return PictureResult::BadBitCount;
    if (!PictureSizeAllowed(width, height)) return PictureResult::BadSize;
    const std::uint64_t stride = bits == 8 ? (static_cast<std::uint64_t>(width) + 3) & ~3ull
                                           : (static_cast<std::uint64_t>(width) * 3 + 3) & ~3ull;
    // The last row need not carry its padding.
    const std::uint64_t lastRow = static_cast<std::uint64_t>(width) * (bits / 8);
    if (static_cast<std::uint64_t>(rowOffset) + stride * (height - 1) + lastRow > size) return PictureResult::Truncated;
    std::uint32_t palette[256] = {};
    if (bits == 8) {
        if (colours == 0) colours = 256;
        if (colours > 256) return PictureResult::BadSize;
        if (54 + 4ull * colours > size) return PictureResult::Truncated;
        for (std::uint32_t i = 0; i < colours; ++i) {
            const std::uint8_t* e = data + 54 + 4 * i;
            palette[i] = Opaque(e[2], e[1], e[0]);
        }
        // Indices past the palette are black.
        for (std::uint32_t i = colours; i < 256; ++i) palette[i] = Opaque(0, 0, 0);
    }
    Size(out, width, height);
    for (std::int32_t row = 0; row < height; ++row) {
        const std::uint8_t* src = data + rowOffset + stride * row;
        std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
        if (bits == 8) {
            for (std::int32_t x = 0; x < width; ++x) dst[x] = palette[src[x]];
        } else {
            BgrRow(src, dst, width);
        }
    }
    return PictureResult::Ok;
}

// [0] id length  [1] colour-map type (0)  [2] image type (2 raw, 10 run-length)
// [12..13] width  [14..15] height  [16] bits per pixel (32: BGRA, else BGR)
// [18..] id, then the rows from the bottom. A run-length row is a sequence of
// packets: header h, count (h & 0x7F) + 1, one pixel repeated when h >= 0x80,
// else count pixels. A packet that would pass the row's end is cut there.
PictureResult DecodeTgaInto(const std::uint8_t* data, std::size_t size, DecodedPicture& out) {
    ByteReader r(data, size);
    const std::uint8_t idLength = r.U8();
    const std::uint8_t mapType = r.U8();
    const std::uint8_t type = r.U8();
    r.Skip(9);
    const std::uint16_t width = r.U16();
    const std::uint16_t height = r.U16();
    const std::uint8_t depth = r.U8();
    r.Skip(1);
    r.Skip(idLength);
    if (r.Failed()) return PictureResult::Truncated;
    if (mapType != 0 || (type != 2 && type != 10)) return PictureResult::BadSignature;
    if (!PictureSizeAllowed(width, height)) return PictureResult::BadSize;
    const std::size_t bpp = depth == 32 ? 4 : 3;
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * height;
    // Raw rows need every pixel; run-length rows at least one packet per 128 pixels.
    const std::uint64_t least = type == 2 ? pixels * bpp : static_cast<std::uint64_t>(height) * ((width + 127) / 128) * (1 + bpp);
    if (least > r.Remaining()) return PictureResult::Truncated;
    Size(out, width, height);
    auto pixel = [&]() -> std::uint32_t {
        std::uint8_t p[4] = {0, 0, 0, 255};
        r.Bytes(p, bpp);
        return static_cast<std::uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    };
    for (int row = 0; row < height && !r.Failed(); ++row) {
        std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
        if (type == 2) {
            for (int x = 0; x < width; ++x) dst[x] = pixel();
            continue;
        }
        for (int x = 0; x < width && !r.Failed();) {
            const std::uint8_t h = r.U8();
            const int count = (h & 0x7F) + 1;
            if (h >= 0x80) {
                const std::uint32_t p = pixel();
                for (int i = 0; i < count && x < width; ++i) dst[x++] = p;
            } else {
                for (int i = 0; i < count; ++i) {
                    const std::uint32_t p = pixel();
                    if (x < width) dst[x++] = p;
                }
            }
        }
    }
    return r.Failed() ? PictureResult::Truncated : PictureResult::Ok;
}

}  // namespace

PictureResult DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture& out) {
    const PictureResult r = DecodeBmpInto(data, size, out);
    return r == PictureResult::Ok ? r : Refuse(out, r);
}

PictureResult DecodeTga(const std::uint8_t* data, std::size_t size, DecodedPicture& out) {
    const PictureResult r = DecodeTgaInto(data, size, out);
    return r == PictureResult::Ok ? r : Refuse(out, r);
}

// Markers: FF D8 first; each segment FF xx, a 2-byte big-endian length that
// counts itself. A start-of-frame (C0..CF but C4, C8, CC) carries precision,
// height and width.
PictureResult ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    width = height = 0;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return PictureResult::BadSignature;
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) return PictureResult::BadSignature;
        const std::uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end, or scan data before any frame
        const std::size_t length = static_cast<std::size_t>(data[pos + 2]) << 8 | data[pos + 3];
        if (length < 2 || pos + 2 + length > size) return PictureResult::Truncated;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8) return PictureResult::Truncated;
            height = data[pos + 5] << 8 | data[pos + 6];
            width = data[pos + 7] << 8 | data[pos + 8];
            return PictureSizeAllowed(width, height) ? PictureResult::Ok : PictureResult::BadSize;
        }
        pos += 2 + length;
    }
    return PictureResult::Truncated;
}
