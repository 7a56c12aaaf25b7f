/*
 * Encrypts and decrypts 8-byte blocks with keyed XOR and addition, exponent and logarithm tables,
 * and three layers of byte mixing per round. SaferInitTables must run first, since SaferExpandKey
 * takes its biases from the same tables as the block functions. The schedule carries its round
 * count in byte 0, then 16 bytes per round and 8 closing bytes, so both directions need nothing
 * else.
 */
#include "net/cipher/Safer.h"

namespace {

std::uint8_t g_exp[256];
std::uint8_t g_log[256];

std::uint8_t Rol8(std::uint8_t x, int n) { return static_cast<std::uint8_t>(x << n | x >> (8 - n)); }

std::uint8_t Exp(unsigned x) { return g_exp[x & 0xff]; }
std::uint8_t Log(unsigned x) { return g_log[x & 0xff]; }

void Pht(std::uint8_t& x, std::uint8_t& y) {
    // Gives x = 2x + y and y = x + y modulo 256: (1, 2) becomes (4, 3). Ipht takes the two steps
    // back in reverse order.
    y = static_cast<std::uint8_t>(y + x);
    x = static_cast<std::uint8_t>(x + y);
}

void Ipht(std::uint8_t& x, std::uint8_t& y) {
    x = static_cast<std::uint8_t>(x - y);
    y = static_cast<std::uint8_t>(y - x);
}

// Capping the stored count keeps the block functions from reading past the schedule.
int Rounds(const std::uint8_t* schedule) { return schedule[0] > kSaferMaxRounds ? kSaferMaxRounds : schedule[0]; }

}  // namespace

void SaferInitTables() {
    unsigned e = 1;
    for (unsigned i = 0; i < 256; ++i) {
        g_exp[i] = static_cast<std::uint8_t>(e & 0xff);  // 45^128 = 256 is kept as 0
        // The powers of 45 run through all nonzero residues modulo 257, so g_exp is a permutation
        // and g_log its inverse: 45^2 mod 257 = 226, hence g_exp[2] = 226 and g_log[226] = 2.
        g_log[g_exp[i]] = static_cast<std::uint8_t>(i);
        e = e * 45 % 257;
    }
}

int SaferExpandKey(const std::uint8_t key1[8], const std::uint8_t key2[8], int rounds, bool strengthened,
                   std::uint8_t schedule[kSaferScheduleSize]) {
    if (rounds > kSaferMaxRounds) rounds = kSaferMaxRounds;
    if (rounds < 0) rounds = 0;
    std::uint8_t* k = schedule;
    *k++ = static_cast<std::uint8_t>(rounds);
    std::uint8_t ka[9] = {}, kb[9] = {};
    for (int j = 0; j < 8; ++j) {
        ka[j] = Rol8(key1[j], 5);
        // The ninth byte is the XOR of the other eight; only the strengthened schedule puts it to
        // use.
        ka[8] ^= ka[j];
        kb[j] = *k++ = key2[j];
        kb[8] ^= kb[j];
    }
    for (int i = 1; i <= rounds; ++i) {
        for (int j = 0; j < 9; ++j) {
            ka[j] = Rol8(ka[j], 6);
            kb[j] = Rol8(kb[j], 6);
        }
        // The strengthened schedule starts one byte further on for each half: round 1 takes bytes
        // 1..8 of ka, then 2..8 and 0 of kb.
        int at = (2 * i - 1) % 9;
        for (int j = 0; j < 8; ++j) {
            // Bias indices advance by 9 per half: round 1 uses 19..26 here and 28..35 below.
            const std::uint8_t bias = Exp(Exp(18 * i + j + 1));
            *k++ = static_cast<std::uint8_t>((strengthened ? ka[at] : ka[j]) + bias);
            at = (at + 1) % 9;
        }
        at = (2 * i) % 9;
        for (int j = 0; j < 8; ++j) {
            const std::uint8_t bias = Exp(Exp(18 * i + j + 10));
            *k++ = static_cast<std::uint8_t>((strengthened ? kb[at] : kb[j]) + bias);
            at = (at + 1) % 9;
        }
    }
    return rounds;
}

void SaferEncrypt(const std::uint8_t in[8], const std::uint8_t schedule[kSaferScheduleSize], std::uint8_t out[8]) {
    std::uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
    const std::uint8_t* k = schedule + 1;
    for (int round = Rounds(schedule); round > 0; --round, k += 16) {
        a ^= k[0]; b += k[1]; c += k[2]; d ^= k[3]; e ^= k[4]; f += k[5]; g += k[6]; h ^= k[7];
        a = static_cast<std::uint8_t>(Exp(a) + k[8]);  b = static_cast<std::uint8_t>(Log(b) ^ k[9]);
        c = static_cast<std::uint8_t>(Log(c) ^ k[10]); d = static_cast<std::uint8_t>(Exp(d) + k[11]);
        e = static_cast<std::uint8_t>(Exp(e) + k[12]); f = static_cast<std::uint8_t>(Log(f) ^ k[13]);
        g = static_cast<std::uint8_t>(Log(g) ^ k[14]); h = static_cast<std::uint8_t>(Exp(h) + k[15]);
        Pht(a, b); Pht(c, d); Pht(e, f); Pht(g, h);
        Pht(a, c); Pht(e, g); Pht(b, d); Pht(f, h);
        Pht(a, e); Pht(b, f); Pht(c, g); Pht(d, h);
        // Reorders the bytes to a, e, b, f, c, g, d, h, so the next round's mixing pairs different
        // ones.
        std::uint8_t t = b; b = e; e = c; c = t;
        t = d; d = f; f = g; g = t;
    }
    // The loop left k at the last eight schedule bytes, which are applied in the same pattern as
    // the start of a round.
    out[0] = a ^ k[0]; out[1] = static_cast<std::uint8_t>(b + k[1]);
    out[2] = static_cast<std::uint8_t>(c + k[2]); out[3] = d ^ k[3];
    out[4] = e ^ k[4]; out[5] = static_cast<std::uint8_t>(f + k[5]);
    out[6] = static_cast<std::uint8_t>(g + k[6]); out[7] = h ^ k[7];
}

void SaferDecrypt(const std::uint8_t in[8], const std::uint8_t schedule[kSaferScheduleSize], std::uint8_t out[8]) {
    const int rounds = Rounds(schedule);
    const std::uint8_t* k = schedule + 1 + 16 * rounds;
    std::uint8_t a = in[0] ^ k[0], b = static_cast<std::uint8_t>(in[1] - k[1]);
    std::uint8_t c = static_cast<std::uint8_t>(in[2] - k[2]), d = in[3] ^ k[3];
    std::uint8_t e = in[4] ^ k[4], f = static_cast<std::uint8_t>(in[5] - k[5]);
    std::uint8_t g = static_cast<std::uint8_t>(in[6] - k[6]), h = in[7] ^ k[7];
    for (int round = rounds; round > 0; --round) {
        // The round is taken back in opposite order: byte reordering, mixing layers, second key
        // half, then tables and first key half. Log undoes Exp, and Exp undoes Log.
        k -= 16;
        std::uint8_t t = e; e = b; b = c; c = t;
        t = f; f = d; d = g; g = t;
        Ipht(a, e); Ipht(b, f); Ipht(c, g); Ipht(d, h);
        Ipht(a, c); Ipht(e, g); Ipht(b, d); Ipht(f, h);
        Ipht(a, b); Ipht(c, d); Ipht(e, f); Ipht(g, h);
        h -= k[15]; g ^= k[14]; f ^= k[13]; e -= k[12]; d -= k[11]; c ^= k[10]; b ^= k[9]; a -= k[8];
        h = Log(h) ^ k[7]; g = static_cast<std::uint8_t>(Exp(g) - k[6]);
        f = static_cast<std::uint8_t>(Exp(f) - k[5]); e = Log(e) ^ k[4];
        d = Log(d) ^ k[3]; c = static_cast<std::uint8_t>(Exp(c) - k[2]);
        b = static_cast<std::uint8_t>(Exp(b) - k[1]); a = Log(a) ^ k[0];
    }
    out[0] = a; out[1] = b; out[2] = c; out[3] = d; out[4] = e; out[5] = f; out[6] = g; out[7] = h;
}
