// How much physical memory the machine has, and giving freed heap memory back.
#pragma once
#include <cstdint>

std::uint64_t TotalPhysicalMemory();
// Gives the free blocks of the process heap back to the system where it can.
void CompactHeap();
