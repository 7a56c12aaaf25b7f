// Whole JPEG streams through the decoding layer: a stream either decodes to
// exactly width x height x 3 bytes within the pixel limit or fails leaving
// nothing behind; libjpeg's errors must never end the process.
#include "platform/jpeg/JpegLayer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kMaxPixels = 1u << 20;  // keeps each run small
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;
    if (!JpegDecodeBgr(data, size, kMaxPixels, width, height, bgr)) {
        if (!bgr.empty()) std::abort();
        return 0;
    }
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (width <= 0 || height <= 0 || pixels > kMaxPixels || bgr.size() != pixels * 3) std::abort();
    return 0;
}
