// A small login-style exchange over loopback against the scripted peer: the
// client takes each packet as a reader, the peer checks what the client sends
// and both sides' packets are compared with a table of the exchange.
#include "net/Connection.h"
#include "net/PacketIds.h"
#include "platform/win/Win.h"
#include "res/core/ByteReader.h"
#include "tests/support/peer/ScriptedPeer.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PeerExchange : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitWinsock()); }
    static void TearDownTestSuite() { ExitWinsock(); }
};

// Only a hang runs into this; no verdict rests on how soon anything happens.
constexpr DWORD kHangGuardMs = 60000;

// Polls until a whole packet is queued and takes it; false on loss or time-out.
bool NextPacket(CConnection& c, ByteReader* packet) {
    const DWORD start = GetTickCount();
    while (!c.RecvPacket(packet)) {
        if (!c.Poll() || GetTickCount() - start > kHangGuardMs) return false;
        Sleep(1);
    }
    return true;
}

bool PollUntil(CConnection& c, const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (!c.Poll() || GetTickCount() - start > kHangGuardMs) return false;
        Sleep(1);
    }
    return true;
}

// [0..1] id  [2..5] client version  [6..29] account  [30..53] password  [54] client type
PeerBytes Login(std::uint32_t version, const char* account) {
    PeerBytes body;
    PutU32(body, version);
    body.resize(4 + 24 + 24 + 1, 0);
    std::memcpy(body.data() + 4, account, std::strlen(account));
    return PeerPacket(PACKET_CA_LOGIN, body);
}

// The login packet's fields as a check of the peer.
PacketCheck LoginFrom(std::uint32_t version, const char* account) {
    return [version, account](ByteReader& r) {
        const std::uint32_t v = r.U32();
        const std::string_view name = r.Str(24);
        r.Skip(24 + 1);
        return !r.Failed() && r.Remaining() == 0 && v == version && name == account;
    };
}

TEST_F(PeerExchange, LoginStyleExchangeMatchesItsTable) {
    PeerBytes accept;
    PutU32(accept, 0x11223344);  // login key 1
    PutU32(accept, 2000001);     // account id
    accept.resize(43, 0);        // a server list of one entry would follow
    PeerBytes refuse(21, 0);
    refuse[0] = 3;
    ScriptedPeer peer("account");
    peer.Run(PeerScript()
                 .Accept()
                 .Expect(PACKET_CA_LOGIN, LoginFrom(7, "tester"), "version 7, account tester")
                 .Send(PeerPacket(PACKET_AC_ACCEPT_LOGIN, accept))
                 .Expect(PACKET_PING, [](ByteReader& r) { return r.U32() == 2000001 && r.Remaining() == 0; })
                 .SendRaw({0x41, 0x42, 0x43, 0x44})
                 .Send(PeerPacket(PACKET_AC_REFUSE_LOGIN, refuse))
                 .WaitForClose());

    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    const PeerBytes login = Login(7, "tester");
    c.Send(static_cast<int>(login.size()), login.data());

    ByteReader r;
    ASSERT_TRUE(NextPacket(c, &r)) << peer.Error();
    EXPECT_EQ(r.U16(), PACKET_AC_ACCEPT_LOGIN);
    EXPECT_EQ(r.U16(), r.Size());
    EXPECT_EQ(r.U32(), 0x11223344u);
    const std::uint32_t accountId = r.U32();
    EXPECT_EQ(accountId, 2000001u);
    EXPECT_TRUE(r.Skip(r.Remaining()));
    EXPECT_FALSE(r.Failed());

    PeerBytes ping;
    PutU32(ping, accountId);
    const PeerBytes pingPacket = PeerPacket(PACKET_PING, ping);
    c.Send(static_cast<int>(pingPacket.size()), pingPacket.data());

    std::uint8_t raw[4] = {};
    ASSERT_TRUE(PollUntil(c, [&] { return c.RecvQueued() >= 4; })) << peer.Error();
    ASSERT_EQ(c.Recv(raw, 4, true), 4);
    EXPECT_EQ(raw[0], 0x41);
    ASSERT_TRUE(NextPacket(c, &r)) << peer.Error();
    EXPECT_EQ(r.U16(), PACKET_AC_REFUSE_LOGIN);
    EXPECT_EQ(r.U8(), 3);
    EXPECT_EQ(r.Size(), 23u);
    c.Disconnect();

    ASSERT_TRUE(peer.Finish()) << peer.Error();
    EXPECT_EQ(CompareExchange(
                  {
                      "client 0x0064 len 55",
                      "server 0x0069 len 47",
                      "client 0x0187 len 6",
                      "server raw 4",
                      "server 0x006a len 23",
                  },
                  peer.Exchange()),
              "");
}

TEST_F(PeerExchange, FailedCheckAndLengthTheClientDropsAreReported) {
    ScriptedPeer peer("account");
    peer.Run(PeerScript()
                 .Accept()
                 .Expect(PACKET_CA_LOGIN, LoginFrom(7, "tester"), "version 7, account tester")
                 .Send(LyingPacket(PACKET_AC_ACCEPT_LOGIN, 2, {}))
                 .WaitForClose());
    CConnection c;
    ASSERT_TRUE(c.Connect(peer.Address()));
    const PeerBytes login = Login(8, "tester");
    c.Send(static_cast<int>(login.size()), login.data());
    // The peer stops at the failed check and closes; the client polls so
    // that its pending connect and send go through.
    const DWORD start = GetTickCount();
    while (!peer.Done() && GetTickCount() - start < kHangGuardMs) {
        c.Poll();
        Sleep(1);
    }
    EXPECT_FALSE(peer.Finish());
    EXPECT_EQ(peer.Error(), "account: 0x0064 failed its check: version 7, account tester");
    EXPECT_EQ(CompareExchange({"client 0x0064 len 55"}, peer.Exchange()), "");
    c.Disconnect();

    // The server log frames with the client's rules: a length below the head
    // is unusable there as it is for the client, which drops it.
    ScriptedPeer liar("account");
    liar.Run(PeerScript().Accept().Send(LyingPacket(PACKET_AC_ACCEPT_LOGIN, 2, {1, 2, 3})).WaitForClose());
    ASSERT_TRUE(c.Connect(liar.Address()));
    ASSERT_TRUE(PollUntil(c, [&] { return c.RecvQueued() >= 7; })) << liar.Error();
    ByteReader r;
    EXPECT_FALSE(c.RecvPacket(&r));
    EXPECT_EQ(c.RecvQueued(), 0);
    c.Disconnect();
    ASSERT_TRUE(liar.Finish()) << liar.Error();
    EXPECT_EQ(CompareExchange({"server unusable 0x0069 len 2"}, liar.Exchange()), "");
}

TEST(PeerExchangeLog, DifferenceNamesTheFirstLineThatDiffers) {
    EXPECT_EQ(CompareExchange({"client 0x0064 len 55"}, {"client 0x0064 len 55"}), "");
    const std::string report = CompareExchange({"client 0x0064 len 55", "server 0x0069 len 47"},
                                               {"client 0x0064 len 55", "server 0x006a len 23"});
    EXPECT_EQ(report.rfind("line 2: expected \"server 0x0069 len 47\", got \"server 0x006a len 23\"\n", 0), 0u)
        << report;
    EXPECT_NE(CompareExchange({"client 0x0064 len 55"}, {}).find("got \"(end)\""), std::string::npos);
}

}  // namespace
