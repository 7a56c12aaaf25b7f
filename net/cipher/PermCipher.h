// A block cipher of this client's own on key-dependent byte permutations:
// blocks of 4 or 8 bytes, keys of any length of at least one byte, four
// Feistel rounds at each level of halving. The caller owns the schedule; the
// table counter is process-wide, so one thread at a time. Standard library
// only.
#pragma once
#include <cstdint>

constexpr int kPermMaxTables = 64;

struct PermCipherKey {
    std::int32_t blockLen;  // 4 or 8
    std::int32_t zero;
    std::int32_t quarter1, quarter2, quarter3;  // first tables of top-level rounds 2, 3 and 4
    std::uint8_t tables[kPermMaxTables][256];   // blockLen x blockLen permutations used
};

// The generator that shuffles the tables during key set-up.
struct PermGenState {
    std::uint8_t table;     // 0..3
    std::uint8_t position;
    std::int32_t bank;      // 0 or 1
    std::uint8_t banks[2][4][256];
};

// 0, or -1 for a missing key or schedule, a key shorter than one byte, or a
// block length other than 4 and 8 (5 to 7 do not halve down to two bytes);
// the schedule is untouched then.
int PermCipherSetKey(const std::uint8_t* key, int keyLength, PermCipherKey* schedule, int blockLen);
// In place. 0, or -1 for a missing block or schedule, or a schedule that
// PermCipherSetKey did not fill.
int PermCipherEncrypt(std::uint8_t* block, const PermCipherKey* schedule);
int PermCipherDecrypt(std::uint8_t* block, const PermCipherKey* schedule);
// 0, or -1 for a missing argument or a key shorter than one byte.
int PermGenSeed(const std::uint8_t* key, int keyLength, PermGenState* state);

// Inner steps.
void PermKeyMix(std::uint8_t tables[4][256], const std::uint8_t* key, int keyLength);
std::uint8_t PermGenNext(PermGenState* state);
// out = the m-byte round of in, from the tables at the table counter on.
void PermCipherRound(const PermCipherKey* schedule, const std::uint8_t* in, std::uint8_t* out, int m);
