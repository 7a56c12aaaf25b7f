// The connection's receive road built natively and optimised, against a plain
// recv loop over loopback on the same data. Each pass sends one stream of
// packets of mixed sizes over a fresh loopback connection twice: once taken by
// a plain loop of 2048-byte recvs (the baseline), once by the same loop
// appending each read to a byte queue and cutting whole packets from it by the
// packet-length table, as the connection does. The framing of the same stream
// from memory, in 2048-byte pieces, is the third contender. Goal: the framing
// adds at most a third to the plain loop's time (the recv loop with the
// framing takes the stream at least 0.75 times as fast).
//   FramingBench [packets per pass, default 1000000] [passes, default 7, at least 5]
#include "net/ByteQueue.h"
#include "net/PacketFraming.h"
#include "net/PacketLengthTable.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/bench/native/PacketStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kRecvChunk = 2048;      // what the connection reads per recv
constexpr int kQueueStorage = 40960;  // the connection's queue storage
constexpr int kPacketCapacity = 20480;

using Bytes = std::vector<std::uint8_t>;

struct Taken {
    std::size_t bytes = 0;
    long packets = 0;
};

// Whole packets cut from the queue; their bytes and count added to *taken.
// Counted in locals: stores into the packet may alias anything reached by a
// pointer, so counters behind one would be stored and reloaded every packet.
void TakeWhole(CByteQueue& queue, Bytes& packet, Taken* taken) {
    std::size_t bytes = 0;
    long packets = 0;
    int length = 0;
    while (TakePacket(queue, packet.data(), packet.size(), &length) == FrameResult::Taken) {
        bytes += static_cast<std::size_t>(length);
        ++packets;
    }
    taken->bytes += bytes;
    taken->packets += packets;
}

// One loopback connection over which a thread sends the stream and closes;
// false when receive() does not take all of it.
template <typename Receive>
bool OverLoopback(const Bytes& stream, Receive receive) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        std::perror("listen");
        if (listener >= 0) close(listener);
        return false;
    }
    std::thread sender([&] {
        const int s = accept(listener, nullptr, nullptr);
        for (std::size_t at = 0; s >= 0 && at < stream.size();) {
            const ssize_t sent = send(s, stream.data() + at, stream.size() - at, 0);
            if (sent <= 0) break;
            at += static_cast<std::size_t>(sent);
        }
        if (s >= 0) close(s);
    });
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    const bool ok = s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && receive(s);
    if (!ok) std::perror("receive");
    // A receiver that gave up leaves the sender blocked: closing wakes it.
    if (s >= 0) close(s);
    sender.join();
    close(listener);
    return ok;
}

// The baseline: 2048-byte recvs until the sender closes.
bool PlainRecv(int s, std::size_t expected) {
    char buffer[kRecvChunk];
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) return got == 0 && total == expected;
        total += static_cast<std::size_t>(got);
    }
}

// The same recvs, each appended to the queue and framed.
bool FramedRecv(int s, const Bytes& stream, long packets) {
    char buffer[kRecvChunk];
    CByteQueue queue(kQueueStorage);
    Bytes packet(kPacketCapacity);
    Taken taken;
    for (;;) {
        const ssize_t got = recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) return got == 0 && taken.bytes == stream.size() && taken.packets == packets && queue.Size() == 0;
        queue.Append(static_cast<int>(got), buffer);
        TakeWhole(queue, packet, &taken);
    }
}

// The framing alone: the stream appended from memory in 2048-byte pieces.
bool FramedFromMemory(const Bytes& stream, long packets) {
    CByteQueue queue(kQueueStorage);
    Bytes packet(kPacketCapacity);
    Taken taken;
    for (std::size_t at = 0; at < stream.size(); at += kRecvChunk) {
        const std::size_t n = stream.size() - at < kRecvChunk ? stream.size() - at : kRecvChunk;
        queue.Append(static_cast<int>(n), stream.data() + at);
        TakeWhole(queue, packet, &taken);
    }
    return taken.bytes == stream.size() && taken.packets == packets && queue.Size() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long packets = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int passes = std::max(5, argc > 2 ? std::atoi(argv[2]) : 7);
    if (packets <= 0) return 2;
    const Bytes stream = MixedPacketStream(packets);

    std::vector<BenchContender> contenders;
    contenders.push_back({"plain recv loop", [&] {
        return OverLoopback(stream, [&](int s) { return PlainRecv(s, stream.size()); });
    }, {}});
    contenders.push_back({"recv loop + framing", [&] {
        return OverLoopback(stream, [&](int s) { return FramedRecv(s, stream, packets); });
    }, {}});
    contenders.push_back({"framing from memory", [&] { return FramedFromMemory(stream, packets); }, {}});
    std::printf("framing, native: %ld packets, %.1f MB per pass\n", packets, stream.size() / 1e6);
    if (!RunBenchPasses(contenders, passes)) return 1;
    PrintBenchPasses(contenders, stream.size() / 1e6, "MB");
    BenchGoals goals;
    goals.AtLeast("recv loop + framing rate / plain recv loop", MedianRateRatio(contenders, 1), 0.75);
    return goals.Exit();
}
