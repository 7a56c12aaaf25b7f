// SAFER K-64, K-128, SK-64 and SK-128: 64-bit blocks, a key of two 8-byte
// halves (equal halves give the 64-bit-key variants), at most 13 rounds.
// SaferInitTables must run once before any key expansion. Standard library
// only.
#pragma once
#include <cstdint>

constexpr int kSaferMaxRounds = 13;
// One byte for the round count, then 8 bytes per key of the 2 x rounds + 1 keys.
constexpr int kSaferScheduleSize = 1 + 8 * (1 + 2 * kSaferMaxRounds);

// The exponent and logarithm tables (base 45 modulo 257), process-wide.
void SaferInitTables();
// strengthened selects the SK schedule. Returns the round count used: the
// request, limited to 13.
int SaferExpandKey(const std::uint8_t key1[8], const std::uint8_t key2[8], int rounds, bool strengthened,
                   std::uint8_t schedule[kSaferScheduleSize]);
void SaferEncrypt(const std::uint8_t in[8], const std::uint8_t schedule[kSaferScheduleSize], std::uint8_t out[8]);
void SaferDecrypt(const std::uint8_t in[8], const std::uint8_t schedule[kSaferScheduleSize], std::uint8_t out[8]);
