#include "engine/scene/ModelBlocks.h"

#include <mutex>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_POISON_KEPT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_POISON_KEPT 1
#endif
#if defined(QV_POISON_KEPT)
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr std::size_t kClasses = ModelBlocks::kLargest / ModelBlocks::kGrain;

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / ModelBlocks::kGrain; }

// A kept block is poisoned for the address sanitizer, so that a use after its end is still caught.
void MarkKept(void* block, std::size_t size, bool kept) {
#if defined(QV_POISON_KEPT)
    if (kept) ASAN_POISON_MEMORY_REGION(block, size);
    else ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block, (void)size, (void)kept;
#endif
}

class Store {
public:
    void* Take(std::size_t c) {
        void* block = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            std::vector<void*>& kept = m_kept[c];
            if (!kept.empty()) {
                block = kept.back();
                kept.pop_back();
            }
        }
        const std::size_t bytes = (c + 1) * ModelBlocks::kGrain;
        if (!block) return ::operator new(bytes);
        MarkKept(block, bytes, false);
        return block;
    }
    void Give(void* block, std::size_t c) noexcept {
        MarkKept(block, (c + 1) * ModelBlocks::kGrain, true);
        const std::lock_guard<std::mutex> lock(m_lock);
        try {
            m_kept[c].push_back(block);
        } catch (...) {
            // No room to keep it: back to the heap.
            MarkKept(block, (c + 1) * ModelBlocks::kGrain, false);
            ::operator delete(block);
        }
    }
    std::size_t Kept(std::size_t c) {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_kept[c].size();
    }

private:
    // Not a spin: the loading thread runs at a higher priority, and on one processor it would spin while
    // the main thread that holds the lock waits behind it.
    std::mutex m_lock;
    std::vector<void*> m_kept[kClasses];
};

// Never destroyed: an instance may end in a destructor that runs at exit.
Store& TheStore() {
    static Store* store = new Store;
    return *store;
}

}  // namespace

void* ModelBlocks::Take(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    return TheStore().Take(ClassOf(size));
}

void ModelBlocks::Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) return ::operator delete(block);
    TheStore().Give(block, ClassOf(size));
}

std::size_t ModelBlocks::Kept(std::size_t size) { return size > kLargest ? 0 : TheStore().Kept(ClassOf(size)); }
