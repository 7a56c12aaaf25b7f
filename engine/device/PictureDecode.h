// BMP and TGA decoders and the JPEG header check, over bytes in memory.
// Pictures become 0xAARRGGBB pixels, top row first. Sizes are checked against
// the data before anything is allocated. Standard library only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

enum class PictureResult {
    Ok,
    BadSignature,  // not "BM"; TGA with a colour map or of another type
    BadBitCount,   // BMP of other than 8 or 24 bits
    BadSize,       // zero, negative or over the limits
    Truncated,     // the header's sizes need more bytes than there are
};

// Largest side and pixel count a picture may have.
constexpr int kMaxPictureSide = 8192;
constexpr std::uint64_t kMaxPicturePixels = 4096ull * 4096ull;

// The decoders write into out's pixel buffer and keep its capacity, so one
// DecodedPicture decoding picture after picture allocates only for a picture
// larger than all before it. Pointers into out.pixels are therefore invalid
// after the next decode into out. On failure out is empty (size 0, no pixels).
PictureResult DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture& out);
PictureResult DecodeTga(const std::uint8_t* data, std::size_t size, DecodedPicture& out);
// The frame size of a baseline or progressive JPEG stream, from its markers.
PictureResult ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height);
// Whether a size is within the limits.
bool PictureSizeAllowed(std::int64_t width, std::int64_t height);
