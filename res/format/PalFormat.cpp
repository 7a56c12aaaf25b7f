/*
 * Copies one fixed-size palette out of a byte buffer, refusing null or short input.
 */
#include "res/format/PalFormat.h"

#include <cstring>

bool ReadPal(const std::uint8_t* data, std::size_t size, std::uint8_t (&out)[kPalFileSize]) {
    if (!data || size < kPalFileSize) return false;
    std::memcpy(out, data, kPalFileSize);
    return true;
}
