// The connection over real loopback sockets against the scripted peer:
// framing both ways, holding, peer close, refused and late connects, and a
// reader too slow for what the client sends.
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/log/Trace.h"
#include "platform/win/Win.h"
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

// Polls once a millisecond until done() holds; false after the time-out.
bool PollUntil(CConnection& c, const std::function<bool()>& done, int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; ++waited) {
        c.Poll();
        if (done()) return true;
        Sleep(1);
    }
    return false;
}

std::vector<PeerBytes> TakeAll(CConnection& c) {
    std::vector<PeerBytes> packets;
    PeerBytes buffer(20480);
    while (c.RecvPacket(buffer.data(), static_cast<int>(buffer.size()))) {
        const int id = GetPacketId(buffer.data());
        const bool variable = CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
        const int length = variable ? buffer[2] | buffer[3] << 8 : GetPacketSize(id);
        packets.emplace_back(buffer.begin(), buffer.begin() + length);
    }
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
    std::uint8_t out[4];
    EXPECT_FALSE(c.RecvPacket(out, sizeof out));
}

TEST_F(Connection, PacketsFramedFromEveryKindOfDeliveryAndHostileLengthsDropped) {
    const PeerBytes p1 = PeerPacket(0x0116, Body(15, 1));
    const PeerBytes p2 = PeerPacket(0x0069, Body(36, 2));
    const PeerBytes p3 = PeerPacket(0x0073, Body(9, 3));
    const PeerBytes p4 = PeerPacket(0x01C8, Body(11, 4));
    const PeerBytes unknown = PeerPacket(0x0063);
    const PeerBytes after = PeerPacket(0x0080, Body(5, 5));
    const PeerBytes big = PeerPacket(0x00B4, Body(20000, 6));
    ScriptedPeer peer("zone");
    peer.Run(PeerScript()
                 .Accept()
                 .Expect(0x0072)
                 .SendTogether({p1, p2, p3})
                 .Send(p4, 1, 1)
                 .Send(unknown)
                 .Send(big, 700)
                 .Pause(150)
                 .Send(LyingPacket(0x0069, 2, Body(10, 7)))
                 .Pause(150)
                 .Send(LyingPacket(0x0069, 30000, Body(40, 8)))
                 .Pause(150)
                 .Send(after)
                 .Pause(150)
                 .Close());
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    const PeerBytes request = PeerPacket(0x0072, Body(17, 9));
    c.Send(static_cast<int>(request.size()), request.data());

    std::vector<PeerBytes> got;
    int dropped = 0;
    SetTraceSink([&](const std::string& line) { dropped += line.find("cannot be taken") != std::string::npos; });
    PollUntil(c, [&] {
        for (auto& p : TakeAll(c)) got.push_back(p);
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
    for (int i = 0; i < 5000 && !c.IsFailed(); ++i) {
        c.Process();
        Sleep(1);
    }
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
        ServerAddr addr = {"127.0.0.1", PeerSocket::UnusedPort()};
        ScriptedPeer peer("account");
        if (refuse) {
            // A listener that closes without accepting the pending connect.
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
            for (int i = 0; i < 5000 && !failedPolls; ++i) {
                failedPolls += !c.Poll();
                Sleep(1);
            }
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
    // Well past what the loopback socket buffers can take (they grow to several MB).
    constexpr int kPackets = 16000;
    ScriptedPeer peer("zone", 4096);
    PeerBytes sent;
    for (int i = 0; i < kPackets; ++i) {
        const PeerBytes p = PeerPacket(0x00F3, Body(1000, static_cast<std::uint8_t>(i)));
        sent.insert(sent.end(), p.begin(), p.end());
    }
    peer.Run(PeerScript().Accept().Pause(1000).ReadBytes(sent.size(), 65536).WaitForClose(), 60000, 30000);
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    ASSERT_TRUE(PollUntil(c, [&] { return c.Poll() && c.HasSocket(); }, 1000));
    int mostQueued = 0;
    for (std::size_t at = 0; at < sent.size(); at += 1004) {
        c.Send(1004, sent.data() + at);
        mostQueued = std::max(mostQueued, c.SendQueued());
    }
    EXPECT_GT(mostQueued, 1 << 20);
    EXPECT_TRUE(c.HasSocket());
    EXPECT_TRUE(PollUntil(c, [&] { return c.SendQueued() == 0; }, 30000));
    EXPECT_TRUE(PollUntil(c, [&] { return peer.RawBytes().size() == sent.size(); }, 30000));
    c.Disconnect();
    EXPECT_TRUE(peer.Finish()) << peer.Error();
    EXPECT_TRUE(peer.RawBytes() == sent);
}

}  // namespace
