// Encrypts a 32-bit value into a 16-byte block with CRYPTON under a 256-bit
// key setting. The key is set up on the first call and shared with every
// other CRYPTON user: a CRYPTON key set up in between replaces it. One thread
// at a time. Standard library only.
#pragma once
#include <cstdint>

constexpr int kValueKeyWords = 8;

// The block of the value and three zero words, encrypted; returns out.
std::uint8_t* EncryptValueBlock(std::uint32_t value, std::uint8_t out[16]);

// The key in use: the built-in default until a setting replaced it.
const std::uint32_t* GetValueEncryptorKey();
// Takes kValueKeyWords words; null restores the default. The next
// EncryptValueBlock sets the key up again.
void SetValueEncryptorKey(const std::uint32_t* words);
