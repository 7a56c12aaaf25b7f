// Screen capture: the pixels of a locked surface, with a logo over the lower
// right corner, as blue-green-red rows, and the 24-bit BMP file of such rows.
// Platform-free; CRenderer::SaveScreenShotBmp and SaveScreenShotJpg use it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/device/3dDevice.h"  // ScreenFormat

struct CaptureSource {
    const void* bits = nullptr;
    long pitch = 0;
    int bitCount = 32;  // 16 or 32
    int width = 0, height = 0;
    ScreenFormat format;  // the channel masks of 16-bit pixels
};

struct CaptureLogo {
    const std::uint32_t* pixels = nullptr;  // 0xAARRGGBB, top row first
    int width = 0, height = 0;
};

// Rows top first, width x 3 bytes (blue, green, red), each padded with zero
// bytes to a multiple of 4 when padRows. A logo pixel that is not the key
// colour (magenta, as the surface would store it) replaces the screen pixel.
std::vector<std::uint8_t> CaptureBgr(const CaptureSource& source, const CaptureLogo& logo, bool padRows);

// The whole file: the two headers, then the padded rows bottom first.
std::vector<std::uint8_t> BmpFileFromBgr(const std::vector<std::uint8_t>& paddedRows, int width, int height);

// Bytes of one padded row of 24-bit pixels.
inline std::size_t BmpRowSize(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }
