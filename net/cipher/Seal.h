// A keystream generator of the SEAL structure under a 20-byte key, its tables
// derived by a SHA-0 compression with round constants of this client's own.
// Encrypting and decrypting are one XOR with the keystream; the caller owns
// the context. Standard library only.
#pragma once
#include <cstdint>

constexpr int kSealKeystreamWords = 1024;

struct SealTables {
    std::uint32_t t[512];
    std::uint32_t s[256];
    std::uint32_t r[16];
};

struct SealContext {
    SealTables tables;
    std::int32_t counter;  // the index whose keystream comes next
    std::uint32_t keystream[kSealKeystreamWords];
    std::int32_t position; // next unused word; kSealKeystreamWords when empty
};

// The compression keyed with the key (taken big-endian) as chaining value,
// fed a block of index and fifteen zero words; five words out. Returns 0.
int SealG(const std::uint8_t key[20], std::uint32_t index, std::uint32_t out[5]);
// The compression's four round constants, for the tests.
const std::uint32_t* SealRoundConstants();
// Word n mod 5 of SealG for index n / 5.
std::uint32_t SealGamma(const std::uint8_t key[20], std::uint32_t n);
// T = Gamma(0..511), S = Gamma(4096..4351), R = Gamma(8192..8207). Returns 0.
int SealSetupTables(SealTables* tables, const std::uint8_t key[20]);
// The 1,024 keystream words of one index. Returns 0.
int SealGenerate(const SealContext* context, std::uint32_t index, std::uint32_t buffer[kSealKeystreamWords]);
// Fills the buffer with the keystream of the counter and advances it; returns
// the new counter.
std::int32_t SealNextBlock(SealContext* context);
// Builds the tables, counter 0, buffer empty. Returns 0.
int SealSetKey(SealContext* context, const std::uint8_t key[20]);
void SealEncryptWords(SealContext* context, std::uint32_t* words, int count);
void SealDecryptWords(SealContext* context, std::uint32_t* words, int count);
// The next keystream is that of counter; empties the buffer.
SealContext* SealSetCounter(SealContext* context, std::int32_t counter);
