// FEAL-8: 64-bit blocks under a 64-bit key. One key schedule for the whole
// process: a new Feal8SetKey replaces it. One thread at a time. Standard
// library only.
#pragma once
#include <cstdint>

void Feal8SetKey(const std::uint8_t key[8]);
void Feal8Encrypt(const std::uint8_t in[8], std::uint8_t out[8]);
void Feal8Decrypt(const std::uint8_t in[8], std::uint8_t out[8]);

// Inner steps.
std::uint8_t Feal8RotTable(std::uint8_t x);  // x rotated left by two bits
std::uint8_t Feal8S0(std::uint8_t a, std::uint8_t b);
std::uint8_t Feal8S1(std::uint8_t a, std::uint8_t b);
std::uint32_t Feal8F(std::uint32_t a, std::uint32_t b16);
std::uint32_t Feal8Fk(std::uint32_t a, std::uint32_t b);
