/*
 * Encrypts and decrypts 64-bit blocks in rounds that change one 16-bit word under control of the
 * other three. MacGuffinSetKey has MacGuffinBuildTable fold the eight S-boxes into g_table, then
 * fills the schedule by running MacGuffinEncrypt on the key halves. A round in either direction
 * passes three keyed words to F, which reads g_table four times. The table does not depend on the
 * key, but must be built before a block is processed.
 */
#include "net/cipher/MacGuffin.h"

#include <cstring>

namespace {

// The eight DES S-boxes, row by row (row = outer input bits, column = inner).
const std::uint8_t kDes[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11},
};

// Input bits of each S-box: two from each of the three control words.
const int kInputBits[8][6] = {{2, 5, 6, 9, 11, 13}, {1, 4, 7, 10, 8, 14}, {3, 6, 8, 13, 0, 15},
                              {12, 14, 1, 2, 4, 10}, {0, 10, 3, 14, 6, 12}, {7, 8, 12, 15, 1, 5},
                              {9, 15, 5, 11, 2, 7},  {11, 13, 0, 4, 3, 9}};
// Which bits of each control word feed S-box pairs (1, 2), (3, 4), (5, 7) and
// (6, 8), and where those pairs put their outputs.
const std::uint16_t kLookupMasks[4][3] = {
    {0x0036, 0x06c0, 0x6900}, {0x5048, 0x2106, 0x8411}, {0x8601, 0x4828, 0x10c4}, {0x2980, 0x9011, 0x022a}};
// The four masks do not overlap and together cover all 16 bits, so F can join its partial results
// with XOR. Boxes 5 and 7 share a lookup, not 5 and 6, because 5 and 6 both read index bit 12.
const std::uint16_t kOutputMasks[4] = {0x000f, 0x00f0, 0x3300, 0xcc00};
// Output bit pairs: S-box 1 in bits 0-1, 2 in 2-3, 3 in 4-5, 4 in 6-7, 5 in
// 8-9, 6 in 10-11, 7 in 12-13, 8 in 14-15.
const int kOutputShift[8] = {0, 2, 4, 6, 8, 10, 12, 14};

// Holds zeros until MacGuffinBuildTable runs. F would then return 0 and the 32 rounds would only
// rotate the words, giving the block back unchanged.
std::uint16_t g_table[65536];

// DES addressing of the 6-bit index: bits 5 and 0 pick the row, bits 4..1
// the column. Of the 4-bit entry only the two outer bits are kept: bit 3
// becomes output bit 1, bit 0 output bit 0.
unsigned Box(int box, unsigned in) {
    // For in = 37 (100101) the row is 3 and the column 2; box 0 holds 8 (1000) there, so the
    // result is 2.
    const unsigned row = (in >> 4 & 2) | (in & 1), column = in >> 1 & 15;
    const unsigned v = kDes[box][row * 16 + column];
    return (v >> 2 & 2) | (v & 1);
}

std::uint16_t F(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    std::uint16_t out = 0;
    for (int g = 0; g < 4; ++g) {
        // The three masks of a row share no bit, so the OR keeps the words apart. Index bits
        // outside them are 0 and affect only boxes whose output the mask below drops.
        const unsigned at = (a & kLookupMasks[g][0]) | (b & kLookupMasks[g][1]) | (c & kLookupMasks[g][2]);
        out ^= g_table[at] & kOutputMasks[g];
    }
    return out;
}

void Load(const std::uint8_t* in, std::uint16_t r[4]) {
    for (int i = 0; i < 4; ++i) r[i] = static_cast<std::uint16_t>(in[2 * i] | in[2 * i + 1] << 8);
}

void Store(const std::uint16_t r[4], std::uint8_t* out) {
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = static_cast<std::uint8_t>(r[i]);
        out[2 * i + 1] = static_cast<std::uint8_t>(r[i] >> 8);
    }
}

}  // namespace

void MacGuffinBuildTable() {
    for (unsigned i = 0; i < 65536; ++i) {
        std::uint16_t v = 0;
        for (int box = 0; box < 8; ++box) {
            unsigned in = 0;
            for (int bit = 0; bit < 6; ++bit) in |= (i >> kInputBits[box][bit] & 1) << bit;
            // For i = 0 the boxes read their first entries (14, 15, 10, 7, 2, 12, 4, 13), which
            // gives the pairs 2, 3, 2, 1, 0, 2, 0, 3 and the table word 0xc86e.
            v = static_cast<std::uint16_t>(v | Box(box, in) << kOutputShift[box]);
        }
        g_table[i] = v;
    }
}

void MacGuffinSetKey(const std::uint8_t key[16], MacGuffinKey* schedule) {
    MacGuffinBuildTable();
    // The schedule is in use while it is being filled: the first MacGuffinEncrypt below runs on
    // these zeros.
    std::memset(schedule, 0, sizeof *schedule);
    std::uint8_t halves[2][8] = {};
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 8 && key[8 * h + i] != 0; ++i) halves[h][i] = key[8 * h + i];
    for (int h = 0; h < 2; ++h) {
        for (int round = 0; round < kMacGuffinRounds; ++round) {
            // Encrypts the half in place, so each result feeds the next run, and each run sees the
            // words changed so far. The second half starts from the schedule the first one left
            // and XORs over it, so the order of halves and rounds affects the result.
            MacGuffinEncrypt(halves[h], schedule);
            std::uint16_t r[4];
            Load(halves[h], r);
            for (int w = 0; w < 3; ++w) schedule->words[3 * round + w] ^= r[w];
        }
    }
}

void MacGuffinEncrypt(std::uint8_t block[8], const MacGuffinKey* schedule) {
    std::uint16_t r[4];
    Load(block, r);
    const std::uint16_t* k = schedule->words;
    for (int round = 0; round < kMacGuffinRounds; ++round, k += 3) {
        const std::uint16_t f = F(r[1] ^ k[0], r[2] ^ k[1], r[3] ^ k[2]);
        // The rotation below makes the next word the target. As 32 is a multiple of 4, the words
        // end in the positions they started from.
        const std::uint16_t t = r[0] ^ f;
        r[0] = r[1];
        r[1] = r[2];
        r[2] = r[3];
        r[3] = t;
    }
    Store(r, block);
}

void MacGuffinDecrypt(std::uint8_t block[8], const MacGuffinKey* schedule) {
    std::uint16_t r[4];
    Load(block, r);
    for (int round = kMacGuffinRounds - 1; round >= 0; --round) {
        const std::uint16_t* k = schedule->words + 3 * round;
        // Shifting the words back first restores the three control words the encryption round saw,
        // so F returns the same value and the XOR cancels it.
        const std::uint16_t t = r[3];
        r[3] = r[2];
        r[2] = r[1];
        r[1] = r[0];
        r[0] = t ^ F(r[1] ^ k[0], r[2] ^ k[1], r[3] ^ k[2]);
    }
    Store(r, block);
}
