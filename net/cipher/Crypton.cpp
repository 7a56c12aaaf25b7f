#include "net/cipher/Crypton.h"

#include "net/cipher/CipherBytes.h"

namespace {

// The two 4-bit permutations the 8-bit box is built from.
const std::uint8_t kP0[16] = {15, 14, 10, 1, 11, 5, 8, 13, 9, 3, 2, 7, 0, 6, 4, 12};
const std::uint8_t kP1[16] = {11, 10, 13, 7, 8, 14, 0, 5, 15, 6, 3, 4, 1, 9, 2, 12};
// Each mask keeps six bits of every byte; per byte position the four masks
// leave out disjoint bit pairs.
const std::uint32_t kMask[4] = {0x3fcff3fc, 0xfc3fcff3, 0xf3fc3fcf, 0xcff3fc3f};
// Added to every round key, word j taking its own.
const std::uint32_t kWordConstant[4] = {0xacacacac, 0x59595959, 0xb2b2b2b2, 0x65656565};
const std::uint32_t kFirstRoundConstant = 0xa54ff53a, kRoundConstantStep = 0x3c6ef372;

struct Tables {
    bool built = false;
    std::uint8_t s[4][256];  // S0..S3; S2 undoes S0 and S3 undoes S1
};

Tables g_tables;
CryptonSchedule g_encrypt, g_decrypt;

std::uint8_t Rol8(unsigned x, int n) { return static_cast<std::uint8_t>(x << n | (x & 0xff) >> (8 - n)); }

// Every byte rotated left by n within itself.
std::uint32_t RolBytes(std::uint32_t w, int n) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) out |= static_cast<std::uint32_t>(Rol8(w >> (8 * i) & 0xff, n)) << (8 * i);
    return out;
}

unsigned Bit(unsigned v, int i) { return v >> i & 1; }

// The bit-linear mixing of two nibbles a (from the high half) and b: every
// output bit is the XOR of the input bits named. Returns l in bits 4-7 and r
// in bits 0-3.
unsigned Mix(unsigned a, unsigned b) {
    const unsigned l = (Bit(a, 3) ^ Bit(a, 0) ^ Bit(b, 2)) << 3 | (Bit(a, 2) ^ Bit(b, 0)) << 2 |
                       (Bit(a, 1) ^ Bit(b, 3) ^ Bit(b, 0)) << 1 | (Bit(a, 3) ^ Bit(b, 1));
    const unsigned r = (Bit(b, 3) ^ Bit(a, 1)) << 3 | (Bit(b, 2) ^ Bit(b, 1) ^ Bit(a, 3)) << 2 |
                       (Bit(b, 2) ^ Bit(a, 0)) << 1 | (Bit(b, 0) ^ Bit(a, 2) ^ Bit(a, 1));
    return l << 4 | r;
}

// Bytes 0 and 2 (odd false) or 1 and 3 (odd true) of two key words, as one
// word: the key's even or odd bytes.
std::uint32_t AlternateBytes(std::uint32_t w0, std::uint32_t w1, bool odd) {
    const int at = odd ? 8 : 0;
    return (w0 >> at & 0xff) | (w0 >> (16 + at) & 0xff) << 8 | (w1 >> at & 0xff) << 16 |
           (w1 >> (16 + at) & 0xff) << 24;
}

unsigned ByteOf(std::uint32_t w, int i) { return w >> (8 * i) & 0xff; }

// The byte in row i, column j goes through S_(i+j) in odd rounds and
// S_(i+j+2) in even ones, so each undoes the other.
void Gamma(std::uint32_t a[4], bool odd) {
    for (int row = 0; row < 4; ++row) {
        std::uint32_t w = 0;
        for (int col = 0; col < 4; ++col) {
            const std::uint8_t* box = g_tables.s[(row + col + (odd ? 0 : 2)) & 3];
            w |= static_cast<std::uint32_t>(box[ByteOf(a[row], col)]) << (8 * col);
        }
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

// The involution S: P1 on the high nibble and P0 on the low one, the
// mixing, then P1 undone on the mixed low nibble (to the high half) and P0
// undone on the mixed high one. The four boxes rotate its output or input:
// S0 = rol1 S, S1 = rol3 S, S2 = S ror1, S3 = S ror3.
void CryptonBuildTables() {
    std::uint8_t p0Inverse[16] = {}, p1Inverse[16] = {};
    for (unsigned i = 0; i < 16; ++i) {
        p0Inverse[kP0[i]] = static_cast<std::uint8_t>(i);
        p1Inverse[kP1[i]] = static_cast<std::uint8_t>(i);
    }
    std::uint8_t box[256];
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned mixed = Mix(kP1[x >> 4], kP0[x & 15]);
        box[x] = static_cast<std::uint8_t>(p1Inverse[mixed & 15] << 4 | p0Inverse[mixed >> 4]);
    }
    for (unsigned x = 0; x < 256; ++x) {
        g_tables.s[0][x] = Rol8(box[x], 1);
        g_tables.s[1][x] = Rol8(box[x], 3);
        g_tables.s[2][x] = box[Rol8(x, 7)];
        g_tables.s[3][x] = box[Rol8(x, 5)];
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
    // U from the key's even bytes, V from its odd ones, each through a round
    // without key; each half then takes in the other's sum.
    std::uint32_t even[4], odd[4];
    for (int i = 0; i < 4; ++i) {
        even[i] = AlternateBytes(k[2 * i], k[2 * i + 1], false);
        odd[i] = AlternateBytes(k[2 * i], k[2 * i + 1], true);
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
    // Even rounds take E0..E3, odd rounds E4..E7; after each use that half
    // moves on, words exchanged and rotated.
    std::uint32_t constant = kFirstRoundConstant;
    for (int r = 0; r < kCryptonRoundKeys; ++r) {
        std::uint32_t* g = e + (r & 1) * 4;
        for (int j = 0; j < 4; ++j) g_encrypt.keys[r][j] = g[j] ^ constant ^ kWordConstant[j];
        const std::uint32_t g0 = g[0], g1 = g[1], g2 = g[2], g3 = g[3];
        if (r % 2 == 0) {
            g[0] = Rol32(g1, 24);
            g[1] = Rol32(g2, 16);
            g[2] = RolBytes(g3, 6);
            g[3] = RolBytes(g0, 6);
        } else {
            g[0] = RolBytes(g3, 2);
            g[1] = RolBytes(g0, 2);
            g[2] = Rol32(g1, 8);
            g[3] = Rol32(g2, 16);
        }
        constant += kRoundConstantStep;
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
