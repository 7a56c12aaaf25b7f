// A cipher of the CAST-128 structure with eight tables of this client's own:
// 64-bit blocks, keys of 1 to 16 bytes (zero-padded), 12 rounds for keys of up
// to 10 bytes and 16 above. The caller owns the schedule. Standard library
// only.
#pragma once
#include <cstdint>

struct Cast128Key {
    std::uint32_t mask[16];
    std::uint32_t rotate[16];  // 0..31
    int rounds;
};

// Keys longer than 16 bytes are cut to 16, shorter ones padded with zero
// bytes (a length below 1 gives the all-zero key).
void Cast128SetKey(Cast128Key* key, const std::uint8_t* bytes, int length);
void Cast128Encrypt(const Cast128Key* key, const std::uint8_t in[8], std::uint8_t out[8]);
void Cast128Decrypt(const Cast128Key* key, const std::uint8_t in[8], std::uint8_t out[8]);
// Entry index of table box (1..8), for the tests.
std::uint32_t Cast128Table(int box, unsigned index);
