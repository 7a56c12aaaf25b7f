/*
 * Compresses sixteen words to four by letting the low byte of each word select a box entry that is
 * XORed into both neighbours, with a rotation of all words after each sweep. SnefruCompress states
 * this as loops and SnefruCompressFast as sixteen named variables. Both read kBoxes and kShifts,
 * but a change to the steps of one must be repeated in the other to keep their results equal.
 */
#include "net/cipher/Snefru.h"

#include "net/cipher/CipherBytes.h"
#include "net/cipher/OwnTables.h"

namespace {

// Two boxes per pass; each byte column of a box is a permutation of 0..255.
constexpr auto kBoxes = own_tables::ColumnPermutations<16>(0x736e65667275ull);
// The rotations add up to 64, a multiple of 32, so a pass leaves each word in its original
// alignment after byte positions 0, 2, 3 and 1 have each served as the index.
const unsigned kShifts[4] = {16, 8, 16, 24};

}  // namespace

std::uint32_t SnefruTable(int box, unsigned index) { return kBoxes[static_cast<std::size_t>(box) & 15][index & 0xff]; }

void SnefruCompress(std::uint32_t out[4], const std::uint32_t block[16]) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = block[i];
    for (int pass = 0; pass < 8; ++pass) {
        for (int sub = 0; sub < 4; ++sub) {
            for (int i = 0; i < 16; ++i) {
                // The boxes alternate in pairs: words 0 and 1 use the first box of the pass, 2 and
                // 3 the second. From i = 1 on, a word has already taken in its predecessor's entry
                // when it is read, so the order matters.
                const std::uint32_t e = kBoxes[2 * pass + ((i / 2) & 1)][w[i] & 0xff];
                w[(i + 1) & 15] ^= e;
                w[(i + 15) & 15] ^= e;
            }
            for (int i = 0; i < 16; ++i) w[i] = Ror32(w[i], kShifts[sub]);
        }
    }
    // Feed-forward: the first four input words are XORed with the last four working words in
    // reverse.
    for (int i = 0; i < 4; ++i) out[i] = block[i] ^ w[15 - i];
}

void SnefruCompressFast(std::uint32_t out[4], const std::uint32_t block[16]) {
    std::uint32_t b0 = block[0], b1 = block[1], b2 = block[2], b3 = block[3], b4 = block[4], b5 = block[5],
                  b6 = block[6], b7 = block[7], b8 = block[8], b9 = block[9], b10 = block[10], b11 = block[11],
                  b12 = block[12], b13 = block[13], b14 = block[14], b15 = block[15];
#define QV_SNEFRU_STEP(box, cur, next, last) \
    {                                         \
        const std::uint32_t e = box[cur & 0xff]; \
        next ^= e;                            \
        last ^= e;                            \
    }
    for (int pass = 0; pass < 8; ++pass) {
        const auto& s0 = kBoxes[2 * pass];
        const auto& s1 = kBoxes[2 * pass + 1];
        for (int sub = 0; sub < 4; ++sub) {
            QV_SNEFRU_STEP(s0, b0, b1, b15)
            QV_SNEFRU_STEP(s0, b1, b2, b0)
            QV_SNEFRU_STEP(s1, b2, b3, b1)
            QV_SNEFRU_STEP(s1, b3, b4, b2)
            QV_SNEFRU_STEP(s0, b4, b5, b3)
            QV_SNEFRU_STEP(s0, b5, b6, b4)
            QV_SNEFRU_STEP(s1, b6, b7, b5)
            QV_SNEFRU_STEP(s1, b7, b8, b6)
            QV_SNEFRU_STEP(s0, b8, b9, b7)
            QV_SNEFRU_STEP(s0, b9, b10, b8)
            QV_SNEFRU_STEP(s1, b10, b11, b9)
            QV_SNEFRU_STEP(s1, b11, b12, b10)
            QV_SNEFRU_STEP(s0, b12, b13, b11)
            QV_SNEFRU_STEP(s0, b13, b14, b12)
            QV_SNEFRU_STEP(s1, b14, b15, b13)
            QV_SNEFRU_STEP(s1, b15, b0, b14)
            const unsigned n = kShifts[sub];
            b0 = Ror32(b0, n); b1 = Ror32(b1, n); b2 = Ror32(b2, n); b3 = Ror32(b3, n);
            b4 = Ror32(b4, n); b5 = Ror32(b5, n); b6 = Ror32(b6, n); b7 = Ror32(b7, n);
            b8 = Ror32(b8, n); b9 = Ror32(b9, n); b10 = Ror32(b10, n); b11 = Ror32(b11, n);
            b12 = Ror32(b12, n); b13 = Ror32(b13, n); b14 = Ror32(b14, n); b15 = Ror32(b15, n);
        }
    }
#undef QV_SNEFRU_STEP
    out[0] = block[0] ^ b15;
    out[1] = block[1] ^ b14;
    out[2] = block[2] ^ b13;
    out[3] = block[3] ^ b12;
}
