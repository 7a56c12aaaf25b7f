// Receive throughput over loopback under Wine: in every pass the scripted peer
// sends one stream of packets of mixed sizes twice, taken once by a plain
// recv loop on the connection's socket (the baseline) and once by the
// connection's poll and framing, the order changing from pass to pass. A
// socket call costs about 150 us under Wine, so both measure mostly Wine; the
// framing itself is measured natively by tools/bench/native/FramingBench.cpp.
// Goal: the connection takes the stream at least 0.4 times as fast as the
// plain loop (it asks select before every recv, a second socket call).
//   NetBench [packets per pass, default 200000] [passes, default 5, at least 5]
#include "net/Connection.h"
#include "platform/win/Win.h"
#include "res/core/ByteReader.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/bench/native/PacketStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// The plain loop, in the connection's own 2048-byte reads.
bool PlainRecv(CConnection& c, std::size_t bytes) {
    char buffer[CConnection::kRecvChunk];
    while (bytes > 0) {
        const int want = bytes < sizeof buffer ? static_cast<int>(bytes) : static_cast<int>(sizeof buffer);
        const int got = PeerSocket::RecvOn(c.Socket(), buffer, want, 10000);
        if (got <= 0) {
            std::printf("plain recv failed with %zu bytes left\n", bytes);
            return false;
        }
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

// Poll and framing, one recv of up to 2048 bytes per poll.
bool FramedRecv(CConnection& c, long packets, std::size_t bytes) {
    ByteReader packet;
    long framed = 0;
    std::size_t framedBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    while (framed < packets && BenchSeconds(start) < 300) {
        if (!c.Poll()) break;
        while (c.RecvPacket(&packet)) {
            ++framed;
            framedBytes += packet.Size();
        }
    }
    if (framed == packets && framedBytes == bytes) return true;
    std::printf("framed %ld of %ld packets (%zu of %zu bytes)\n", framed, packets, framedBytes, bytes);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const long packets = argc > 1 ? std::atol(argv[1]) : 200000;
    const int passes = std::max(5, argc > 2 ? std::atoi(argv[2]) : 5);
    if (packets <= 0) return 2;
    const PeerBytes stream = MixedPacketStream(packets);

    if (!InitWinsock()) return 1;
    ScriptedPeer peer("zone");
    // The peer sends the stream once per go: nothing arrives before a
    // contender starts its pass, and each pass takes all it sent.
    PeerScript script;
    script.Accept();
    for (int i = 0; i < 2 * passes; ++i) script.WaitForGo().Send(stream);
    peer.Run(script.WaitForClose(), 3600000, 600000);
    CConnection& c = *CConnection::GetInstance();
    if (!c.Connect(peer.Address())) return 1;

    std::vector<BenchContender> contenders;
    contenders.push_back({"plain recv loop", [&] {
        peer.Go();
        return PlainRecv(c, stream.size());
    }, {}});
    contenders.push_back({"poll + framing", [&] {
        peer.Go();
        return FramedRecv(c, packets, stream.size());
    }, {}});
    std::printf("framing, Wine: %ld packets, %.1f MB per pass\n", packets, stream.size() / 1e6);
    const bool ok = RunBenchPasses(contenders, passes);
    c.Disconnect();
    peer.Finish();
    ExitWinsock();
    if (!ok) return 1;
    PrintBenchPasses(contenders, stream.size() / 1e6, "MB");
    BenchGoals goals;
    goals.AtLeast("poll + framing rate / plain recv loop", MedianRateRatio(contenders, 1), 0.4);
    return goals.Exit();
}
