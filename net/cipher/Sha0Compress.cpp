/*
 * Mixes one sixteen-word block into a five-word chaining value over 80 rounds, working on copies
 * and adding the result back at the end.
 */
#include "net/cipher/Sha0Compress.h"

#include "net/cipher/CipherBytes.h"

void Sha0Compress(std::uint32_t chain[5], const std::uint32_t block[16], const std::uint32_t constants[4]) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = block[t];
    for (int t = 16; t < 80; ++t) w[t] = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
    std::uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3], e = chain[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f;
        if (t < 20) f = (b & c) | (~b & d);
        else if (t < 40 || t >= 60) f = b ^ c ^ d;
        else f = (b & c) | (b & d) | (c & d);
        // t / 20 picks one constant for each run of 20 rounds: round 39 uses constants[1], round
        // 40 constants[2].
        const std::uint32_t next = Rol32(a, 5) + f + e + w[t] + constants[t / 20];
        e = d; d = c; c = Rol32(b, 30); b = a; a = next;
    }
    chain[0] += a; chain[1] += b; chain[2] += c; chain[3] += d; chain[4] += e;
}
