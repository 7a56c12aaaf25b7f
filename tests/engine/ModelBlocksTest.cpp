// The kept blocks of model instances: a block let go comes back for its size
// class, large blocks are not kept, and two threads may take and give at once.
#include "engine/scene/ModelBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(ModelBlocks, GivenBlocksComeBackForTheirSizeClass) {
    struct Case {
        std::size_t given, taken;
        bool same;
    };
    const Case cases[] = {
        {100, 100, true},
        {100, 97, true},    // 97..112 share a class
        {100, 113, false},  // the next class
        {1, 16, true},
        {0, 1, true},
        {ModelBlocks::kLargest, ModelBlocks::kLargest - 15, true},
        {ModelBlocks::kLargest + 1, ModelBlocks::kLargest + 1, false},  // to the heap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " then " << c.taken);
        void* block = ModelBlocks::Take(c.given);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0xAB, c.given);
        const std::size_t kept = c.given > ModelBlocks::kLargest ? 0 : ModelBlocks::Kept(c.given) + 1;
        ModelBlocks::Give(block, c.given);
        EXPECT_EQ(ModelBlocks::Kept(c.given), kept);
        void* again = ModelBlocks::Take(c.taken);
        if (c.same) EXPECT_EQ(again, block);
        else EXPECT_EQ(ModelBlocks::Kept(c.given), kept);  // taken from another class, or the heap
        ModelBlocks::Give(again, c.taken);
    }
    ModelBlocks::Give(nullptr, 64);  // nothing
}

TEST(ModelBlocks, AllocatorServesAVectorAndTwoThreadsAtOnce) {
    std::vector<int, ModelAllocator<int>> numbers;
    for (int i = 0; i < 2000; ++i) numbers.push_back(i);  // grows past the largest class
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);

    // Each thread writes its own mark into every block it holds: a block handed to both would show the other's.
    const auto work = [](std::uint8_t mark, bool* clean) {
        std::vector<std::pair<std::uint8_t*, std::size_t>> held;
        for (int round = 0; round < 200; ++round) {
            for (std::size_t size = 16; size <= 512; size += 48) {
                auto* block = static_cast<std::uint8_t*>(ModelBlocks::Take(size));
                std::memset(block, mark, size);
                held.emplace_back(block, size);
            }
            for (const auto& [block, size] : held) {
                if (block[0] != mark || block[size - 1] != mark) *clean = false;
                ModelBlocks::Give(block, size);
            }
            held.clear();
        }
    };
    bool firstClean = true, secondClean = true;
    std::thread other(work, std::uint8_t{1}, &secondClean);
    work(2, &firstClean);
    other.join();
    EXPECT_TRUE(firstClean);
    EXPECT_TRUE(secondClean);
}

}  // namespace
