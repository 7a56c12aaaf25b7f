/*
 * Encrypts and decrypts 64-bit blocks with a 12- or 16-round Feistel network. Cast128SetKey turns
 * the key bytes into a mask word and a rotation count for each round, and both block routines run
 * the round function F over that schedule, decryption taking the rounds in reverse. The schedule
 * lives in the caller's Cast128Key and must be filled before a block routine reads it. The tables
 * are the only state kept here and do not depend on the key.
 */
#include "net/cipher/Cast128.h"

#include "net/cipher/CipherBytes.h"
#include "net/cipher/OwnTables.h"

namespace {

using Boxes = std::array<std::array<std::uint32_t, 256>, 8>;

// S1..S4 for the rounds, S5..S8 for the key schedule. Every bit column is a
// bent function of the byte, as in the published boxes; built on first use
// (65,536 column bits, too much work for a compile-time constant).
const Boxes& Tables() {
    static const Boxes boxes = own_tables::BentColumns<8>(0x63617374ull);
    return boxes;
}

// box counts from 1 and must be 1..8, as it is used unchecked; byte may be wider than 8 bits,
// since only its low 8 pick the entry.
std::uint32_t S(int box, unsigned byte) { return Tables()[box - 1][byte & 0xff]; }

// Byte 0 is the highest: B(0x11223344, 0) is 0x11.
unsigned B(std::uint32_t w, int i) { return w >> (24 - 8 * i) & 0xff; }

// Three mixes of addition, subtraction and XOR take turns, so rounds 0, 3 and 6 share the first.
// Encryption and decryption must pass the same round number with the same key words, or the XOR in
// the Feistel step does not cancel.
std::uint32_t F(int round, std::uint32_t d, std::uint32_t km, std::uint32_t kr) {
    std::uint32_t i;
    switch (round % 3) {
    case 0:
        i = Rol32(km + d, kr);
        return ((S(1, B(i, 0)) ^ S(2, B(i, 1))) - S(3, B(i, 2))) + S(4, B(i, 3));
    case 1:
        i = Rol32(km ^ d, kr);
        return ((S(1, B(i, 0)) - S(2, B(i, 1))) + S(3, B(i, 2))) ^ S(4, B(i, 3));
    default:
        i = Rol32(km - d, kr);
        return ((S(1, B(i, 0)) + S(2, B(i, 1))) ^ S(3, B(i, 2))) - S(4, B(i, 3));
    }
}

// The sixteen key words of one half of the schedule, x and z as 4 words each.
void Half(std::uint32_t x[4], std::uint32_t z[4], std::uint32_t k[16]) {
    // n numbers the 16 bytes across the four words: xb(13) is byte 1 of x[3].
    auto xb = [&](int n) { return B(x[n / 4], n % 4); };
    auto zb = [&](int n) { return B(z[n / 4], n % 4); };
    // The order of assignments matters: z[1] reads bytes of the z[0] just written, z[2] those of
    // z[1], and z[3] those of z[2].
    auto zFromX = [&] {
        z[0] = x[0] ^ S(5, xb(13)) ^ S(6, xb(15)) ^ S(7, xb(12)) ^ S(8, xb(14)) ^ S(7, xb(8));
        z[1] = x[2] ^ S(5, zb(0)) ^ S(6, zb(2)) ^ S(7, zb(1)) ^ S(8, zb(3)) ^ S(8, xb(10));
        z[2] = x[3] ^ S(5, zb(7)) ^ S(6, zb(6)) ^ S(7, zb(5)) ^ S(8, zb(4)) ^ S(5, xb(9));
        z[3] = x[1] ^ S(5, zb(10)) ^ S(6, zb(9)) ^ S(7, zb(11)) ^ S(8, zb(8)) ^ S(6, xb(11));
    };
    auto xFromZ = [&] {
        x[0] = z[2] ^ S(5, zb(5)) ^ S(6, zb(7)) ^ S(7, zb(4)) ^ S(8, zb(6)) ^ S(7, zb(0));
        x[1] = z[0] ^ S(5, xb(0)) ^ S(6, xb(2)) ^ S(7, xb(1)) ^ S(8, xb(3)) ^ S(8, zb(2));
        x[2] = z[1] ^ S(5, xb(7)) ^ S(6, xb(6)) ^ S(7, xb(5)) ^ S(8, xb(4)) ^ S(5, zb(1));
        x[3] = z[3] ^ S(5, xb(10)) ^ S(6, xb(9)) ^ S(7, xb(11)) ^ S(8, xb(8)) ^ S(6, zb(3));
    };
    zFromX();
    k[0] = S(5, zb(8)) ^ S(6, zb(9)) ^ S(7, zb(7)) ^ S(8, zb(6)) ^ S(5, zb(2));
    k[1] = S(5, zb(10)) ^ S(6, zb(11)) ^ S(7, zb(5)) ^ S(8, zb(4)) ^ S(6, zb(6));
    k[2] = S(5, zb(12)) ^ S(6, zb(13)) ^ S(7, zb(3)) ^ S(8, zb(2)) ^ S(7, zb(9));
    k[3] = S(5, zb(14)) ^ S(6, zb(15)) ^ S(7, zb(1)) ^ S(8, zb(0)) ^ S(8, zb(12));
    xFromZ();
    k[4] = S(5, xb(3)) ^ S(6, xb(2)) ^ S(7, xb(12)) ^ S(8, xb(13)) ^ S(5, xb(8));
    k[5] = S(5, xb(1)) ^ S(6, xb(0)) ^ S(7, xb(14)) ^ S(8, xb(15)) ^ S(6, xb(13));
    k[6] = S(5, xb(7)) ^ S(6, xb(6)) ^ S(7, xb(8)) ^ S(8, xb(9)) ^ S(7, xb(3));
    k[7] = S(5, xb(5)) ^ S(6, xb(4)) ^ S(7, xb(10)) ^ S(8, xb(11)) ^ S(8, xb(7));
    zFromX();
    k[8] = S(5, zb(3)) ^ S(6, zb(2)) ^ S(7, zb(12)) ^ S(8, zb(13)) ^ S(5, zb(9));
    k[9] = S(5, zb(1)) ^ S(6, zb(0)) ^ S(7, zb(14)) ^ S(8, zb(15)) ^ S(6, zb(12));
    k[10] = S(5, zb(7)) ^ S(6, zb(6)) ^ S(7, zb(8)) ^ S(8, zb(9)) ^ S(7, zb(2));
    k[11] = S(5, zb(5)) ^ S(6, zb(4)) ^ S(7, zb(10)) ^ S(8, zb(11)) ^ S(8, zb(6));
    xFromZ();
    k[12] = S(5, xb(8)) ^ S(6, xb(9)) ^ S(7, xb(7)) ^ S(8, xb(6)) ^ S(5, xb(3));
    k[13] = S(5, xb(10)) ^ S(6, xb(11)) ^ S(7, xb(5)) ^ S(8, xb(4)) ^ S(6, xb(7));
    k[14] = S(5, xb(12)) ^ S(6, xb(13)) ^ S(7, xb(3)) ^ S(8, xb(2)) ^ S(7, xb(8));
    k[15] = S(5, xb(14)) ^ S(6, xb(15)) ^ S(7, xb(1)) ^ S(8, xb(0)) ^ S(8, xb(13));
}

}  // namespace

std::uint32_t Cast128Table(int box, unsigned index) { return S(box, index); }

void Cast128SetKey(Cast128Key* key, const std::uint8_t* bytes, int length) {
    // Only the first 16 bytes count; nothing is read past length.
    if (length > 16) length = 16;
    if (length < 0 || !bytes) length = 0;
    std::uint8_t padded[16] = {};
    for (int i = 0; i < length; ++i) padded[i] = bytes[i];
    std::uint32_t x[4], z[4] = {};
    for (int i = 0; i < 4; ++i) x[i] = GetU32Be(padded + 4 * i);
    Half(x, z, key->mask);
    // x goes on from where the first call left it, so the rotations come from a later state than
    // the masks; z is rewritten before it is read.
    Half(x, z, key->rotate);
    for (std::uint32_t& r : key->rotate) r &= 31;
    // With 12 rounds the last four masks and rotations go unread.
    key->rounds = length <= 10 ? 12 : 16;
}

void Cast128Encrypt(const Cast128Key* key, const std::uint8_t in[8], std::uint8_t out[8]) {
    std::uint32_t l = GetU32Be(in), r = GetU32Be(in + 4);
    for (int i = 0; i < key->rounds; ++i) {
        const std::uint32_t next = l ^ F(i, r, key->mask[i], key->rotate[i]);
        l = r;
        r = next;
    }
    // The halves go out exchanged, which lets Cast128Decrypt run the same loop with only the round
    // order reversed. Both were loaded before this, so out may be the same buffer as in.
    PutU32Be(out, r);
    PutU32Be(out + 4, l);
}

void Cast128Decrypt(const Cast128Key* key, const std::uint8_t in[8], std::uint8_t out[8]) {
    std::uint32_t l = GetU32Be(in), r = GetU32Be(in + 4);
    for (int i = key->rounds - 1; i >= 0; --i) {
        const std::uint32_t next = l ^ F(i, r, key->mask[i], key->rotate[i]);
        l = r;
        r = next;
    }
    PutU32Be(out, r);
    PutU32Be(out + 4, l);
}
