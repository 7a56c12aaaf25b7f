// Receive throughput over loopback: the scripted peer sends a block of raw
// bytes, taken by a plain recv loop on the connection's socket, then at least
// a million packets of mixed sizes, taken by the connection's poll and framing.
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/win/Win.h"
#include "tests/support/peer/ScriptedPeer.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long packets = argc > 1 ? std::atol(argv[1]) : 1000000;
    // Mixed sizes: fixed ids of 2 to 284 bytes and variable ones of 4 to 203.
    const int ids[] = {0x007F, 0x0080, 0x0087, 0x0088, 0x0095, 0x009A, 0x0078, 0x0086, 0x0116, 0x0282, 0x008D, 0x00B4};
    std::mt19937 rng(7);
    PeerBytes stream;
    for (long i = 0; i < packets; ++i) {
        const int id = ids[rng() % (sizeof ids / sizeof ids[0])];
        const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
        const PeerBytes p = PeerPacket(id, PeerBytes(variable ? rng() % 200 : 0, static_cast<std::uint8_t>(i)));
        stream.insert(stream.end(), p.begin(), p.end());
    }
    const PeerBytes raw(stream.size(), 0x5A);

    if (!InitWinsock()) return 1;
    ScriptedPeer peer("zone");
    peer.Run(PeerScript().Accept().Send(raw).Send(stream).WaitForClose(), 600000, 600000);
    CConnection& c = *CConnection::GetInstance();
    if (!c.Connect(peer.Address())) return 1;

    // Plain recv loop, in the connection's own 2048-byte reads.
    char buffer[2048];
    std::size_t rawLeft = raw.size();
    auto start = std::chrono::steady_clock::now();
    while (rawLeft > 0) {
        const int want = rawLeft < sizeof buffer ? static_cast<int>(rawLeft) : static_cast<int>(sizeof buffer);
        const int got = PeerSocket::RecvOn(c.Socket(), buffer, want, 10000);
        if (got <= 0) {
            std::printf("plain recv failed with %zu bytes left\n", rawLeft);
            return 1;
        }
        rawLeft -= static_cast<std::size_t>(got);
    }
    const double rawSeconds = Seconds(start);

    // Poll and framing: one recv of up to 2048 bytes per poll.
    PeerBytes packet(20480);
    long framed = 0;
    std::size_t framedBytes = 0;
    start = std::chrono::steady_clock::now();
    while (framed < packets) {
        if (!c.Poll()) break;
        while (c.RecvPacket(packet.data(), static_cast<int>(packet.size()))) {
            ++framed;
            const int id = GetPacketId(packet.data());
            framedBytes += CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable
                               ? static_cast<std::size_t>(packet[2] | packet[3] << 8)
                               : static_cast<std::size_t>(GetPacketSize(id));
        }
        if (Seconds(start) > 300) break;
    }
    const double framedSeconds = Seconds(start);
    c.Disconnect();
    peer.Finish();
    ExitWinsock();

    std::printf("plain recv : %zu bytes in %.3f s = %.1f MB/s\n", raw.size(), rawSeconds,
                raw.size() / rawSeconds / 1e6);
    std::printf("framed     : %ld packets (%zu bytes) in %.3f s = %.0f packets/s, %.1f MB/s\n", framed, framedBytes,
                framedSeconds, framed / framedSeconds, framedBytes / framedSeconds / 1e6);
    return framed == packets && framedBytes == stream.size() ? 0 : 1;
}
