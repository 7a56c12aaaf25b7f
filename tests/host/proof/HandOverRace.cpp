// Proof that the thread sanitizer's build sees a hand-over between threads
// that is not synchronised, as the world's model thread would make one with a
// count that publishes nothing: built sound (the count released and acquired)
// and broken (QV_BROKEN_HANDOVER: a relaxed count), the broken one must be
// reported.
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main() {
    constexpr int kItems = 1000;
#if defined(QV_BROKEN_HANDOVER)
    constexpr std::memory_order kPublish = std::memory_order_relaxed, kSee = std::memory_order_relaxed;
#else
    constexpr std::memory_order kPublish = std::memory_order_release, kSee = std::memory_order_acquire;
#endif
    // As the world's: a vector reserved in advance, appended by one thread, read by the other up to the count.
    std::vector<int> items;
    items.reserve(kItems);
    std::atomic<int> pending{0};
    std::thread loader([&] {
        for (int i = 0; i < kItems; ++i) {
            items.push_back(i);
            pending.fetch_add(1, kPublish);
        }
    });
    long sum = 0;
    for (int taken = 0; taken < kItems;) {
        const int n = pending.load(kSee);
        for (; taken < n; ++taken) sum += items[static_cast<std::size_t>(taken)];
        if (taken < kItems) std::this_thread::yield();
    }
    loader.join();
    std::printf("handed over: %ld\n", sum);
    return sum == static_cast<long>(kItems) * (kItems - 1) / 2 ? 0 : 1;
}
