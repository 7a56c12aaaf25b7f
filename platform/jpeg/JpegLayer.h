// JPEG decoding and encoding over memory, backed by libjpeg. No global state;
// safe to call from any thread. Failures return false and leave no output.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a whole stream into blue-green-red rows, top row first, width x 3
// bytes each. Streams of more than maxPixels pixels are refused before decoding.
bool JpegDecodeBgr(const std::uint8_t* data, std::size_t size, std::uint64_t maxPixels, int& width, int& height,
                   std::vector<std::uint8_t>& bgr);

// Encodes blue-green-red rows (top first, width x 3 bytes each) at a quality of 1..100.
bool JpegEncodeBgr(const std::uint8_t* bgr, int width, int height, int quality, std::vector<std::uint8_t>& out);
