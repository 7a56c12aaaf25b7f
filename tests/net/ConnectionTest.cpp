// The connection over real loopback sockets against the scripted peer:
// framing both ways, holding, peer close, refused and late connects, and a
// reader too slow for what the client sends.
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/log/Trace.h"
#include "platform/win/Win.h"
#include "res/core/ByteReader.h"
#include "tests/support/peer/ScriptedPeer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Connection : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitWinsock()); }
    static void TearDownTestSuite() { ExitWinsock(); }
};

// Only a hang runs into this: a working run, however loaded the machine,
// stays far below it. No verdict rests on how soon anything happens.
constexpr DWORD kHangGuardMs = 60000;

// Runs step a millisecond apart until it returns true; false after the time-out.
bool Until(const std::function<bool()>& step, DWORD timeoutMs = kHangGuardMs) {
    const DWORD start = GetTickCount();
    while (!step()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(1);
    }
    return true;
}

// Polls until done() holds; false after the time-out.
bool PollUntil(CConnection& c, const std::function<bool()>& done, DWORD timeoutMs = kHangGuardMs) {
    return Until([&] {
        c.Poll();
        return done();
    }, timeoutMs);
}

// Every whole packet queued, each as its reader spans it; a packet's length
// (its table length, or the field at offset 2) must be the reader's size.
std::vector<PeerBytes> TakeAll(CConnection& c) {
    std::vector<PeerBytes> packets;
    ByteReader r;
    while (c.RecvPacket(&r)) {
        const int id = r.U16();
        const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
        const std::size_t length = variable ? r.U16() : static_cast<std::size_t>(GetPacketSize(id));
        EXPECT_FALSE(r.Failed());
        EXPECT_EQ(r.Size(), length) << "packet 0x" << std::hex << id;
        packets.emplace_back(r.Data(), r.Data() + r.Size());
    }
    EXPECT_EQ(r.Size(), 0u);  // no packet: an empty reader
    return packets;
}

PeerBytes Body(std::size_t n, std::uint8_t seed) {
    PeerBytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 13);
    return b;
}

TEST_F(Connection, WithoutSocketNothingIsQueuedAndPollSucceeds) {
    CConnection c;
    const std::uint8_t packet[] = {0x7D, 0x00};
    EXPECT_TRUE(c.Send(2, packet));
    EXPECT_EQ(c.SendQueued(), 0);
    EXPECT_TRUE(c.Poll());
    c.Process();
    EXPECT_EQ(c.IsFailed(), 0);
    ByteReader r;
    EXPECT_FALSE(c.RecvPacket(&r));
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(Connection, PacketsFramedFromEveryKindOfDeliveryAndHostileLengthsDropped) {
    const PeerBytes p1 = PeerPacket(0x0116, Body(15, 1));
    const PeerBytes p2 = PeerPacket(0x0069, Body(36, 2));
    const PeerBytes p3 = PeerPacket(0x0073, Body(9, 3));
    const PeerBytes p4 = PeerPacket(0x01C8, Body(11, 4));
    const PeerBytes unknown = PeerPacket(0x0063);
    const PeerBytes after = PeerPacket(0x0080, Body(5, 5));
    const PeerBytes big = PeerPacket(0x00B4, Body(20000, 6));
    // A hostile length drops the whole receive queue, so each one is sent
    // only once the test has taken everything before it (WaitForGo): it is
    // then alone in the queue and its drop loses nothing else.
    ScriptedPeer peer("zone");
    peer.Run(PeerScript()
                 .Accept()
                 .Expect(0x0072)
                 .SendTogether({p1, p2, p3})
                 .Send(p4, 1, 1)
                 .Send(unknown)
                 .Send(big, 700)
                 .WaitForGo()
                 .Send(LyingPacket(0x0069, 2, Body(10, 7)))
                 .WaitForGo()
                 .Send(LyingPacket(0x0069, 30000, Body(40, 8)))
                 .WaitForGo()
                 .Send(after)
                 .Close());
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    const PeerBytes request = PeerPacket(0x0072, Body(17, 9));
    c.Send(static_cast<int>(request.size()), request.data());

    std::vector<PeerBytes> got;
    int dropped = 0;
    int goes = 0;
    SetTraceSink([&](const std::string& line) { dropped += line.find("cannot be taken") != std::string::npos; });
    PollUntil(c, [&] {
        for (auto& p : TakeAll(c)) got.push_back(p);
        // The first go once the six packets before the lies are in, then one per drop.
        for (const int due = std::min(3, (got.size() >= 6 ? 1 : 0) + dropped); goes < due; ++goes) peer.Go();
        return !c.HasSocket();
    });
    for (auto& p : TakeAll(c)) got.push_back(p);
    SetTraceSink(nullptr);
    EXPECT_TRUE(peer.Finish()) << peer.Error();
    ASSERT_EQ(peer.Packets().size(), 1u);
    EXPECT_EQ(peer.Packets()[0], request);
    const std::vector<PeerBytes> expected = {p1, p2, p3, p4, unknown, big, after};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(dropped, 2);
}

TEST_F(Connection, HeldSendsGoOutOnlyOnReleaseInTheOrderSent) {
    const PeerBytes first = PeerPacket(0x0072, Body(17, 1));
    const PeerBytes held1 = PeerPacket(0x007D);
    const PeerBytes held2 = PeerPacket(0x0089, Body(9, 2));
    ScriptedPeer peer("zone");
    peer.Run(PeerScript().Accept().Expect(0x0072).Expect(0x007D).Expect(0x0089).WaitForClose());
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    c.Send(static_cast<int>(first.size()), first.data());
    c.SetHold(true);
    c.Send(static_cast<int>(held1.size()), held1.data());
    c.Send(static_cast<int>(held2.size()), held2.data());
    EXPECT_EQ(c.HoldQueued(), static_cast<int>(held1.size() + held2.size()));
    EXPECT_TRUE(PollUntil(c, [&] { return peer.PacketCount() == 1; }));
    PollUntil(c, [] { return false; }, 100);
    EXPECT_EQ(peer.PacketCount(), 1u);
    c.SetHold(false);
    EXPECT_EQ(c.HoldQueued(), 0);
    EXPECT_TRUE(PollUntil(c, [&] { return peer.PacketCount() == 3; }));
    c.SetHold(false);  // nothing held: only the flag
    c.Disconnect();
    EXPECT_TRUE(peer.Finish()) << peer.Error();
    EXPECT_EQ(peer.Packets(), (std::vector<PeerBytes>{first, held1, held2}));
}

TEST_F(Connection, PeerCloseMidPacketKeepsWhatWasReceived) {
    const PeerBytes whole = PeerPacket(0x0116, Body(15, 1));
    const PeerBytes part = {0x69, 0x00, 0x28};  // a variable packet cut after 3 bytes
    ScriptedPeer peer("character");
    peer.Run(PeerScript().Accept().SendTogether({whole, part}).Close());
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    Until([&] {
        c.Process();
        return c.IsFailed() != 0;
    });
    EXPECT_EQ(c.IsFailed(), 1);
    EXPECT_FALSE(c.HasSocket());
    EXPECT_TRUE(c.Poll());  // the loss was reported once, by Process
    c.Process();  // no socket: the flag stays
    EXPECT_EQ(c.IsFailed(), 1);
    EXPECT_EQ(c.SendQueued(), 0);
    EXPECT_EQ(c.HoldQueued(), 0);
    ASSERT_EQ(c.RecvQueued(), static_cast<int>(whole.size() + part.size()));
    EXPECT_EQ(TakeAll(c), std::vector<PeerBytes>{whole});
    std::uint8_t out[16] = {};
    EXPECT_EQ(c.Recv(out, 4, true), 0);
    EXPECT_EQ(c.RecvQueued(), 3);
    EXPECT_EQ(c.Recv(out, 10, false), 3);
    EXPECT_EQ(PeerBytes(out, out + 3), part);
    c.Disconnect();
    EXPECT_EQ(c.IsFailed(), 0);
    EXPECT_TRUE(peer.Finish()) << peer.Error();
}

TEST_F(Connection, RefusedConnectIsNoticedAndReported) {
    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    for (int refuse = 0; refuse < 2; ++refuse) {
        // A port held without listening: refused, and no other program can
        // start listening there meanwhile.
        PeerSocket held;
        ASSERT_TRUE(held.Reserve());
        ServerAddr addr = {"127.0.0.1", held.Port()};
        ScriptedPeer peer("account");
        if (refuse) {
            // A listener that closes without accepting: whether the connect
            // is still pending then or already queued, it is reset.
            addr = peer.Address();
            peer.Run(PeerScript().Pause(100).Refuse());
        }
        CConnection c;
        const std::uint8_t packet[] = {0x7D, 0x00};
        if (c.Connect(addr)) {
            // Noticed by the flush of this send or by a later poll; either
            // way one poll reports the loss.
            c.Send(2, packet);
            int failedPolls = 0;
            Until([&] {
                failedPolls += !c.Poll();
                return failedPolls > 0;
            });
            for (int i = 0; i < 3; ++i) failedPolls += !c.Poll();
            EXPECT_EQ(failedPolls, 1) << "refuse " << refuse;
        }
        EXPECT_FALSE(c.HasSocket());
        EXPECT_EQ(c.SendQueued(), 0);
        peer.Finish();
    }
    SetTraceSink(nullptr);
    int reported = 0;
    for (const std::string& t : traces) reported += t.rfind("connect error", 0) == 0;
    EXPECT_GE(reported, 1);
}

TEST_F(Connection, LateAcceptGetsTheRequestSentWhileConnecting) {
    const PeerBytes request = PeerPacket(0x0064, Body(53, 1));
    const PeerBytes answer = PeerPacket(0x0069, Body(100, 2));
    ScriptedPeer peer("account");
    peer.Run(PeerScript().Accept(400).Expect(0x0064).Send(answer).WaitForClose());
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    c.Send(static_cast<int>(request.size()), request.data());
    std::vector<PeerBytes> got;
    EXPECT_TRUE(PollUntil(c, [&] {
        for (auto& p : TakeAll(c)) got.push_back(p);
        return !got.empty();
    }));
    EXPECT_EQ(got, std::vector<PeerBytes>{answer});
    c.Disconnect();
    EXPECT_TRUE(peer.Finish()) << peer.Error();
}

TEST_F(Connection, SlowReaderFillsTheSendQueueWhichDrainsInOrder) {
    // Both ends get small socket buffers set here, not left to the system
    // (which may grow them to tens of MB), and the data is sized from what
    // the sockets report. The peer reads nothing until the test says so.
    constexpr int kBuffers = 64 * 1024;
    ScriptedPeer peer("zone", kBuffers);
    peer.Run(PeerScript().Accept().Expect(0x007D).WaitForGo().ReadUntilClose(65536));
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    int clientSend = 0;
    ASSERT_TRUE(PeerSocket::SetBuffers(c.Socket(), kBuffers, &clientSend));
    const PeerBytes hello = PeerPacket(0x007D);
    c.Send(static_cast<int>(hello.size()), hello.data());
    // Connected, and the peer's socket has its buffers.
    ASSERT_TRUE(PollUntil(c, [&] { return peer.PacketCount() == 1; })) << peer.Error();
    ASSERT_GT(peer.AcceptedReceiveBuffer(), 0);
    // The system may keep about twice the size it reports per socket (it
    // counts its bookkeeping too) and a segment beyond that: four times
    // the reported sizes bounds what the client's send and the peer's receive
    // buffer hold. Everything past that must wait in the send queue.
    const std::size_t socketsHold = 4 * static_cast<std::size_t>(clientSend + peer.AcceptedReceiveBuffer());
    const std::size_t packets = (socketsHold + (2u << 20)) / 1004 + 1;
    PeerBytes sent;
    for (std::size_t i = 0; i < packets; ++i) {
        const PeerBytes p = PeerPacket(0x00F3, Body(1000, static_cast<std::uint8_t>(i)));
        sent.insert(sent.end(), p.begin(), p.end());
    }
    int mostQueued = 0;
    for (std::size_t at = 0; at < sent.size(); at += 1004) {
        c.Send(1004, sent.data() + at);
        mostQueued = std::max(mostQueued, c.SendQueued());
    }
    EXPECT_GE(static_cast<std::size_t>(mostQueued), sent.size() - socketsHold)
        << "reported buffers: client " << clientSend << ", peer " << peer.AcceptedReceiveBuffer();
    EXPECT_TRUE(c.HasSocket());
    peer.Go();
    EXPECT_TRUE(PollUntil(c, [&] { return c.SendQueued() == 0; }));
    EXPECT_TRUE(Until([&] { return peer.RawCount() >= sent.size() || peer.Done(); }));
    c.Disconnect();
    EXPECT_TRUE(peer.Finish()) << peer.Error();
    EXPECT_TRUE(peer.RawBytes() == sent);
}

}  // namespace
