// RIPEMD-128 compression and padding, started from initial chaining words of
// this client's own. The caller holds the four chaining words; message words
// are little-endian. Standard library only.
#pragma once
#include <cstdint>

std::uint32_t* Rmd128Init(std::uint32_t state[4]);
std::uint32_t* Rmd128Compress(std::uint32_t state[4], const std::uint32_t block[16]);
// last: the message's final (lengthLow mod 64) bytes, after its whole blocks
// went through Rmd128Compress. Pads, appends the bit length and compresses
// once or twice; the state is then the digest.
std::uint32_t* Rmd128Finish(std::uint32_t state[4], const std::uint8_t* last, std::uint32_t lengthLow,
                            std::uint32_t lengthHigh);
