// Blocks of the native build come from the heap, so the address sanitizer
// watches their edges; each starts at a page, as the system's do.
#include "platform/file/PageBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t kPage = 4096;
}  // namespace

void* AllocPageBlock(std::uint64_t size) {
    if (size == 0 || size > SIZE_MAX - kPage) return nullptr;
    const std::size_t whole = (static_cast<std::size_t>(size) + kPage - 1) / kPage * kPage;
    void* block = std::aligned_alloc(kPage, whole);
    if (block) std::memset(block, 0, whole);
    return block;
}

void FreePageBlock(void* block, std::uint64_t) { std::free(block); }
