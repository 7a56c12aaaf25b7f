// The byte queue: compaction, growth by doubling and all-or-nothing takes.
#include "net/ByteQueue.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// Checks the byte queue by predicting its exact state after each operation. Incrementing byte
// patterns stand in for traffic, so a lost, repeated or misplaced byte shows up as a value
// mismatch. One test drives the queue to chosen read and write positions and compares capacity,
// positions and contents after a further append. The others cover refused calls, the cut back to a
// smaller storage, and a long run of uneven appends and reads.
std::vector<std::uint8_t> Bytes(int n, int first) {
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), static_cast<std::uint8_t>(first));
    return v;
}

// A queue of the given storage with read and write positions set by traffic.
CByteQueue QueueAt(int storage, int readPos, int writePos) {
    // The append puts the write position at writePos and the skip then moves the read position, so
    // readPos must not exceed writePos. The unread bytes are left holding their own offsets: 8, 16
    // gives 8 to 15.
    CByteQueue q(storage);
    const auto fill = Bytes(writePos, 0);
    q.Append(writePos, fill.data());
    q.Skip(readPos);
    return q;
}

TEST(ByteQueue, AppendThatDoesNotFitCompactsAndGrowsOnlyWhenNeeded) {
    struct Case {
        int storage, readPos, writePos, append;
        int capacity, newWritePos;
    };
    const Case cases[] = {
        {16, 8, 16, 10, 32, 18},  // 8 unread + 10 > 16: doubles, then compacts
        {16, 12, 14, 4, 16, 6},   // fits after compaction: 2 unread move to 0..1
        {16, 0, 4, 4, 16, 8},     // fits behind: nothing moves
        {16, 0, 0, 100, 128, 100},  // more than twice: doubles until it fits
        {0, 0, 0, 5, 8, 5},       // no storage yet
    };
    for (const Case& c : cases) {
        CByteQueue q = QueueAt(c.storage, c.readPos, c.writePos);
        // Starting at 200 keeps the new bytes distinct from the small offsets already queued. The
        // values wrap as bytes, so the 100-byte case runs 200 to 255 and then 0 to 43.
        const auto extra = Bytes(c.append, 200);
        ASSERT_TRUE(q.Append(c.append, extra.data()));
        EXPECT_EQ(q.Capacity(), c.capacity) << c.storage << "/" << c.readPos << "/" << c.writePos;
        EXPECT_EQ(q.WritePos(), c.newWritePos);
        const int unread = c.writePos - c.readPos;
        std::vector<std::uint8_t> expected = Bytes(c.writePos, 0);
        expected.erase(expected.begin(), expected.begin() + c.readPos);
        expected.insert(expected.end(), extra.begin(), extra.end());
        ASSERT_EQ(q.Size(), unread + c.append);
        EXPECT_EQ(std::vector<std::uint8_t>(q.Front(), q.Front() + q.Size()), expected);
        // True when the storage grew or the write position did not simply advance, which means the
        // unread bytes were moved. In the second case 6 differs from 14 + 4, so they must now
        // start at offset 0 with the new bytes directly behind them. The third case skips this, as
        // nothing moved.
        if (c.capacity != c.storage || c.newWritePos != c.writePos + c.append) {
            EXPECT_EQ(q.ReadPos(), 0);
            EXPECT_EQ(std::vector<std::uint8_t>(q.Storage() + unread, q.Storage() + unread + c.append), extra);
        }
    }
}

TEST(ByteQueue, ShortTakesLeaveTheQueueUnchanged) {
    CByteQueue q(16);
    const auto four = Bytes(4, 1);
    q.Append(4, four.data());
    std::uint8_t out[8] = {};
    EXPECT_FALSE(q.Read(5, out));
    EXPECT_FALSE(q.Peek(5, out));
    EXPECT_FALSE(q.Skip(5));
    EXPECT_FALSE(q.Read(-1, out));
    EXPECT_EQ(q.Size(), 4);
    std::uint8_t peeked[4] = {};
    // Peeking and then reading must give the same four bytes, which shows that the peek consumed
    // nothing.
    ASSERT_TRUE(q.Peek(4, peeked));
    ASSERT_TRUE(q.Read(4, out));
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), four);
    EXPECT_EQ(std::vector<std::uint8_t>(peeked, peeked + 4), four);
    EXPECT_EQ(q.Size(), 0);
    EXPECT_FALSE(q.Append(-3, four.data()));
    EXPECT_FALSE(q.Append(3, nullptr));
    EXPECT_EQ(q.Size(), 0);
}

TEST(ByteQueue, ResetCutsGrownStorageBack) {
    CByteQueue q(40960);
    // Exactly twice the starting storage, so a single doubling holds it and the reset has
    // something to cut back.
    const std::vector<std::uint8_t> big(81920, 7);
    q.Append(static_cast<int>(big.size()), big.data());
    EXPECT_EQ(q.Capacity(), 81920);
    q.Reset(40960);
    EXPECT_EQ(q.Capacity(), 40960);
    EXPECT_EQ(q.Size(), 0);
    EXPECT_EQ(q.ReadPos(), 0);
}

TEST(ByteQueue, DrainedAsFastAsFilledKeepsOrderAcrossWraps) {
    CByteQueue q(64);
    int next = 0, expect = 0;
    for (int round = 0; round < 500; ++round) {
        const auto chunk = Bytes(1 + round % 23, next);
        next += static_cast<int>(chunk.size());
        q.Append(static_cast<int>(chunk.size()), chunk.data());
        std::uint8_t out[32];
        // Chunks cycle through 1 to 23 bytes while at most 17 leave per round, so a backlog builds
        // only over the chunks of 18 to 23. It peaks at 15 + 23 = 38 unread bytes and is gone two
        // rounds into the next cycle.
        const int take = q.Size() < 17 ? q.Size() : 17;
        ASSERT_TRUE(q.Read(take, out));
        for (int i = 0; i < take; ++i) ASSERT_EQ(out[i], static_cast<std::uint8_t>(expect++));
    }
    // With at most 38 bytes unread, moving them to the front always makes room in 64, so the
    // storage must not have grown.
    EXPECT_EQ(q.Capacity(), 64);
}

}  // namespace
