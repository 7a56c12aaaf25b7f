// SPR sprite sheets as records: palette images kept run-length encoded, RGBA
// images as 0xAARRGGBB pixels, and the sheet's 256-entry palette. Platform-free:
// the resource (engine/device/SprRes.h) makes textures from these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Run-length encoding of palette indices: a non-zero byte is one pixel; 0 and
// a count c are c pixels of index 0 (a count of 0 is one). Runs cross rows.
std::vector<std::uint8_t> EncodeSprIndices(const std::uint8_t* indices, std::size_t count);
// Exactly count indices; a stream that ends early leaves the rest 0, bytes
// beyond count are ignored.
std::vector<std::uint8_t> DecodeSprIndices(const std::uint8_t* encoded, std::size_t length, std::size_t count);
// The indices of the rectangle of columns x0..x1-1 and rows y0..y1-1 of an
// image `width` pixels wide, row after row; the stream is walked only up to
// the rectangle's last pixel, and pixels it does not reach stay 0. An empty
// or negative rectangle gives nothing.
std::vector<std::uint8_t> DecodeSprRect(const std::uint8_t* encoded, std::size_t length, int width, int x0, int y0,
                                        int x1, int y1);
// The most pixels n encoded bytes can hold: 255 for each pair, 1 for an odd byte.
std::size_t SprEncodedCapacity(std::size_t length);
// Every (1 + halveX)-th column of every (1 + halveY)-th row; the result is
// (w / 2 or w) x (h / 2 or h).
std::vector<std::uint8_t> HalveSprIndices(const std::uint8_t* indices, int width, int height, bool halveX,
                                          bool halveY);

struct SprPaletteImage {
    std::int16_t width = 0;  // as kept, after any halving
    std::int16_t height = 0;
    std::uint16_t widthHalved = 0;
    std::uint16_t heightHalved = 0;
    std::vector<std::uint8_t> encoded;
};

struct SprRgbaImage {
    int width = 0;  // as stored in the file
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

struct SprFile {
    static constexpr std::uint16_t kMaxVersion = 0x201;
    std::uint16_t version = 0;
    int paletteImageCount = 0;
    bool hasPalette = false;
    std::uint8_t palette[1024] = {};  // red, green, blue, unused
    std::vector<SprPaletteImage> paletteImages;
    std::vector<SprRgbaImage> rgbaImages;
};

// Reads a whole SPR file, halving palette images as the flags say (RGBA
// images are kept at full size). False, with the reason and byte offset in
// error, for a bad magic, a version above 0x201, a file that ends before
// the images its header counts, or an encoded image whose bytes cannot hold
// its width x height pixels.
bool ReadSpr(const std::uint8_t* data, std::size_t size, bool halveWidth, bool halveHeight, SprFile& out,
             std::string& error);
