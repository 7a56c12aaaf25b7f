// Counts the bytes asked of operator new while a scope is open, so a test
// can bound what a call allocates. Every test program that links this gets
// the counting operator new; outside a scope it only allocates. A sanitizer
// build keeps the sanitizer's allocator and counts nothing (Bytes() is 0).
#pragma once
#include <cstddef>

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    // Bytes asked for since the scope opened (freed ones included).
    std::size_t Bytes() const;
};
