// The compression function of the first SHA (SHA-0: no rotation in the
// message schedule) with the four round constants as an argument, behind the
// keystream generator's table derivation. Standard library only.
#pragma once
#include <cstdint>

// chain: five words, updated with feed-forward. block: sixteen words.
void Sha0Compress(std::uint32_t chain[5], const std::uint32_t block[16], const std::uint32_t constants[4]);
