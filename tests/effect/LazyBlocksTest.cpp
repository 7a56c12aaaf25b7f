// Tables made in blocks on first use: they read as full tables of first values.
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/LazyBlocks.h"

namespace {

struct Slot {
    float x = 0.0f;
    std::int32_t key = 0;
};

TEST(LazyBlocksTest, ReadsAsAFullTableOfFirstValues) {
    LazyBlocks<Slot, 20, 8> table;  // the last block only partly inside the table
    const auto& view = table;
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(view[i].key, 0) << i;
    struct Write {
        std::size_t at;
        std::int32_t key;
    };
    const Write writes[] = {{0, 5}, {7, 6}, {8, 7}, {19, 8}, {3, 9}};
    for (const Write& w : writes) table[w.at].key = w.key;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::int32_t expected = 0;
        for (const Write& w : writes)
            if (w.at == i) expected = w.key;
        EXPECT_EQ(view[i].key, expected) << i;
        EXPECT_EQ(table[i].key, expected) << i;
    }
    // A made element stays where it is while other blocks are made.
    Slot* first = &table[1];
    table[15].x = 2.0f;
    EXPECT_EQ(&table[1], first);
    table.Reset();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(view[i].key, 0) << i;
        EXPECT_EQ(view[i].x, 0.0f) << i;
    }
    EXPECT_EQ(&table[1], first);
}

// Debug and sanitizer builds stop at an index past the table, also one inside the last block's storage.
TEST(LazyBlocksDeathTest, AnIndexPastTheTableStops) {
#if defined(NDEBUG)
    GTEST_SKIP() << "checked in debug and sanitizer builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LazyBlocks<Slot, 20, 8> table;
    const auto& view = table;
    for (const std::size_t at : {std::size_t{20}, std::size_t{23}, std::size_t{24}, std::size_t{1000}}) {
        SCOPED_TRACE(at);
        EXPECT_DEATH(table[at].key = 1, "index past the table");
        EXPECT_DEATH((void)view[at].key, "index past the table");
        EXPECT_DEATH((void)view.BlockOf(at), "index past the table");
    }
#endif
}

}  // namespace
