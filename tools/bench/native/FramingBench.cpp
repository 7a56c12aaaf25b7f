// The connection's receive road built natively and optimised, against a plain
// recv loop over loopback on the same data. One loopback connection lasts the
// whole run, as the client's does, fed by one sending thread: the two
// receiving contenders take turns on it segment by segment (a few megabytes
// of whole packets each), so both read under the same placement of the
// threads. The baseline takes its segment by plain 2048-byte recvs; the
// connection's road makes the same recvs, appends each to the byte queue and
// cuts whole packets from it by the packet-length table. The framing of the
// same segment from memory, in 2048-byte pieces, is the third contender.
// Goal: the framing adds at most a third to the plain loop's time (the recv
// loop with the framing takes the stream at least 0.75 times as fast).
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
constexpr int kSegments = 16;  // of a pass, taken in turns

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

// The stream cut into segments of whole packets: segment i is bytes
// [ends[i], ends[i + 1]) and holds counts[i] packets.
struct Segments {
    std::vector<std::size_t> ends{0};
    std::vector<long> counts;
};

Segments CutSegments(const Bytes& stream, int segments) {
    Segments cut;
    const std::size_t goal = stream.size() / static_cast<std::size_t>(segments) + 1;
    long count = 0;
    for (std::size_t at = 0; at + 2 <= stream.size();) {
        const auto id = static_cast<std::uint16_t>(stream[at] | stream[at + 1] << 8);
        const int fixed = CPacketLengthTable::Instance().FrameLength(id);
        at += fixed == CPacketLengthTable::kVariable ? static_cast<std::size_t>(stream[at + 2] | stream[at + 3] << 8)
                                                     : static_cast<std::size_t>(fixed);
        ++count;
        if (at - cut.ends.back() >= goal || at >= stream.size()) {
            cut.ends.push_back(std::min(at, stream.size()));
            cut.counts.push_back(count);
            count = 0;
        }
    }
    return cut;
}

// One loopback connection for the whole run: a thread sends what the
// receiving contenders will read, each segment of each pass once per reader.
class Loopback {
public:
    Loopback() = default;
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;

    bool Open(const Bytes& stream, const Segments& cut, int passes, int readers) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(m_listener, 1) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
            std::perror("listen");
            return false;
        }
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        if (m_socket < 0 || connect(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            std::perror("connect");
            return false;
        }
        m_sender = std::thread([this, &stream, &cut, passes, readers] {
            const int s = accept(m_listener, nullptr, nullptr);
            bool ok = s >= 0;
            for (int pass = 0; ok && pass < passes; ++pass)
                for (std::size_t i = 0; ok && i + 1 < cut.ends.size(); ++i)
                    for (int r = 0; ok && r < readers; ++r)
                        for (std::size_t at = cut.ends[i]; ok && at < cut.ends[i + 1];) {
                            const ssize_t sent = send(s, stream.data() + at, cut.ends[i + 1] - at, MSG_NOSIGNAL);
                            ok = sent > 0;
                            if (ok) at += static_cast<std::size_t>(sent);
                        }
            if (s >= 0) close(s);
        });
        return true;
    }
    int Socket() const { return m_socket; }
    // A receiver that gave up leaves the sender blocked: closing its end wakes it.
    ~Loopback() {
        if (m_socket >= 0) close(m_socket);
        if (m_sender.joinable()) m_sender.join();
        if (m_listener >= 0) close(m_listener);
    }

private:
    int m_listener = -1, m_socket = -1;
    std::thread m_sender;
};

// Recvs of up to 2048 bytes, none past the segment's end (the bytes after it are the next reader's),
// each handed to take.
template <typename Take>
bool RecvSegment(int s, std::size_t bytes, Take take) {
    char buffer[kRecvChunk];
    for (std::size_t left = bytes; left > 0;) {
        const ssize_t got = recv(s, buffer, std::min(left, sizeof buffer), 0);
        if (got <= 0) {
            std::perror("recv");
            return false;
        }
        left -= static_cast<std::size_t>(got);
        take(buffer, static_cast<int>(got));
    }
    return true;
}

// What the connection keeps from one recv to the next.
struct Receiver {
    CByteQueue queue{kQueueStorage};
    Bytes packet = Bytes(kPacketCapacity);
};

// A segment appended to the queue piece by piece as pieces() hands them over and framed after each;
// true when exactly its packets were taken.
template <typename Pieces>
bool FrameSegment(Receiver& r, std::size_t bytes, long packets, Pieces pieces) {
    Taken taken;
    const bool got = pieces([&](const void* data, int n) {
        r.queue.Append(n, data);
        TakeWhole(r.queue, r.packet, &taken);
    });
    return got && taken.bytes == bytes && taken.packets == packets && r.queue.Size() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long packets = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int passes = std::max(5, argc > 2 ? std::atoi(argv[2]) : 7);
    if (packets <= 0) return 2;
    const Bytes stream = MixedPacketStream(packets);
    const Segments cut = CutSegments(stream, kSegments);
    const std::size_t segments = cut.counts.size();
    const auto bytesOf = [&](std::size_t i) { return cut.ends[i + 1] - cut.ends[i]; };

    Loopback loopback;
    if (!loopback.Open(stream, cut, passes, 2)) return 1;
    const int s = loopback.Socket();
    Receiver connection, fromMemory;
    std::vector<BenchContender> contenders(3);
    contenders[0].name = "plain recv loop";
    contenders[0].step = [&](std::size_t i) { return RecvSegment(s, bytesOf(i), [](const char*, int) {}); };
    contenders[1].name = "recv loop + framing";
    contenders[1].step = [&](std::size_t i) {
        return FrameSegment(connection, bytesOf(i), cut.counts[i],
                            [&](auto append) { return RecvSegment(s, bytesOf(i), append); });
    };
    contenders[2].name = "framing from memory";
    contenders[2].step = [&](std::size_t i) {
        return FrameSegment(fromMemory, bytesOf(i), cut.counts[i], [&](auto append) {
            for (std::size_t at = cut.ends[i]; at < cut.ends[i + 1]; at += kRecvChunk)
                append(stream.data() + at, static_cast<int>(std::min<std::size_t>(kRecvChunk, cut.ends[i + 1] - at)));
            return true;
        });
    };
    std::printf("framing, native: %ld packets, %.1f MB per pass, in %zu segments taken in turns on one connection\n",
                packets, stream.size() / 1e6, segments);
    if (!RunBenchSteps(contenders, passes, segments)) return 1;
    PrintBenchPasses(contenders, stream.size() / 1e6, "MB");
    BenchGoals goals;
    goals.AtLeast("recv loop + framing rate / plain recv loop", MedianRateRatio(contenders, 1), 0.75);
    return goals.Exit();
}
