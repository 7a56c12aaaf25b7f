#include "engine/scene/ModelBlocks.h"

#include <mutex>
#include <utility>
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
std::size_t BytesOf(std::size_t c) { return (c + 1) * ModelBlocks::kGrain; }

// A kept block is poisoned for the address sanitizer: a stale pointer into it is reported, not read.
void MarkKept(void* block, std::size_t size, bool kept) {
#if defined(QV_POISON_KEPT)
    if (kept) ASAN_POISON_MEMORY_REGION(block, size);
    else ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block, (void)size, (void)kept;
#endif
}

// The kept blocks of one class, oldest first: those before head are taken already.
struct Queue {
    std::vector<void*> blocks;
    std::size_t head = 0;
    std::size_t Size() const { return blocks.size() - head; }
    void* Pop() {
        void* block = blocks[head++];
        if (head == blocks.size()) blocks.clear(), head = 0;
        return block;
    }
    void Push(void* block) {
        // The taken ones make room before the storage grows.
        if (head > 0 && blocks.size() == blocks.capacity()) {
            blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        blocks.push_back(block);
    }
};

class Store {
public:
    void* Take(std::size_t c) {
        void* block = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            Queue& kept = m_kept[c];
            // Oldest first: a block just let go is the last to come back, so a use after its end meets poison
            // for as long as any older block is kept.
            if (kept.Size() > 0) {
                block = kept.Pop();
                m_bytes -= BytesOf(c);
            }
        }
        if (!block) return ::operator new(BytesOf(c));
        MarkKept(block, BytesOf(c), false);
        return block;
    }
    void Give(void* block, std::size_t c) noexcept {
        MarkKept(block, BytesOf(c), true);
        const std::lock_guard<std::mutex> lock(m_lock);
        try {
            m_kept[c].Push(block);
            m_bytes += BytesOf(c);
        } catch (...) {
            // No room to keep it: back to the heap.
            MarkKept(block, BytesOf(c), false);
            ::operator delete(block);
        }
    }
    std::size_t Kept(std::size_t c) {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_kept[c].Size();
    }
    std::size_t KeptBytes() {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_bytes;
    }
    void GiveBack() noexcept {
        for (std::size_t c = 0; c < kClasses; ++c) {
            Queue kept;
            {
                const std::lock_guard<std::mutex> lock(m_lock);
                std::swap(kept, m_kept[c]);
                m_bytes -= kept.Size() * BytesOf(c);
            }
            for (std::size_t i = kept.head; i < kept.blocks.size(); ++i) {
                MarkKept(kept.blocks[i], BytesOf(c), false);
                ::operator delete(kept.blocks[i]);
            }
        }
    }

private:
    // Not a spin: the loading thread runs at a higher priority, and on one processor it would spin while
    // the main thread that holds the lock waits behind it.
    std::mutex m_lock;
    Queue m_kept[kClasses];
    std::size_t m_bytes = 0;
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

std::size_t ModelBlocks::KeptBytes() { return TheStore().KeptBytes(); }

void ModelBlocks::GiveBack() noexcept { TheStore().GiveBack(); }
