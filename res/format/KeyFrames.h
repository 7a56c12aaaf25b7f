// Key-frame records of model node tracks and their file form: an i32 count,
// then that many records, little-endian.
#pragma once
#include <cstdint>
#include <vector>

#include "res/core/ByteReader.h"

struct PosKey {
    std::int32_t frame = 0;
    float x = 0, y = 0, z = 0;
};
struct RotKey {
    std::int32_t frame = 0;
    float qx = 0, qy = 0, qz = 0, qw = 1;
};
// The quaternion gives the orientation of the scale axes (kept, not used).
struct ScaleKey {
    std::int32_t frame = 0;
    float sx = 1, sy = 1, sz = 1;
    float qx = 0, qy = 0, qz = 0, qw = 1;
};

constexpr std::size_t kPosKeySize = 16;
constexpr std::size_t kRotKeySize = 20;
constexpr std::size_t kScaleKeySize = 32;

// Append count records after the keys already held. A negative count, or one
// whose records run past the reader's end, appends nothing and fails the reader.
bool ReadPosKeys(ByteReader& r, std::vector<PosKey>& keys);
bool ReadRotKeys(ByteReader& r, std::vector<RotKey>& keys);
bool ReadScaleKeys(ByteReader& r, std::vector<ScaleKey>& keys);
