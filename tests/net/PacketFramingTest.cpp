// Framing by the packet-length table over a byte queue: whole packets only,
// and hostile lengths never read again forever or written past the buffer.
#include "net/ByteQueue.h"
#include "net/PacketFraming.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Head(int id, int rest) {
    Bytes b(2 + rest, 0xAB);
    b[0] = static_cast<std::uint8_t>(id);
    b[1] = static_cast<std::uint8_t>(id >> 8);
    return b;
}

Bytes Variable(int id, int declared, int actual) {
    Bytes b = Head(id, actual - 2);
    if (b.size() > 2) b[2] = static_cast<std::uint8_t>(declared);
    if (b.size() > 3) b[3] = static_cast<std::uint8_t>(declared >> 8);
    return b;
}

struct Case {
    const char* name;
    Bytes stream;
    std::size_t capacity;
    FrameResult result;
    int taken;   // bytes copied out when Taken
    int left;    // bytes still queued afterwards
};

TEST(PacketFraming, TableOfStreams) {
    const Case cases[] = {
        {"one byte", {0x16}, 20480, FrameResult::Incomplete, 0, 1},
        {"fixed exactly full", Head(0x0116, 15), 20480, FrameResult::Taken, 17, 0},
        {"fixed one short", Head(0x0116, 14), 20480, FrameResult::Incomplete, 0, 16},
        {"fixed and the next", [] { Bytes b = Head(0x0116, 15); b.push_back(0x64); return b; }(), 20480,
         FrameResult::Taken, 17, 1},
        {"variable three bytes", Variable(0x0069, 40, 3), 20480, FrameResult::Incomplete, 0, 3},
        {"variable one short", Variable(0x0069, 40, 39), 20480, FrameResult::Incomplete, 0, 39},
        {"variable exactly full", Variable(0x0069, 40, 40), 20480, FrameResult::Taken, 40, 0},
        {"variable head only", Variable(0x0069, 4, 4), 20480, FrameResult::Taken, 4, 0},
        {"unknown id is two bytes", Head(0x0063, 3), 20480, FrameResult::Taken, 2, 3},
        {"0x02BF is twelve", Head(0x02BF, 12), 20480, FrameResult::Taken, 12, 2},
        {"0x02C0 is four", Head(0x02C0, 2), 20480, FrameResult::Taken, 4, 0},
        {"variable length 0", Variable(0x0069, 0, 10), 20480, FrameResult::Unusable, 0, 0},
        {"variable length 3", Variable(0x0069, 3, 10), 20480, FrameResult::Unusable, 0, 0},
        {"variable beyond capacity", Variable(0x0069, 20481, 30), 20480, FrameResult::Unusable, 0, 0},
        {"variable at capacity", Variable(0x0069, 64, 64), 64, FrameResult::Taken, 64, 0},
        {"variable 65535", Variable(0x0069, 65535, 8), 20480, FrameResult::Unusable, 0, 0},
        {"fixed beyond a small buffer", Head(0x0282, 282), 100, FrameResult::Unusable, 0, 0},
        {"empty", {}, 20480, FrameResult::Incomplete, 0, 0},
        {"unknown id alone", Head(0x0063, 0), 20480, FrameResult::Taken, 2, 0},
        {"three-byte id alone", Head(0x0066, 1), 20480, FrameResult::Taken, 3, 0},
        {"three-byte id one short", Head(0x0066, 0), 20480, FrameResult::Incomplete, 0, 2},
        {"variable two bytes", Variable(0x0069, 40, 2), 20480, FrameResult::Incomplete, 0, 2},
        {"0x02C0 one short", Head(0x02C0, 1), 20480, FrameResult::Incomplete, 0, 3},
        {"variable length 2, head only", Variable(0x0069, 2, 4), 20480, FrameResult::Unusable, 0, 0},
        {"fixed beyond a tiny buffer", Head(0x0066, 1), 2, FrameResult::Unusable, 0, 0},
    };
    // In a small queue a packet is copied by its length; in a large one most
    // go in whole moves, which may write past the packet but never past the
    // capacity. A packet not taken writes nothing.
    for (const int storage : {64, 4096}) {
        for (const Case& c : cases) {
            CByteQueue q(storage);
            q.Append(static_cast<int>(c.stream.size()), c.stream.data());
            Bytes out(c.capacity + 16, 0xEE);
            int length = -1;
            EXPECT_EQ(TakePacket(q, out.data(), c.capacity, &length), c.result) << c.name << " in " << storage;
            EXPECT_EQ(q.Size(), c.left) << c.name << " in " << storage;
            const bool taken = c.result == FrameResult::Taken;
            if (taken) {
                EXPECT_EQ(length, c.taken) << c.name;
                EXPECT_EQ(Bytes(out.begin(), out.begin() + c.taken),
                          Bytes(c.stream.begin(), c.stream.begin() + c.taken))
                    << c.name << " in " << storage;
            }
            const std::size_t untouched = !taken ? 0 : storage == 64 ? c.taken : c.capacity;
            for (std::size_t i = untouched; i < out.size(); ++i)
                ASSERT_EQ(out[i], 0xEE) << c.name << " in " << storage << " byte " << i;
        }
    }
}

// Lengths across the copy's move widths, each packet ending exactly at the
// queue's storage end and taken into a destination of exactly its length:
// heap blocks of exact size, so a move past either is a sanitizer report.
TEST(PacketFraming, PacketEndingAtTheStorageEndIsCopiedExactly) {
    const struct {
        int id, length;
    } cases[] = {
        {0x0069, 4},  {0x0069, 5},  {0x0080, 7},  {0x0069, 8},  {0x0088, 10}, {0x0069, 15},
        {0x0069, 16}, {0x0116, 17}, {0x0069, 31}, {0x0069, 32}, {0x0069, 33}, {0x0078, 55},
        {0x0069, 63}, {0x0069, 64}, {0x0069, 65}, {0x0069, 80}, {0x0069, 203}, {0x0282, 284},
    };
    for (const auto& c : cases) {
        // Packets of 2 and 3 bytes ahead move it off the storage's start.
        for (const Bytes& ahead : {Bytes{}, Bytes{0x63, 0x00}, Bytes{0x63, 0x00, 0x66, 0x00, 0x05}}) {
            Bytes stream = ahead;
            const std::size_t at = stream.size();
            Bytes packet = Variable(c.id, c.length, c.length);
            for (int i = 4; i < c.length; ++i) packet[i] = static_cast<std::uint8_t>(i * 13);
            stream.insert(stream.end(), packet.begin(), packet.end());
            CByteQueue q(static_cast<int>(stream.size()));
            ASSERT_TRUE(q.Append(static_cast<int>(stream.size()), stream.data()));
            ASSERT_EQ(q.WritePos(), q.Capacity());
            std::uint8_t small[3];
            while (q.Size() > c.length) ASSERT_EQ(TakePacket(q, small, sizeof small), FrameResult::Taken);
            ASSERT_EQ(static_cast<std::size_t>(q.ReadPos()), at) << c.length;
            const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[c.length]);
            int length = 0;
            ASSERT_EQ(TakePacket(q, out.get(), c.length, &length), FrameResult::Taken) << c.length;
            EXPECT_EQ(length, c.length);
            EXPECT_EQ(Bytes(out.get(), out.get() + c.length), packet) << c.length << " after " << ahead.size();
            EXPECT_EQ(q.Size(), 0);
        }
    }
}

// Where the queue's storage and the destination both hold a whole block past
// the packet's start, the packet goes in whole moves; with one byte less on
// either side, or a longer packet, by its length. Storage and destination
// are heap blocks of exact size, so a block read or written past either is a
// sanitizer report; the packet's own bytes arrive either way.
TEST(PacketFraming, PacketsGoAsOneBlockOnlyWhereBothBuffersHoldIt) {
    const int block = static_cast<int>(kFramingBlock);
    for (const int length : {4, 17, 64, 65, 203, 284, block - 1, block, block + 1}) {
        Bytes packet = Variable(0x0069, length, length);
        for (int i = 4; i < length; ++i) packet[i] = static_cast<std::uint8_t>(i * 7 + 1);
        for (const int storage : {length, block - 1, block, block + 1}) {
            if (storage < length) continue;
            for (const int capacity : {length, block - 1, block}) {
                if (capacity < length) continue;
                CByteQueue q(storage);
                ASSERT_TRUE(q.Append(length, packet.data()));
                const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[capacity]);
                int taken = 0;
                ASSERT_EQ(TakePacket(q, out.get(), static_cast<std::size_t>(capacity), &taken), FrameResult::Taken)
                    << length << " in " << storage << " to " << capacity;
                EXPECT_EQ(taken, length);
                EXPECT_EQ(Bytes(out.get(), out.get() + length), packet) << length << " in " << storage;
                EXPECT_EQ(q.Size(), 0);
            }
        }
    }
}

TEST(PacketFraming, StreamFedOneByteAtATimeYieldsEachPacketOnce) {
    Bytes stream;
    const Bytes packets[] = {Head(0x0116, 15), Variable(0x0069, 40, 40), Head(0x0063, 0), Head(0x02C0, 2),
                             Variable(0x0442, 7, 7), Head(0x0443, 6)};
    for (const Bytes& p : packets) stream.insert(stream.end(), p.begin(), p.end());
    CByteQueue q(16);
    std::vector<Bytes> got;
    std::uint8_t out[64];
    for (std::uint8_t byte : stream) {
        q.Append(1, &byte);
        int length = 0;
        while (TakePacket(q, out, sizeof out, &length) == FrameResult::Taken) got.emplace_back(out, out + length);
    }
    ASSERT_EQ(got.size(), std::size(packets));
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], packets[i]) << i;
    EXPECT_EQ(q.Size(), 0);
}

}  // namespace
