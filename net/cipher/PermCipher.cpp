/*
 * Encrypts 4- or 8-byte blocks with a nested Feistel network whose round functions look up
 * key-dependent byte permutations. PermCipherSetKey seeds a byte generator with PermGenSeed and
 * shuffles the tables with the output of PermGenNext. Encryption and decryption go through
 * XorRound to PermCipherRound, which calls XorRound again on halves until two bytes are left. The
 * shared g_counter decides which tables a round takes, so the order of the calls matters.
 */
#include "net/cipher/PermCipher.h"

#include <cstring>

namespace {

// Index of the next table to use. Each two-byte round takes four: a 4-byte block uses 4 x 4 = 16
// tables, an 8-byte block 4 x 4 x 4 = 64.
std::int32_t g_counter = 0;

bool Usable(const PermCipherKey* k) {
    return k && (k->blockLen == 4 || k->blockLen == 8) && k->quarter1 == k->blockLen * k->blockLen / 4;
}

void XorRound(const PermCipherKey* k, const std::uint8_t* from, std::uint8_t* into, int m) {
    // Four bytes are enough, as m is at most half of an 8-byte block.
    std::uint8_t t[4];
    PermCipherRound(k, from, t, m);
    for (int i = 0; i < m; ++i) into[i] ^= t[i];
}

}  // namespace

void PermKeyMix(std::uint8_t tables[4][256], const std::uint8_t* key, int keyLength) {
    // Starting from the length tells repeating keys apart: the bytes 41 and 41 41 cycle to the
    // same stream, but j starts at 1 and at 2.
    unsigned j = static_cast<unsigned>(keyLength) & 0xff;
    int i = 0;
    for (int t = 0; t < 4; ++t) {
        std::uint8_t* T = tables[t];
        unsigned s = 0;
        for (int pass = 0; pass < 8; ++pass, s += static_cast<unsigned>(t)) {
            for (unsigned k = 0; k < 256; ++k) {
                j = (j + T[(s + k) & 0xff] + key[i]) & 0xff;
                const std::uint8_t x = T[k];
                T[k] = T[j];
                T[j] = x;
                // i and j run on across passes and tables. keyLength must not be 0 here;
                // PermGenSeed checks that.
                i = (i + 1) % keyLength;
            }
        }
    }
}

int PermGenSeed(const std::uint8_t* key, int keyLength, PermGenState* state) {
    if (!key || keyLength < 1 || !state) return -1;
    for (int t = 0; t < 4; ++t)
        for (int v = 0; v < 256; ++v) state->banks[0][t][v] = static_cast<std::uint8_t>(v);
    PermKeyMix(state->banks[0], key, keyLength);
    std::memcpy(state->banks[1], state->banks[0], sizeof state->banks[0]);
    state->table = 0;
    state->position = 0;
    state->bank = 0;
    return 0;
}

std::uint8_t PermGenNext(PermGenState* state) {
    const std::uint8_t (*a)[256] = state->banks[state->bank];
    const std::uint8_t c = state->table, b = state->position;
    const std::uint8_t d = c ^ a[0][b];
    const std::uint8_t e = b ^ a[1][d];
    const std::uint8_t f = d ^ a[2][e];
    const std::uint8_t result = e ^ a[3][f];
    std::uint8_t* other = state->banks[state->bank ^ 1][c];
    // Only the idle bank is changed, so the four lookups read fixed tables for 4 x 256 = 1024
    // calls; then the banks change places.
    const std::uint8_t x = other[b];
    other[b] = other[f];
    other[f] = x;
    if (++state->position == 0 && ++state->table > 3) {
        state->table = 0;
        state->bank ^= 1;
    }
    return result;
}

int PermCipherSetKey(const std::uint8_t* key, int keyLength, PermCipherKey* schedule, int blockLen) {
    if (!key || keyLength < 1 || !schedule || (blockLen != 4 && blockLen != 8)) return -1;
    PermGenState gen;
    PermGenSeed(key, keyLength, &gen);
    const int n = blockLen * blockLen;
    for (int t = 0; t < n; ++t) {
        std::uint8_t* T = schedule->tables[t];
        for (int v = 0; v < 256; ++v) T[v] = static_cast<std::uint8_t>(v);
        for (int j = 0; j < 256; ++j) {
            const std::uint8_t r = PermGenNext(&gen);
            const std::uint8_t x = T[j];
            T[j] = T[r];
            T[r] = x;
        }
    }
    schedule->blockLen = blockLen;
    schedule->zero = 0;
    schedule->quarter1 = n / 4;
    schedule->quarter2 = 2 * n / 4;
    schedule->quarter3 = 3 * n / 4;
    return 0;
}

void PermCipherRound(const PermCipherKey* k, const std::uint8_t* in, std::uint8_t* out, int m) {
    if (m == 2) {
        const std::int32_t g = g_counter;
        std::uint8_t y1 = k->tables[g][in[0]] ^ in[1];
        std::uint8_t y0 = k->tables[g + 1][y1] ^ in[0];
        y1 ^= k->tables[g + 2][y0];
        y0 ^= k->tables[g + 3][y1];
        g_counter = g + 4;
        out[0] = y0;
        out[1] = y1;
        return;
    }
    const int h = m / 2;
    std::memcpy(out, in, static_cast<std::size_t>(m));
    std::uint8_t* left = out;
    std::uint8_t* right = out + h;
    XorRound(k, in, right, h);     // right out = right in ^ round(left in)
    XorRound(k, right, left, h);   // left out = left in ^ round(right out)
    XorRound(k, left, right, h);
    XorRound(k, right, left, h);
}

int PermCipherEncrypt(std::uint8_t* block, const PermCipherKey* k) {
    if (!block || !Usable(k)) return -1;
    const int h = k->blockLen / 2;
    std::uint8_t* l = block;
    std::uint8_t* r = block + h;
    g_counter = 0;
    XorRound(k, l, r, h);
    XorRound(k, r, l, h);
    XorRound(k, l, r, h);
    XorRound(k, r, l, h);
    return 0;
}

int PermCipherDecrypt(std::uint8_t* block, const PermCipherKey* k) {
    if (!block || !Usable(k)) return -1;
    const int h = k->blockLen / 2;
    std::uint8_t* l = block;
    std::uint8_t* r = block + h;
    // Rounds are undone last to first, but each must read its own tables in forward order, so the
    // counter is set to the round's first table every time. For 8-byte blocks these are 48, 32, 16
    // and 0.
    g_counter = k->quarter3;
    XorRound(k, r, l, h);
    g_counter = k->quarter2;
    XorRound(k, l, r, h);
    g_counter = k->quarter1;
    XorRound(k, r, l, h);
    g_counter = 0;
    XorRound(k, l, r, h);
    return 0;
}
