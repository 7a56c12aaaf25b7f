/*
 * Encrypts and decrypts 64-bit blocks with an eight-round Feistel network under one process-wide
 * key schedule. Feal8SetKey must run before either block routine, and a new key replaces the
 * former one for later calls. Key expansion uses Feal8Fk and the rounds use Feal8F; both are built
 * from the byte steps Feal8S0 and Feal8S1, which share a rotation table filled on first use.
 */
#include "net/cipher/Feal8.h"

#include "net/cipher/CipherBytes.h"

namespace {

// Entries 0..7 of subkeys key the rounds; 8..15 serve joined in pairs as whitening, the first two
// words at the plaintext end and the last two at the ciphertext end.
struct Schedule {
    std::uint32_t subkeys[16];  // 16 bits each
    std::uint32_t whitening[4]; // K8K9, K10K11, K12K13, K14K15
};

Schedule g_schedule;
bool g_rotBuilt = false;
std::uint8_t g_rot[256];

std::uint8_t Byte(std::uint32_t w, int i) { return static_cast<std::uint8_t>(w >> (24 - 8 * i)); }

std::uint32_t Word(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return static_cast<std::uint32_t>(b0) << 24 | static_cast<std::uint32_t>(b1) << 16 |
           static_cast<std::uint32_t>(b2) << 8 | b3;
}

}  // namespace

std::uint8_t Feal8RotTable(std::uint8_t x) {
    if (!g_rotBuilt) {
        // Rotates left by 2, the top two bits coming back through i >> 6: 0x81 gives 0x06.
        for (unsigned i = 0; i < 256; ++i) g_rot[i] = static_cast<std::uint8_t>(i << 2 | i >> 6);
        g_rotBuilt = true;
    }
    return g_rot[x];
}

std::uint8_t Feal8S0(std::uint8_t a, std::uint8_t b) { return Feal8RotTable(static_cast<std::uint8_t>(a + b)); }

std::uint8_t Feal8S1(std::uint8_t a, std::uint8_t b) { return Feal8RotTable(static_cast<std::uint8_t>(a + b + 1)); }

// a: four bytes a0..a3 (a0 highest); b16: two key bytes b0 b1.
std::uint32_t Feal8F(std::uint32_t a, std::uint32_t b16) {
    const std::uint8_t a0 = Byte(a, 0), a1 = Byte(a, 1), a2 = Byte(a, 2), a3 = Byte(a, 3);
    std::uint8_t f1 = static_cast<std::uint8_t>(a1 ^ (b16 >> 8) ^ a0);
    // The cast drops the high key byte, so only b1 enters here.
    std::uint8_t f2 = static_cast<std::uint8_t>(a2 ^ b16 ^ a3);
    // The order is fixed: f2 takes in the new f1, and the outer bytes then take the new f1 and f2.
    f1 = Feal8S1(f1, f2);
    f2 = Feal8S0(f2, f1);
    const std::uint8_t f0 = Feal8S0(a0, f1);
    const std::uint8_t f3 = Feal8S1(a3, f2);
    return Word(f0, f1, f2, f3);
}

std::uint32_t Feal8Fk(std::uint32_t a, std::uint32_t b) {
    const std::uint8_t a0 = Byte(a, 0), a1 = Byte(a, 1), a2 = Byte(a, 2), a3 = Byte(a, 3);
    std::uint8_t k1 = static_cast<std::uint8_t>(a1 ^ a0);
    std::uint8_t k2 = static_cast<std::uint8_t>(a2 ^ a3);
    k1 = Feal8S1(k1, static_cast<std::uint8_t>(k2 ^ Byte(b, 0)));
    k2 = Feal8S0(k2, static_cast<std::uint8_t>(k1 ^ Byte(b, 1)));
    const std::uint8_t k0 = Feal8S0(a0, static_cast<std::uint8_t>(k1 ^ Byte(b, 2)));
    const std::uint8_t k3 = Feal8S1(a3, static_cast<std::uint8_t>(k2 ^ Byte(b, 3)));
    return Word(k0, k1, k2, k3);
}

void Feal8SetKey(const std::uint8_t key[8]) {
    std::uint32_t a = GetU32Be(key), b = GetU32Be(key + 4), d = 0;
    for (int r = 0; r < 8; ++r) {
        const std::uint32_t next = Feal8Fk(a, b ^ d);
        // d is the a of the step before, and zero in the first step.
        d = a;
        a = b;
        b = next;
        g_schedule.subkeys[2 * r] = next >> 16;
        g_schedule.subkeys[2 * r + 1] = next & 0xffff;
    }
    for (int i = 0; i < 4; ++i)
        g_schedule.whitening[i] = JoinU16Pair(g_schedule.subkeys[8 + 2 * i], g_schedule.subkeys[9 + 2 * i]);
}

void Feal8Encrypt(const std::uint8_t in[8], std::uint8_t out[8]) {
    const Schedule& k = g_schedule;
    std::uint32_t l = GetU32Be(in) ^ k.whitening[0];
    std::uint32_t r = GetU32Be(in + 4) ^ k.whitening[1];
    r ^= l;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t next = l ^ Feal8F(r, k.subkeys[i]);
        l = r;
        r = next;
    }
    l ^= r;
    PutU32Be(out, r ^ k.whitening[2]);
    PutU32Be(out + 4, l ^ k.whitening[3]);
}

// Undoes Feal8Encrypt from its end: the last two whitening words come off first, then rounds 7
// down to 0, then the opening XOR and whitening. in is read whole before out is written, so both
// may be the same buffer.
void Feal8Decrypt(const std::uint8_t in[8], std::uint8_t out[8]) {
    const Schedule& k = g_schedule;
    std::uint32_t r = GetU32Be(in) ^ k.whitening[2];
    std::uint32_t l = GetU32Be(in + 4) ^ k.whitening[3];
    l ^= r;
    for (int i = 7; i >= 0; --i) {
        const std::uint32_t prev = r ^ Feal8F(l, k.subkeys[i]);
        r = l;
        l = prev;
    }
    r ^= l;
    PutU32Be(out, l ^ k.whitening[0]);
    PutU32Be(out + 4, r ^ k.whitening[1]);
}
