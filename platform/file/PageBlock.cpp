/*
 * Reserves and commits pages in one call; MEM_RELEASE needs size 0, so the free ignores the
 * caller's size.
 */
#include "platform/file/PageBlock.h"

#include "platform/win/Win.h"

void* AllocPageBlock(std::uint64_t size) {
    if (size == 0 || size > SIZE_MAX) return nullptr;
    return VirtualAlloc(nullptr, static_cast<SIZE_T>(size), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void FreePageBlock(void* block, std::uint64_t) {
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}
