/*
 * Deciphers archive entries in place in whole 8-byte blocks, leaving a shorter tail as it is. Both
 * entry modes run chosen blocks through one table-driven DES round; the mixed mode also shuffles
 * some of the blocks between, spaced by the cycle that CycleOf derives from the packed size. The
 * lookup tables are built on first use and only read afterwards.
 */
#include "res/file/EntryCipher.h"

#include "res/file/ArchiveFormat.h"

namespace {

using namespace ArchiveFormat;

// Byte-indexed tables for the two 64-bit permutations and the S-boxes merged
// with P, built once from the standard tables.
struct Tables {
    std::uint64_t ip[8][256];
    std::uint64_t fp[8][256];
    std::uint32_t sp[8][64];

    Tables() {
        FillPermutation(ip, kDesIP);
        FillPermutation(fp, kDesFP);
        for (int s = 0; s < 8; ++s)
            for (int v = 0; v < 64; ++v) {
                // The outer two bits pick the row, the inner four the column: v = 27 (011011)
                // gives row 1, column 13, which holds 5 in the first box.
                const int row = ((v >> 4) & 2) | (v & 1);
                const int col = (v >> 1) & 15;
                const std::uint32_t out = static_cast<std::uint32_t>(kDesS[s][row * 16 + col]) << (28 - 4 * s);
                std::uint32_t permuted = 0;
                for (int i = 0; i < 32; ++i)
                    if (out & (0x80000000u >> (kDesP[i] - 1))) permuted |= 0x80000000u >> i;
                // Each box fills its own four bits before P, so the eight results never overlap
                // and can be ORed together.
                sp[s][v] = permuted;
            }
    }

    static void FillPermutation(std::uint64_t (&t)[8][256], const std::uint8_t* table) {
        for (int byte = 0; byte < 8; ++byte)
            for (int v = 0; v < 256; ++v) {
                const std::uint64_t in = static_cast<std::uint64_t>(v) << (56 - 8 * byte);
                std::uint64_t out = 0;
                // table[i] is the 1-based source of output bit i + 1: kDesIP starts with 58, so
                // value 0x40 of byte 7 sets the top output bit.
                for (int i = 0; i < 64; ++i)
                    if (in & (std::uint64_t{1} << (64 - table[i]))) out |= std::uint64_t{1} << (63 - i);
                t[byte][v] = out;
            }
    }
};

const Tables& Des() {
    static const Tables tables;
    return tables;
}

std::uint64_t Permute(const std::uint64_t (&t)[8][256], const std::uint8_t* b) {
    return t[0][b[0]] | t[1][b[1]] | t[2][b[2]] | t[3][b[3]] | t[4][b[4]] | t[5][b[5]] | t[6][b[6]] | t[7][b[7]];
}

std::uint32_t Rotl(std::uint32_t v, unsigned n) { return n ? (v << n) | (v >> (32 - n)) : v; }

struct Substitution {
    std::uint8_t map[256];
    Substitution() {
        for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i);
        for (const auto& pair : kShufflePairs) {
            map[pair[0]] = pair[1];
            map[pair[1]] = pair[0];
        }
    }
};

}  // namespace

namespace EntryCipher {

void TransformBlock(std::uint8_t* block) {
    const Tables& t = Des();
    const std::uint64_t x = Permute(t.ip, block);
    const std::uint32_t r = static_cast<std::uint32_t>(x);
    // E takes six bits from the 32-bit half at every fourth bit, cyclically:
    // chunk i starts at bit 4i (1-based, bit 0 meaning bit 32).
    std::uint32_t f = 0;
    for (unsigned i = 0; i < 8; ++i) f |= t.sp[i][Rotl(r, (4 * i + 31) & 31) >> 26];
    // Only the left half changes. The right half still yields the same f next time, so a second
    // call cancels the first.
    const std::uint64_t y = x ^ (static_cast<std::uint64_t>(f) << 32);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(y >> (56 - 8 * i));
    const std::uint64_t z = Permute(t.fp, b);
    for (int i = 0; i < 8; ++i) block[i] = static_cast<std::uint8_t>(z >> (56 - 8 * i));
}

void ShuffleBlock(std::uint8_t* block) {
    static const Substitution sub;
    std::uint8_t in[7];
    for (int i = 0; i < 7; ++i) in[i] = block[i];
    // Bytes 00 01 02 03 04 05 06 07 become 03 06 00 05 01 04 02 07. Unlike the round, applying
    // this twice does not restore the block.
    for (int i = 0; i < 7; ++i) block[i] = in[kShufflePick[i]];
    block[7] = sub.map[block[7]];
}

void DecipherMixed(std::uint8_t* data, std::size_t size, std::uint32_t cycle) {
    const std::size_t blocks = size / kBlock;
    int untreated = 0;
    for (std::size_t i = 0; i < blocks; ++i) {
        std::uint8_t* block = data + i * kBlock;
        // A cycle of 0 would divide by zero; it leaves just the lead blocks treated.
        if (i < kLeadBlocks || (cycle && i % cycle == 0)) {
            TransformBlock(block);
        } else if (untreated == 7) {
            ShuffleBlock(block);
            // Restarting at 1 makes the first shuffle fall on the eighth untreated block and later
            // ones on every seventh after it. With cycle 4, blocks 20, 24 and 28 get the round,
            // and 30 and then 39 are shuffled.
            untreated = 1;
        } else {
            ++untreated;
        }
    }
}

void DecipherFirstBlocks(std::uint8_t* data, std::size_t size) {
    const std::size_t blocks = size / kBlock;
    for (std::size_t i = 0; i < blocks && i < kLeadBlocks; ++i) TransformBlock(data + i * kBlock);
}

// 12345 has five digits and gives 14; 0 counts as one digit and gives 1, which puts every block
// through the round.
std::uint32_t CycleOf(std::uint32_t packedSize) {
    std::uint32_t digits = 1;
    for (std::uint32_t v = packedSize; v >= 10; v /= 10) ++digits;
    if (digits <= 2) return 1;
    if (digits <= 4) return digits + 1;
    if (digits <= 6) return digits + 9;
    return digits + 15;
}

}  // namespace EntryCipher
