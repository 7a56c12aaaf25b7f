// Memory for the model instances a map load makes and its unload ends: the
// instances, their nodes, and the lists in them. Blocks let go are kept by
// size class for the next load instead of going back to the heap, which would
// hand their pages back to the system and fault them in again on the next map;
// the next map's load gives back what it did not take (GiveBack). Kept blocks
// are taken oldest first, and under AddressSanitizer they are poisoned while
// kept, so a pointer that outlived its instance or node is reported when used.
// Either thread may take or give; blocks over kLargest bytes go to the heap.
#pragma once
#include <cstddef>
#include <new>

class ModelBlocks {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 4096;

    // A block of at least size bytes, aligned for any standard type; throws std::bad_alloc as new does.
    static void* Take(std::size_t size);
    // A block taken with the same size; null does nothing.
    static void Give(void* block, std::size_t size) noexcept;
    // The blocks of size's class kept for taking now.
    static std::size_t Kept(std::size_t size);
    // The bytes of every kept block.
    static std::size_t KeptBytes();
    // Every kept block back to the heap.
    static void GiveBack() noexcept;
};

// The standard allocator interface over ModelBlocks, for the containers of the same instances.
template <class T>
struct ModelAllocator {
    using value_type = T;
    ModelAllocator() = default;
    template <class U>
    ModelAllocator(const ModelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(ModelBlocks::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { ModelBlocks::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ModelAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const ModelAllocator<U>&) const noexcept {
        return false;
    }
};
