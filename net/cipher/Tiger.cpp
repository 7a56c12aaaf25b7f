/*
 * Hashes a message 64 bytes at a time into three 64-bit words. TigerHash sets the start values,
 * feeds whole blocks to TigerCompress and then the padded tail. TigerCompress runs three passes
 * over the eight message words, rewriting those words with KeySchedule between passes, and
 * combines the outcome with the previous state.
 */
#include "net/cipher/Tiger.h"

#include "net/cipher/OwnTables.h"

#include <cstring>

namespace {

constexpr auto kBoxes = own_tables::Words64<4>(0x7469676572ull);

std::uint64_t Le64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

unsigned Byte(std::uint64_t v, int i) { return static_cast<unsigned>(v >> (8 * i)) & 0xff; }

void Round(std::uint64_t& a, std::uint64_t& b, std::uint64_t& c, std::uint64_t x, std::uint64_t mul) {
    c ^= x;
    // Even bytes of c select the entries for a, odd bytes those for b with the box order reversed;
    // c must take in x first because it supplies all the indexes.
    a -= kBoxes[0][Byte(c, 0)] ^ kBoxes[1][Byte(c, 2)] ^ kBoxes[2][Byte(c, 4)] ^ kBoxes[3][Byte(c, 6)];
    b += kBoxes[3][Byte(c, 1)] ^ kBoxes[2][Byte(c, 3)] ^ kBoxes[1][Byte(c, 5)] ^ kBoxes[0][Byte(c, 7)];
    b *= mul;
}

void Pass(std::uint64_t& a, std::uint64_t& b, std::uint64_t& c, const std::uint64_t* x, std::uint64_t mul) {
    Round(a, b, c, x[0], mul);
    Round(b, c, a, x[1], mul);
    Round(c, a, b, x[2], mul);
    Round(a, b, c, x[3], mul);
    Round(b, c, a, x[4], mul);
    Round(c, a, b, x[5], mul);
    Round(a, b, c, x[6], mul);
    Round(b, c, a, x[7], mul);
}

void KeySchedule(std::uint64_t* x) {
    // Works in place, so the later lines use words that earlier ones have already changed;
    // reordering them changes the hash.
    x[0] -= x[7] ^ 0xa5a5a5a5a5a5a5a5ull;
    x[1] ^= x[0];
    x[2] += x[1];
    x[3] -= x[2] ^ (~x[1] << 19);
    x[4] ^= x[3];
    x[5] += x[4];
    x[6] -= x[5] ^ (~x[4] >> 23);
    x[7] ^= x[6];
    x[0] += x[7];
    x[1] -= x[0] ^ (~x[7] << 19);
    x[2] ^= x[1];
    x[3] += x[2];
    x[4] -= x[3] ^ (~x[2] >> 23);
    x[5] ^= x[4];
    x[6] += x[5];
    x[7] -= x[6] ^ 0x0123456789abcdefull;
}

}  // namespace

std::uint64_t TigerTable(int box, unsigned index) { return kBoxes[static_cast<std::size_t>(box) & 3][index & 0xff]; }

void TigerCompress(const std::uint8_t block[64], std::uint64_t state[3]) {
    std::uint64_t x[8];
    for (int i = 0; i < 8; ++i) x[i] = Le64(block + 8 * i);
    std::uint64_t a = state[0], b = state[1], c = state[2];
    Pass(a, b, c, x, 5);
    KeySchedule(x);
    Pass(c, a, b, x, 7);
    KeySchedule(x);
    Pass(b, c, a, x, 9);
    state[0] = a ^ state[0];
    state[1] = b - state[1];
    state[2] = c + state[2];
}

void TigerHash(const std::uint8_t* data, std::uint32_t length, std::uint64_t result[3]) {
    result[0] = 0x0123456789abcdefull;
    result[1] = 0xfedcba9876543210ull;
    result[2] = 0xf096a5b4c3b2e187ull;
    std::uint32_t at = 0;
    // Subtracting keeps the test from wrapping near the 32-bit limit, as at + 64 could.
    for (; length - at >= 64; at += 64) TigerCompress(data + at, result);
    std::uint8_t tail[64] = {};
    const std::uint32_t rest = length - at;
    if (rest) std::memcpy(tail, data + at, rest);
    tail[rest] = 0x01;
    // The marker takes one byte and the length the last eight: 55 remaining bytes fit in one
    // block, 56 do not and need another one.
    if (rest >= 56) {
        TigerCompress(tail, result);
        std::memset(tail, 0, sizeof tail);
    }
    // The full 64-bit bit count, so messages of 512 MB and more hash by the
    // same rule.
    const std::uint64_t bits = static_cast<std::uint64_t>(length) << 3;
    for (int i = 0; i < 8; ++i) tail[56 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    TigerCompress(tail, result);
}
