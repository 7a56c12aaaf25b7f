/*
 * Replaces the global operator new and delete with malloc and free, adding each request's size to
 * an atomic total while a scope is open. Constructing the scope object zeroes the total and opens
 * the scope; destroying it closes it. The counters are shared by the whole program, so other
 * threads' requests count too.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_SANITIZER_ALLOCATOR 1
#endif

namespace {
std::atomic<int> g_open{0};
std::atomic<std::size_t> g_bytes{0};

[[maybe_unused]] void* Allocate(std::size_t n) {
    if (g_open.load(std::memory_order_relaxed) > 0) g_bytes.fetch_add(n, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new above would take for a failure and throw.
    return std::malloc(n ? n : 1);
}
}  // namespace

#ifndef QV_SANITIZER_ALLOCATOR
// Plain malloc and free, as the library's own; the array forms come through these.
void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

AllocationCount::AllocationCount() {
    g_bytes = 0;
    ++g_open;
}

AllocationCount::~AllocationCount() { --g_open; }

std::size_t AllocationCount::Bytes() const { return g_bytes.load(); }
