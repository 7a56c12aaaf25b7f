// The small copy: every length across its move widths, at every alignment,
// copies exactly its bytes and touches nothing beside them.
#include "net/SmallCopy.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SmallCopy, EveryLengthAndAlignmentCopiesExactlyItsBytes) {
    constexpr int kGuard = 32;
    for (int n = 0; n <= 300; ++n) {
        for (int shift = 0; shift < 16; ++shift) {
            // Source and destination exactly n bytes on the heap, so a move
            // past either end is a sanitizer report; the destination also
            // sits between guard bytes that must stay.
            std::unique_ptr<std::uint8_t[]> source(new std::uint8_t[n + shift]);
            for (int i = 0; i < n + shift; ++i) source[i] = static_cast<std::uint8_t>(i * 7 + n);
            std::vector<std::uint8_t> guarded(kGuard + shift + n + kGuard, 0xEE);
            std::uint8_t* d = guarded.data() + kGuard + shift;
            CopySmall(d, source.get() + shift, n);
            for (int i = 0; i < n; ++i) ASSERT_EQ(d[i], source[shift + i]) << "n " << n << " shift " << shift;
            for (int i = 0; i < kGuard + shift; ++i) ASSERT_EQ(guarded[i], 0xEE) << "n " << n << " before";
            for (int i = 0; i < kGuard; ++i) ASSERT_EQ(d[n + i], 0xEE) << "n " << n << " after";

            std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[n + 1]);
            CopySmall(exact.get() + 1, source.get() + shift, n);
            for (int i = 0; i < n; ++i) ASSERT_EQ(exact[1 + i], source[shift + i]) << "n " << n;
        }
    }
}

TEST(SmallCopy, NegativeLengthCopiesNothing) {
    std::uint8_t from[4] = {1, 2, 3, 4}, to[4] = {};
    CopySmall(to, from, -1);
    EXPECT_EQ(to[0], 0);
}

}  // namespace
