// MacGuffin: a generalised unbalanced Feistel cipher of 64-bit blocks (four
// 16-bit words, little-endian) under a 128-bit key, 32 rounds, on the DES
// S-boxes. The caller owns the schedule; the lookup table is process-wide and
// rebuilt by every key set-up. One thread at a time. Standard library only.
#pragma once
#include <cstdint>

constexpr int kMacGuffinRounds = 32;

struct MacGuffinKey {
    std::uint16_t words[kMacGuffinRounds * 3];
};

// The combined two-bit outputs of the eight S-boxes for every 16-bit input.
void MacGuffinBuildTable();
// Each 8-byte half is taken as text: bytes after its first zero byte count
// as zero.
void MacGuffinSetKey(const std::uint8_t key[16], MacGuffinKey* schedule);
void MacGuffinEncrypt(std::uint8_t block[8], const MacGuffinKey* schedule);
void MacGuffinDecrypt(std::uint8_t block[8], const MacGuffinKey* schedule);
