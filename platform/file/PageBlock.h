// Large zeroed blocks of memory straight from the system for file contents,
// outside the heap, each starting at a page. Null when the memory cannot be
// had. Thread-safe.
#pragma once
#include <cstdint>

void* AllocPageBlock(std::uint64_t size);
// size is the one given to AllocPageBlock.
void FreePageBlock(void* block, std::uint64_t size);
