/*
 * Reads counted lists of position, rotation and scale keys from a shared reader into the caller's
 * vectors. The three public functions differ only in record size and in the lambda that reads one
 * record; ReadKeys does the rest, after ReadCount has made sure the records fit.
 */
#include "res/format/KeyFrames.h"

namespace {

// The count, checked against what is left before anything is reserved.
bool ReadCount(ByteReader& r, std::size_t recordSize, std::size_t& count) {
    const std::int32_t n = r.I32();
    // Three position keys need 48 bytes, so a count of 3 with 47 left is refused.
    if (r.Failed() || n < 0 || static_cast<std::uint64_t>(n) * recordSize > r.Remaining()) {
        r.Skip(r.Remaining() + 1);  // sticky failure
        return false;
    }
    count = static_cast<std::size_t>(n);
    return true;
}

// Reads count records with read(r) appended after the keys held.
template <class Key, class ReadOne>
bool ReadKeys(ByteReader& r, std::vector<Key>& keys, std::size_t recordSize, ReadOne readOne) {
    std::size_t n = 0;
    if (!ReadCount(r, recordSize, n)) return false;
    keys.reserve(keys.size() + n);
    for (std::size_t i = 0; i < n; ++i) keys.push_back(readOne(r));
    return !r.Failed();
}

}  // namespace

bool ReadPosKeys(ByteReader& r, std::vector<PosKey>& keys) {
    return ReadKeys(r, keys, kPosKeySize, [](ByteReader& b) {
        PosKey k;
        k.frame = b.I32();
        k.x = b.F32();
        k.y = b.F32();
        k.z = b.F32();
        return k;
    });
}

bool ReadRotKeys(ByteReader& r, std::vector<RotKey>& keys) {
    return ReadKeys(r, keys, kRotKeySize, [](ByteReader& b) {
        RotKey k;
        k.frame = b.I32();
        k.qx = b.F32();
        k.qy = b.F32();
        k.qz = b.F32();
        k.qw = b.F32();
        return k;
    });
}

bool ReadScaleKeys(ByteReader& r, std::vector<ScaleKey>& keys) {
    // The lambda has to consume exactly kScaleKeySize bytes, here 4 + 7 x 4 = 32, because the
    // length check relies on that size.
    return ReadKeys(r, keys, kScaleKeySize, [](ByteReader& b) {
        ScaleKey k;
        k.frame = b.I32();
        k.sx = b.F32();
        k.sy = b.F32();
        k.sz = b.F32();
        k.qx = b.F32();
        k.qy = b.F32();
        k.qz = b.F32();
        k.qw = b.F32();
        return k;
    });
}
