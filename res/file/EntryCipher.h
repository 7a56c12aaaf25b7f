// Deciphering of archive entries: one DES round with an all-zero subkey (its
// own inverse) on chosen 8-byte blocks, plus a byte shuffle of some others.
#pragma once
#include <cstddef>
#include <cstdint>

namespace EntryCipher {

// IP, L ^= f(R) with a zero subkey, IP inverse (the halves are not swapped).
void TransformBlock(std::uint8_t* block);
// The shuffle of an untreated block, reader's direction.
void ShuffleBlock(std::uint8_t* block);
// Mixed mode over size / 8 whole blocks: blocks below 20 and every cycle-th
// get the round; every 7th of the rest is shuffled.
void DecipherMixed(std::uint8_t* data, std::size_t size, std::uint32_t cycle);
// The first 20 blocks (fewer when shorter) get the round.
void DecipherFirstBlocks(std::uint8_t* data, std::size_t size);
// The mixed-mode cycle of an entry from the decimal digits of its packed size.
std::uint32_t CycleOf(std::uint32_t packedSize);

}  // namespace EntryCipher
