/*
 * Compresses the picture with zlib into a worst-case buffer and trims it to the size used; a zlib
 * failure gives an empty result.
 */
#include "tools/writers/EmblemWriter.h"

#include <zlib.h>

std::vector<std::uint8_t> WriteEmblem(const std::vector<std::uint8_t>& picture) {
    uLongf n = compressBound(static_cast<uLong>(picture.size()));
    std::vector<std::uint8_t> out(n);
    if (compress(out.data(), &n, picture.data(), static_cast<uLong>(picture.size())) != Z_OK) return {};
    out.resize(n);
    return out;
}
