// Writes BMP, TGA and JPEG pictures from 0xAARRGGBB pixels (top row first).
#pragma once
#include <cstdint>
#include <vector>

// 24-bit BMP, rows bottom first, each padded to 4 bytes.
std::vector<std::uint8_t> WriteBmp24(int width, int height, const std::vector<std::uint32_t>& pixels);
// 8-bit BMP over a palette (colours used = palette size, or 0 to store 0 with a 256-entry palette).
std::vector<std::uint8_t> WriteBmp8(int width, int height, const std::vector<std::uint8_t>& indices,
                                    const std::vector<std::uint32_t>& palette, bool storeColoursUsed = true);
// TGA of type 2 (raw) or 10 (run-length, packets never crossing a row), 24 or 32 bits.
std::vector<std::uint8_t> WriteTga(int width, int height, const std::vector<std::uint32_t>& pixels, int type,
                                   int bits);
// Baseline JPEG of the colour channels.
std::vector<std::uint8_t> WriteJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, int quality);
