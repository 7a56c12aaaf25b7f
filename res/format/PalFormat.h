// PAL palettes: 256 entries of red, green, blue and one unused byte.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr std::size_t kPalFileSize = 1024;

// Copies the first 1,024 bytes into out; false (out untouched) when the file
// holds fewer.
bool ReadPal(const std::uint8_t* data, std::size_t size, std::uint8_t (&out)[kPalFileSize]);
