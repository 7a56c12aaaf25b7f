// A million random and mutated streams through the framing: every call either
// takes a packet that fits, waits without consuming, or empties the queue, and
// nothing is ever written past the destination.
#include "net/ByteQueue.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// A valid packet of the id, with a body of random bytes.
void AppendPacket(std::vector<std::uint8_t>& out, int id, std::mt19937& rng) {
    int length = GetPacketSize(id);
    const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
    // The 4 covers the id and the length field, so variable packets are 4 to 63 bytes long, header
    // included.
    if (variable) length = 4 + static_cast<int>(rng() % 60);
    const std::size_t at = out.size();
    out.resize(at + length);
    // Fills the whole packet first; the header bytes written afterwards must overwrite the random
    // ones. Both fields are low byte first, so a length of 40 is stored as 28 00 in hex.
    for (int i = 0; i < length; ++i) out[at + i] = static_cast<std::uint8_t>(rng());
    out[at] = static_cast<std::uint8_t>(id);
    out[at + 1] = static_cast<std::uint8_t>(id >> 8);
    if (variable) {
        out[at + 2] = static_cast<std::uint8_t>(length);
        out[at + 3] = static_cast<std::uint8_t>(length >> 8);
    }
}

TEST(FramingFuzz, MillionStreams) {
    std::vector<int> ids;
    for (int id = 0; id <= 0xFFFF; ++id)
        if (CPacketLengthTable::Instance().Lookup(id)) ids.push_back(id);
    // The fixed seed makes every run produce the same streams, so a round number printed by a
    // failure can be reproduced.
    std::mt19937 rng(20261215);
    constexpr std::size_t kCapacity = 300;
    constexpr std::size_t kGuard = 64;
    std::vector<std::uint8_t> out(kCapacity + kGuard);
    std::vector<std::uint8_t> stream;
    CByteQueue q(256);
    long taken = 0, unusable = 0;
    for (int round = 0; round < 1000000; ++round) {
        stream.clear();
        // Odd rounds join one to four valid packets, overwrite up to three bytes and cut about a
        // third of the streams at a random point, possibly to nothing. Even rounds are 0 to 47
        // bytes of pure noise.
        if (round % 2) {
            for (int n = 1 + rng() % 4; n > 0; --n) AppendPacket(stream, ids[rng() % ids.size()], rng);
            for (int flips = rng() % 4; flips > 0 && !stream.empty(); --flips)
                stream[rng() % stream.size()] = static_cast<std::uint8_t>(rng());
            if (rng() % 3 == 0) stream.resize(rng() % (stream.size() + 1));
        } else {
            stream.resize(rng() % 48);
            for (auto& b : stream) b = static_cast<std::uint8_t>(rng());
        }
        // Drops whatever incomplete packet the previous round left, so each stream is framed from
        // its own first byte.
        q.Reset(256);
        std::size_t fed = 0;
        // Fed in random pieces, taking whatever is whole after each piece.
        while (fed < stream.size() || q.Size() > 0) {
            if (fed < stream.size()) {
                const std::size_t piece = 1 + rng() % (stream.size() - fed);
                q.Append(static_cast<int>(piece), stream.data() + fed);
                fed += piece;
            }
            // Takes packets until a call yields none. Every taken packet shortens the queue, so
            // the loop ends by itself; the count only bounds it.
            for (int guard = 0; guard < 10000; ++guard) {
                // The guard bytes lie beyond the capacity passed to the call and are repainted
                // each time, so an overrun is pinned to the call that made it.
                std::memset(out.data() + kCapacity, 0xEE, kGuard);
                const int before = q.Size();
                int length = 0;
                const FrameResult r = TakePacket(q, out.data(), kCapacity, &length);
                for (std::size_t i = kCapacity; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << "round " << round;
                if (r == FrameResult::Taken) {
                    ASSERT_GT(length, 0);
                    ASSERT_LE(static_cast<std::size_t>(length), kCapacity);
                    ASSERT_EQ(q.Size(), before - length);
                    ++taken;
                    continue;
                }
                if (r == FrameResult::Unusable) {
                    ASSERT_EQ(q.Size(), 0);
                    ++unusable;
                } else {
                    // The remaining result means more bytes are needed, so the partial packet must
                    // stay queued for the next piece.
                    ASSERT_EQ(q.Size(), before);
                }
                break;
            }
            // A cut stream can leave a partial packet that nothing will complete. Without this
            // exit the outer loop would spin on a queue that never empties.
            if (fed == stream.size()) break;
        }
    }
    // These floors show that both outcomes were really exercised. The odd rounds build about
    // 500000 * 2.5 = 1250000 packets before damage.
    EXPECT_GT(taken, 1000000);
    EXPECT_GT(unusable, 1000);
}

}  // namespace
