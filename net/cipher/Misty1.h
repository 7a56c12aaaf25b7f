// A cipher of the MISTY1 structure with 7-bit and 9-bit S-boxes of this
// client's own: 64-bit blocks as two 32-bit words, 128-bit keys as four
// (each word's high half first), 8 rounds. Standard library only.
#pragma once
#include <cstdint>

// The eight key words, the eight derived words, and the derived words split
// into their low 9 and high 7 bits.
struct Misty1Key {
    std::uint32_t words[32];
};

void Misty1SetKey(Misty1Key* key, const std::uint32_t words[4]);
void Misty1Encrypt(const Misty1Key* key, const std::uint32_t in[2], std::uint32_t out[2]);
void Misty1Decrypt(const Misty1Key* key, const std::uint32_t in[2], std::uint32_t out[2]);
// Zeroes the whole schedule; returns 0.
int Misty1ClearKey(Misty1Key* key);

// Inner steps.
std::uint32_t Misty1Fi(std::uint32_t in, std::uint32_t subkey);
std::uint32_t Misty1Fo(const Misty1Key* key, std::uint32_t in, int round);
std::uint32_t Misty1Fl(const Misty1Key* key, std::uint32_t in, int index);
std::uint32_t Misty1FlInv(const Misty1Key* key, std::uint32_t in, int index);

// The S-boxes, for the tests: permutations of 0..127 and 0..511.
std::uint32_t Misty1S7(std::uint32_t x);
std::uint32_t Misty1S9(std::uint32_t x);
