// The native build asks the system for its page count.
#include "platform/shell/Memory.h"

#include <unistd.h>

std::uint64_t TotalPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
}

// The native allocator keeps its own free lists.
void CompactHeap() {}
