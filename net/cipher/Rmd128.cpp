/*
 * Computes a 128-bit hash by running each 16-word block through two parallel lines of 64 steps and
 * adding both into the chaining words. Call Rmd128Init, then Rmd128Compress for each whole block,
 * then Rmd128Finish once with the rest and the total length. Since kInit differs from the standard
 * start values, digests do not match those of standard RIPEMD-128.
 */
#include "net/cipher/Rmd128.h"

#include "net/cipher/CipherBytes.h"

#include <cstring>

namespace {

// Near the published start values, on purpose not equal to them.
const std::uint32_t kInit[4] = {0x67452b01, 0xefcd9b89, 0x98badefe, 0x10325676};

// Each run of 16 entries is a permutation of 0..15, so a group reads every message word once; the
// same holds for kRightWord.
const std::uint8_t kLeftWord[64] = {
    0, 1, 2,  3,  4,  5,  6,  7, 8,  9, 10, 11, 12, 13, 14, 15, 7, 4,  13, 1,  10, 6, 15, 3, 12, 0, 9, 5, 2, 14, 11, 8,
    3, 10, 14, 4, 9, 15, 8, 1, 2, 7, 0, 6, 13, 11, 5, 12, 1, 9, 11, 10, 0, 8, 12, 4, 13, 3, 7, 15, 14, 5, 6, 2};
const std::uint8_t kRightWord[64] = {
    5,  14, 7, 0, 9, 2, 11, 4, 13, 6, 15, 8, 1, 10, 3, 12, 6, 11, 3, 7, 0, 13, 5, 10, 14, 15, 8, 12, 4, 9, 1, 2,
    15, 5,  1, 3, 7, 14, 6, 9, 11, 8, 12, 2, 10, 0, 4, 13, 8, 6, 4, 1, 3, 11, 15, 0, 5, 12, 2, 13, 9, 7, 10, 14};
const std::uint8_t kLeftShift[64] = {
    11, 14, 15, 12, 5, 8, 7, 9, 11, 13, 14, 15, 6, 7, 9, 8, 7, 6, 8, 13, 11, 9, 7, 15, 7, 12, 15, 9, 11, 7, 13, 12,
    11, 13, 6, 7, 14, 9, 13, 15, 14, 8, 13, 6, 5, 12, 7, 5, 11, 12, 14, 15, 14, 15, 9, 8, 9, 14, 5, 6, 8, 6, 5, 12};
const std::uint8_t kRightShift[64] = {
    8, 9, 9, 11, 13, 15, 15, 5, 7, 7, 8, 11, 14, 14, 12, 6, 9, 13, 15, 7, 12, 8, 9, 11, 7, 7, 12, 7, 6, 15, 13, 11,
    9, 7, 15, 11, 8, 6, 6, 14, 12, 13, 5, 14, 13, 13, 7, 5, 15, 5, 8, 11, 14, 14, 6, 14, 6, 9, 12, 9, 12, 5, 15, 8};
const std::uint32_t kLeftK[4] = {0x00000000, 0x5a827999, 0x6ed9eba1, 0x8f1bbcdc};
const std::uint32_t kRightK[4] = {0x50a28be6, 0x5c4dd124, 0x6d703ef3, 0x00000000};

std::uint32_t F(int group, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    switch (group) {
    case 0: return x ^ y ^ z;
    case 1: return (x & y) | (~x & z);
    case 2: return (x | ~y) ^ z;
    default: return (x & z) | (y & ~z);
    }
}

}  // namespace

std::uint32_t* Rmd128Init(std::uint32_t state[4]) {
    std::memcpy(state, kInit, sizeof kInit);
    return state;
}

std::uint32_t* Rmd128Compress(std::uint32_t state[4], const std::uint32_t block[16]) {
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t a2 = a, b2 = b, c2 = c, d2 = d;
    for (int j = 0; j < 64; ++j) {
        const int group = j / 16;
        std::uint32_t t = Rol32(a + F(group, b, c, d) + block[kLeftWord[j]] + kLeftK[group], kLeftShift[j]);
        a = d; d = c; c = b; b = t;
        // The second line takes the functions in reverse: group 0 uses function 3, group 3 uses
        // function 0.
        t = Rol32(a2 + F(3 - group, b2, c2, d2) + block[kRightWord[j]] + kRightK[group], kRightShift[j]);
        a2 = d2; d2 = c2; c2 = b2; b2 = t;
    }
    // t holds back the new state[0] because the last sum still needs the old one.
    const std::uint32_t t = state[1] + c + d2;
    state[1] = state[2] + d + a2;
    state[2] = state[3] + a + b2;
    state[3] = state[0] + b + c2;
    state[0] = t;
    return state;
}

std::uint32_t* Rmd128Finish(std::uint32_t state[4], const std::uint8_t* last, std::uint32_t lengthLow,
                            std::uint32_t lengthHigh) {
    std::uint32_t x[16] = {};
    const std::uint32_t tail = lengthLow & 63;
    for (std::uint32_t i = 0; i < tail; ++i) x[i >> 2] ^= static_cast<std::uint32_t>(last[i]) << (8 * (i & 3));
    // The marker byte 0x80 follows the message: with 3 bytes left it sets bit 31 of x[0].
    x[(lengthLow >> 2) & 15] ^= 1u << (8 * (lengthLow & 3) + 7);
    // Words 14 and 15 are for the length. With 55 bytes the marker still fits in word 13; with 56
    // it falls in word 14, so the length goes into a second block.
    if (tail > 55) {
        Rmd128Compress(state, x);
        std::memset(x, 0, sizeof x);
    }
    x[14] = lengthLow << 3;
    // Takes in the bits shifted out of x[14]: 0x20000000 bytes give x[14] = 0 and x[15] = 1.
    x[15] = (lengthLow >> 29) | (lengthHigh << 3);
    return Rmd128Compress(state, x);
}
