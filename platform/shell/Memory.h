// How much physical memory the machine has.
#pragma once
#include <cstdint>

std::uint64_t TotalPhysicalMemory();
