// CRYPTON 1.0: 128-bit blocks as four 32-bit words, keys of 65 to 256 bits,
// 12 rounds. One encryption and one decryption schedule for the whole
// process: a new CryptonSetKey replaces both. One thread at a time. Standard
// library only.
#pragma once
#include <cstdint>

constexpr int kCryptonRoundKeys = 13;

struct CryptonSchedule {
    std::uint32_t keys[kCryptonRoundKeys][4];
};

// The four S-boxes, computed from one 8-bit involution; the substitution and
// the bit permutation then run on bytes and masks directly.
void CryptonBuildTables();
// key: as many 32-bit words as the length needs (four for 65..128 bits, six
// for 129..192, eight for 193..256; the words are taken whole, each holding
// four key bytes lowest first, and missing words count as zero). Returns the
// decryption schedule; null for a length outside 65..256, which leaves both
// schedules as they were.
const CryptonSchedule* CryptonSetKey(const std::uint32_t* key, int bits);
// Under the encryption schedule; returns out.
std::uint32_t* CryptonEncrypt(const std::uint32_t in[4], std::uint32_t out[4]);
// Under the decryption schedule.
void CryptonDecrypt(const std::uint32_t in[4], std::uint32_t out[4]);
