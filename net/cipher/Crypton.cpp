#include "net/cipher/Crypton.h"

#include "net/cipher/CipherBytes.h"

namespace {

// The 8-bit S-box is a three-round Feistel network over these 4-bit
// permutations.
const std::uint8_t kP0[16] = {15, 14, 10, 1, 11, 5, 8, 13, 9, 3, 2, 7, 0, 6, 4, 12};
const std::uint8_t kP1[16] = {11, 10, 13, 7, 8, 14, 0, 5, 15, 6, 3, 4, 1, 9, 2, 12};
const std::uint8_t kP2[16] = {12, 9, 13, 0, 6, 7, 15, 3, 11, 8, 1, 2, 5, 14, 4, 10};
// Each mask keeps six bits of every byte; per byte position the four masks
// leave out disjoint bit pairs.
const std::uint32_t kMask[4] = {0x3fcff3fc, 0xfc3fcff3, 0xf3fc3fcf, 0xcff3fc3f};

struct Tables {
    bool built = false;
    std::uint8_t s[4][256];  // S0, S1 and their inverses S2, S3
};

Tables g_tables;
CryptonSchedule g_encrypt, g_decrypt;

std::uint8_t Rol8(std::uint8_t x, int n) { return static_cast<std::uint8_t>(x << n | x >> (8 - n)); }

unsigned ByteOf(std::uint32_t w, int i) { return w >> (8 * i) & 0xff; }

// Rows substituted: the odd rounds' boxes S0 S1 S2 S3, the even rounds' S2 S3
// S0 S1, so the one undoes the other.
void Gamma(std::uint32_t a[4], bool odd) {
    for (int row = 0; row < 4; ++row) {
        const std::uint8_t* box = g_tables.s[(row + (odd ? 0 : 2)) & 3];
        std::uint32_t w = 0;
        for (int col = 0; col < 4; ++col) w |= static_cast<std::uint32_t>(box[ByteOf(a[row], col)]) << (8 * col);
        a[row] = w;
    }
}

// The column-wise bit permutation, an involution; the even rounds shift the
// masks by two rows.
void Pi(std::uint32_t a[4], bool odd) {
    const int shift = odd ? 0 : 2;
    std::uint32_t b[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = 0;
        for (int j = 0; j < 4; ++j) b[i] ^= a[j] & kMask[(i + j + shift) & 3];
    }
    for (int i = 0; i < 4; ++i) a[i] = b[i];
}

// Transposes the 4 x 4 byte matrix.
void Tau(std::uint32_t a[4]) {
    std::uint32_t b[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) b[j] |= static_cast<std::uint32_t>(ByteOf(a[i], j)) << (8 * i);
    for (int i = 0; i < 4; ++i) a[i] = b[i];
}

void Sigma(std::uint32_t a[4], const std::uint32_t k[4]) {
    for (int i = 0; i < 4; ++i) a[i] ^= k[i];
}

// One round without its key addition when k is null.
void Rho(std::uint32_t a[4], bool odd, const std::uint32_t* k) {
    Gamma(a, odd);
    Pi(a, odd);
    Tau(a);
    if (k) Sigma(a, k);
}

void RhoInverse(std::uint32_t a[4], bool odd, const std::uint32_t* k) {
    if (k) Sigma(a, k);
    Tau(a);
    Pi(a, odd);
    Gamma(a, !odd);
}

}  // namespace

void CryptonBuildTables() {
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned hi = x >> 4, lo = x & 15;
        const unsigned r = lo ^ kP0[hi];
        const unsigned l = hi ^ kP1[r];
        const unsigned r2 = r ^ kP2[l];
        const std::uint8_t s0 = static_cast<std::uint8_t>(l << 4 | r2);
        g_tables.s[0][x] = s0;
        g_tables.s[2][s0] = static_cast<std::uint8_t>(x);
    }
    for (unsigned x = 0; x < 256; ++x) {
        const std::uint8_t s1 = Rol8(g_tables.s[0][Rol8(static_cast<std::uint8_t>(x), 1)], 1);
        g_tables.s[1][x] = s1;
        g_tables.s[3][s1] = static_cast<std::uint8_t>(x);
    }
    g_tables.built = true;
}

const CryptonSchedule* CryptonSetKey(const std::uint32_t* key, int bits) {
    // Lengths of 64 bits or less take no key words: refused rather than
    // keyed with zeros.
    if (!key || bits < 65 || bits > 256) return nullptr;
    if (!g_tables.built) CryptonBuildTables();
    const int words = bits <= 128 ? 4 : bits <= 192 ? 6 : 8;
    std::uint32_t k[8] = {};
    for (int i = 0; i < words; ++i) k[i] = key[i];
    std::uint32_t even[4], odd[4];
    for (int i = 0; i < 4; ++i) {
        even[i] = k[2 * i];
        odd[i] = k[2 * i + 1];
    }
    Rho(even, true, nullptr);
    Rho(odd, false, nullptr);
    const std::uint32_t t0 = even[0] ^ even[1] ^ even[2] ^ even[3];
    const std::uint32_t t1 = odd[0] ^ odd[1] ^ odd[2] ^ odd[3];
    std::uint32_t e[8];
    for (int i = 0; i < 4; ++i) {
        e[i] = even[i] ^ t1;
        e[4 + i] = odd[i] ^ t0;
    }
    std::uint32_t constant = 0xa54ff53a;
    for (int r = 0; r < kCryptonRoundKeys; ++r) {
        std::uint32_t* g = e + (r & 1) * 4;
        for (int i = 0; i < 4; ++i) g_encrypt.keys[r][i] = g[i] ^ Rol32(constant, 8 * i);
        // This half moves on for its next use: words shifted, one rotated.
        const std::uint32_t first = g[0];
        g[0] = Rol32(g[1], 8);
        g[1] = g[2];
        g[2] = Rol32(g[3], 16);
        g[3] = first;
        constant = constant * 3 + 0x3c6ef372;
    }
    for (int r = 0; r < kCryptonRoundKeys; ++r)
        for (int i = 0; i < 4; ++i) g_decrypt.keys[r][i] = g_encrypt.keys[kCryptonRoundKeys - 1 - r][i];
    return &g_decrypt;
}

// Key addition, twelve rounds alternating odd and even, and the final linear
// transformation tau pi_e tau.
std::uint32_t* CryptonEncrypt(const std::uint32_t in[4], std::uint32_t out[4]) {
    std::uint32_t a[4] = {in[0], in[1], in[2], in[3]};
    Sigma(a, g_encrypt.keys[0]);
    for (int r = 1; r < kCryptonRoundKeys; ++r) Rho(a, r & 1, g_encrypt.keys[r]);
    Tau(a);
    Pi(a, false);
    Tau(a);
    for (int i = 0; i < 4; ++i) out[i] = a[i];
    return out;
}

// The decryption schedule holds the round keys last first.
void CryptonDecrypt(const std::uint32_t in[4], std::uint32_t out[4]) {
    std::uint32_t a[4] = {in[0], in[1], in[2], in[3]};
    Tau(a);
    Pi(a, false);
    Tau(a);
    for (int r = 1; r < kCryptonRoundKeys; ++r)
        RhoInverse(a, (kCryptonRoundKeys - r) & 1, g_decrypt.keys[r - 1]);
    Sigma(a, g_decrypt.keys[kCryptonRoundKeys - 1]);
    for (int i = 0; i < 4; ++i) out[i] = a[i];
}
