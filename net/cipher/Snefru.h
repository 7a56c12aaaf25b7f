// The compression of Snefru with 128-bit output (eight passes) and S-boxes of
// this client's own; the chaining value travels in the block. Standard
// library only.
#pragma once
#include <cstdint>

void SnefruCompress(std::uint32_t out[4], const std::uint32_t block[16]);
// The same function, unrolled.
void SnefruCompressFast(std::uint32_t out[4], const std::uint32_t block[16]);
// Entry index of S-box box (0..15; pass p uses 2p and 2p + 1), for the tests.
std::uint32_t SnefruTable(int box, unsigned index);
