// The kept blocks of model instances: a block let go comes back for its size
// class, oldest first, large blocks are not kept, what is kept can be given
// back, two threads may take and give at once, and under AddressSanitizer a
// stale instance or node is reported when touched.
#include "engine/scene/ModelBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/3dModel.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_TEST_ASAN 1
#endif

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
        ModelBlocks::GiveBack();
        EXPECT_EQ(ModelBlocks::KeptBytes(), 0u);
        void* block = ModelBlocks::Take(c.given);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, 0xAB, c.given);
        const bool keeps = c.given <= ModelBlocks::kLargest;
        ModelBlocks::Give(block, c.given);
        EXPECT_EQ(ModelBlocks::Kept(c.given), keeps ? 1u : 0u);
        // The whole class's bytes: 0 and 1 lie in the class of 16.
        EXPECT_EQ(ModelBlocks::KeptBytes(), keeps ? (c.given + 15) / 16 * 16 + (c.given == 0 ? 16 : 0) : 0u);
        void* again = ModelBlocks::Take(c.taken);
        if (c.same) EXPECT_EQ(again, block);
        else EXPECT_EQ(ModelBlocks::Kept(c.given), keeps ? 1u : 0u);  // taken from another class, or the heap
        ModelBlocks::Give(again, c.taken);
    }
    ModelBlocks::Give(nullptr, 64);  // nothing
    ModelBlocks::GiveBack();
    EXPECT_EQ(ModelBlocks::KeptBytes(), 0u);
    EXPECT_EQ(ModelBlocks::Kept(100), 0u);
}

TEST(ModelBlocks, KeptBlocksComeBackOldestFirst) {
    ModelBlocks::GiveBack();
    // Taken and given in rounds, as map loads and unloads do, with blocks taken between the gives.
    std::vector<void*> order;
    std::vector<void*> held;
    for (int i = 0; i < 40; ++i) held.push_back(ModelBlocks::Take(200));
    for (int i = 0; i < 40; ++i) {
        ModelBlocks::Give(held[static_cast<std::size_t>(i)], 200);
        order.push_back(held[static_cast<std::size_t>(i)]);
        if (i % 3 == 2) {  // one taken back: the oldest kept
            void* taken = ModelBlocks::Take(200);
            ASSERT_EQ(taken, order.front()) << i;
            order.erase(order.begin());
            ModelBlocks::Give(taken, 200);
            order.push_back(taken);
        }
    }
    ASSERT_EQ(ModelBlocks::Kept(200), order.size());
    for (void* expected : order) EXPECT_EQ(ModelBlocks::Take(200), expected);
    for (void* block : order) ModelBlocks::Give(block, 200);
    EXPECT_EQ(ModelBlocks::KeptBytes(), 40u * 208u);
    ModelBlocks::GiveBack();
    EXPECT_EQ(ModelBlocks::Kept(200), 0u);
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
            if (round % 50 == 49) ModelBlocks::GiveBack();
        }
    };
    bool firstClean = true, secondClean = true;
    std::thread other(work, std::uint8_t{1}, &secondClean);
    work(2, &firstClean);
    other.join();
    EXPECT_TRUE(firstClean);
    EXPECT_TRUE(secondClean);
}

// Reads one byte through a pointer whose object has ended.
int Touch(const void* at) { return *static_cast<const volatile std::uint8_t*>(at); }

// A map's worth of instances (or nodes) ended, the next map's first one made, then a pointer kept from the
// first map used: it points into a kept block and the sanitizer reports it.
TEST(ModelBlocksDeathTest, AStaleInstanceOrNodeIsReportedWhenTouched) {
#if !defined(QV_TEST_ASAN)
    GTEST_SKIP() << "needs AddressSanitizer";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto staleInstance = [] {
        std::vector<C3dModelInstance*> map;
        for (int i = 0; i < 8; ++i) map.push_back(new C3dModelInstance);
        C3dModelInstance* stale = map.back();
        for (C3dModelInstance* m : map) delete m;
        C3dModelInstance* next = new C3dModelInstance;
        next->m_alpha = 7;
        return Touch(&stale->m_alpha);
    };
    const auto staleNode = [] {
        C3dModelInstance owner;
        std::vector<C3dNode*> nodes;
        for (int i = 0; i < 8; ++i) nodes.push_back(new C3dNode(&owner));
        C3dNode* stale = nodes.back();
        for (C3dNode* n : nodes) delete n;
        C3dNode* next = new C3dNode(&owner);
        next->m_cover = true;
        return Touch(&stale->m_cover);
    };
    EXPECT_DEATH(staleInstance(), "AddressSanitizer: (use-after-poison|heap-use-after-free)");
    EXPECT_DEATH(staleNode(), "AddressSanitizer: (use-after-poison|heap-use-after-free)");
#endif
}

}  // namespace
