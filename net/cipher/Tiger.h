// A hash of the Tiger structure (192 bits) with S-boxes of this client's own.
// Message words are little-endian. Standard library only.
#pragma once
#include <cstdint>

// One compression of a 64-byte block into the three chaining words.
void TigerCompress(const std::uint8_t block[64], std::uint64_t state[3]);
// The whole message: the published start values, the blocks, then a 0x01
// byte, zeros to 56 bytes modulo 64 and the length in bits (64 bits).
void TigerHash(const std::uint8_t* data, std::uint32_t length, std::uint64_t result[3]);
// Entry index of S-box box (0..3), for the tests.
std::uint64_t TigerTable(int box, unsigned index);
