/*
 * Wraps two Windows memory calls; a failed size query gives 0.
 */
#include "platform/shell/Memory.h"

#include "platform/win/Win.h"

std::uint64_t TotalPhysicalMemory() {
    MEMORYSTATUSEX status = {};
    // Windows rejects the call unless the size is filled in first.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) return 0;
    return status.ullTotalPhys;
}

void CompactHeap() { HeapCompact(GetProcessHeap(), 0); }
