/*
 * Runs an eight-round Feistel cipher with keyed FL layers before each pair of rounds and after the
 * last. Misty1SetKey must fill the schedule first; it derives key words with Misty1Fi, which is
 * also the core of Misty1Fo. Decryption calls the same Misty1Fo with the same indices, but needs
 * Misty1FlInv because the FL layers change a half in place.
 */
#include "net/cipher/Misty1.h"

#include "net/cipher/OwnTables.h"

#include <cstring>

namespace {

// Differential uniformity 2, as the published boxes have: the cube in GF(2^7)
// modulo x^7 + x + 1 and in GF(2^9) modulo x^9 + x^4 + 1, each between affine
// bijections of its own.
constexpr auto kS7 = own_tables::CubeBox<7>(0x83, 0x6d69737437ull);
constexpr auto kS9 = own_tables::CubeBox<9>(0x211, 0x6d69737439ull);

std::uint32_t Ek(const Misty1Key* key, int i) { return key->words[i]; }

}  // namespace

std::uint32_t Misty1S7(std::uint32_t x) { return kS7[x & 0x7f]; }
std::uint32_t Misty1S9(std::uint32_t x) { return kS9[x & 0x1ff]; }

// Splits the word into 9 + 7 bits and returns it as 7 + 9: 0x1234 becomes d9 = 0x24 and d7 = 0x34.
// Both parts stay within their widths, so the table lookups need no further mask.
std::uint32_t Misty1Fi(std::uint32_t in, std::uint32_t subkey) {
    std::uint32_t d9 = (in >> 7) & 0x1ff, d7 = in & 0x7f;
    d9 = kS9[d9] ^ d7;
    d7 = (kS7[d7] ^ d9) & 0x7f;
    d7 ^= (subkey >> 9) & 0x7f;
    d9 ^= subkey & 0x1ff;
    d9 = kS9[d9] ^ d7;
    return d7 << 9 | d9;
}

// k must be 0 to 7, since the first lookup is not reduced modulo 8. Indices plus 8 pick derived
// words: k = 5 uses (5 + 5) % 8 + 8 = 10.
std::uint32_t Misty1Fo(const Misty1Key* key, std::uint32_t in, int k) {
    std::uint32_t t0 = in >> 16, t1 = in & 0xffff;
    t0 ^= Ek(key, k);
    t0 = Misty1Fi(t0, Ek(key, (k + 5) % 8 + 8));
    t0 ^= t1;
    t1 ^= Ek(key, (k + 2) % 8);
    t1 = Misty1Fi(t1, Ek(key, (k + 1) % 8 + 8));
    t1 ^= t0;
    t0 ^= Ek(key, (k + 7) % 8);
    t0 = Misty1Fi(t0, Ek(key, (k + 3) % 8 + 8));
    t0 ^= t1;
    t1 ^= Ek(key, (k + 4) % 8);
    return t1 << 16 | t0;
}

std::uint32_t Misty1Fl(const Misty1Key* key, std::uint32_t in, int k) {
    std::uint32_t d0 = in >> 16, d1 = in & 0xffff;
    if (k % 2 == 0) {
        d1 ^= d0 & Ek(key, k / 2);
        d0 ^= d1 | Ek(key, (k / 2 + 6) % 8 + 8);
    } else {
        d1 ^= d0 & Ek(key, ((k - 1) / 2 + 2) % 8 + 8);
        d0 ^= d1 | Ek(key, ((k - 1) / 2 + 4) % 8);
    }
    return d0 << 16 | d1;
}

std::uint32_t Misty1FlInv(const Misty1Key* key, std::uint32_t in, int k) {
    std::uint32_t d0 = in >> 16, d1 = in & 0xffff;
    if (k % 2 == 0) {
        // Misty1Fl changed d0 last, using the final d1, so d0 must be undone first; only then can
        // d1 be.
        d0 ^= d1 | Ek(key, (k / 2 + 6) % 8 + 8);
        d1 ^= d0 & Ek(key, k / 2);
    } else {
        d0 ^= d1 | Ek(key, ((k - 1) / 2 + 4) % 8);
        d1 ^= d0 & Ek(key, ((k - 1) / 2 + 2) % 8 + 8);
    }
    return d0 << 16 | d1;
}

void Misty1SetKey(Misty1Key* key, const std::uint32_t words[4]) {
    for (int i = 0; i < 4; ++i) {
        key->words[2 * i] = words[i] >> 16;
        key->words[2 * i + 1] = words[i] & 0xffff;
    }
    // Needs all eight key words loaded, as each is mixed under its successor and the last wraps to
    // word 0.
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t d = Misty1Fi(key->words[i], key->words[(i + 1) % 8]);
        key->words[i + 8] = d;
        key->words[i + 16] = d & 0x1ff;
        key->words[i + 24] = d >> 9;
    }
}

void Misty1Encrypt(const Misty1Key* key, const std::uint32_t in[2], std::uint32_t out[2]) {
    std::uint32_t d0 = in[0], d1 = in[1];
    for (int r = 0; r < 8; r += 2) {
        d0 = Misty1Fl(key, d0, r);
        d1 = Misty1Fl(key, d1, r + 1);
        d1 ^= Misty1Fo(key, d0, r);
        d0 ^= Misty1Fo(key, d1, r + 1);
    }
    d0 = Misty1Fl(key, d0, 8);
    d1 = Misty1Fl(key, d1, 9);
    out[0] = d1;
    out[1] = d0;
}

void Misty1Decrypt(const Misty1Key* key, const std::uint32_t in[2], std::uint32_t out[2]) {
    // Encryption stored its halves swapped, so they are swapped back here. Both words are read
    // before out is written, so in and out may be the same array.
    std::uint32_t d0 = in[1], d1 = in[0];
    d0 = Misty1FlInv(key, d0, 8);
    d1 = Misty1FlInv(key, d1, 9);
    for (int r = 6; r >= 0; r -= 2) {
        d0 ^= Misty1Fo(key, d1, r + 1);
        d1 ^= Misty1Fo(key, d0, r);
        d0 = Misty1FlInv(key, d0, r);
        d1 = Misty1FlInv(key, d1, r + 1);
    }
    out[0] = d0;
    out[1] = d1;
}

int Misty1ClearKey(Misty1Key* key) {
    std::memset(key, 0, sizeof *key);
    return 0;
}
