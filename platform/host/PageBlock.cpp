// Blocks of the native build come from the heap, so the address sanitizer
// watches their edges.
#include "platform/file/PageBlock.h"

#include <cstdint>
#include <cstdlib>

void* AllocPageBlock(std::uint64_t size) {
    if (size == 0 || size > SIZE_MAX) return nullptr;
    return std::calloc(1, static_cast<std::size_t>(size));
}

void FreePageBlock(void* block, std::uint64_t) { std::free(block); }
