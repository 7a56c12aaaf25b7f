// The sample world's account and character servers on the wire: a login is
// accepted with the character server's address in its one server entry, a
// "refuse<code>" account gets that refusal, each server takes one client
// after another, and the character server lists, makes and hands over
// characters.
#include "net/PacketIds.h"
#include "res/core/ByteReader.h"
#include "tests/support/peer/PeerSocket.h"
#include "tests/support/peer/SampleWorld.h"
#include "tests/support/peer/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int kWaitMs = 30000;  // only a hang gets there

class Client {
public:
    explicit Client(std::uint16_t port) { connected = socket.Connect(port, kWaitMs); }
    void Send(const PeerBytes& bytes) { ASSERT_TRUE(socket.SendAll(bytes.data(), bytes.size(), kWaitMs)); }
    // Exactly n bytes, or fewer when the server closed or went quiet.
    PeerBytes Read(std::size_t n) {
        PeerBytes out(n);
        std::size_t got = 0;
        while (got < n) {
            const int r = socket.RecvSome(out.data() + got, n - got, kWaitMs);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        out.resize(got);
        return out;
    }
    // A variable-length packet: the head, then the rest its length names.
    PeerBytes ReadVariable() {
        PeerBytes p = Read(4);
        if (p.size() < 4) return p;
        const std::size_t length = p[2] | p[3] << 8;
        const PeerBytes rest = Read(length - 4);
        p.insert(p.end(), rest.begin(), rest.end());
        return p;
    }
    bool connected = false;

private:
    PeerSocket socket;
};

PeerBytes Field(const char* text, std::size_t width) {
    PeerBytes b(width, 0);
    std::memcpy(b.data(), text, std::strlen(text));
    return b;
}

PeerBytes Login(const char* account) {
    PeerBytes b;
    PutU32(b, 20);
    const PeerBytes name = Field(account, 24), password = Field("any", 24);
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), password.begin(), password.end());
    return PeerPacket(PACKET_CA_LOGIN, b);
}

std::uint16_t U16At(const PeerBytes& p, std::size_t at) { return static_cast<std::uint16_t>(p[at] | p[at + 1] << 8); }

TEST(SampleServer, AcceptsAnyLoginRefusesByNameAndServesCharacters) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleWorld world;
    ASSERT_TRUE(world.Listening());
    world.Start();

    std::uint16_t characterPort = 0;
    {
        Client c(world.AccountPort());
        ASSERT_TRUE(c.connected);
        c.Send(Login("somebody"));
        const PeerBytes p = c.ReadVariable();
        ASSERT_EQ(p.size(), 47u + 32u) << "one server entry";
        EXPECT_EQ(U16At(p, 0), PACKET_AC_ACCEPT_LOGIN);
        ByteReader r(p.data(), p.size());
        r.Skip(8);
        EXPECT_EQ(r.U32(), SampleWorld::kAccountId);
        EXPECT_EQ(p[46], 1) << "sex";
        EXPECT_EQ(PeerBytes(p.begin() + 47, p.begin() + 51), (PeerBytes{127, 0, 0, 1}));
        characterPort = U16At(p, 51);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[53])), "Sample world");
    }
    // A second client on the same server: a refusal by the account's name.
    for (const auto& [name, code] : {std::pair{"refuse1", 1}, std::pair{"refuse6", 6}, std::pair{"refuse0", 0}}) {
        Client c(world.AccountPort());
        ASSERT_TRUE(c.connected);
        c.Send(Login(name));
        const PeerBytes p = c.Read(23);
        ASSERT_EQ(p.size(), 23u) << name;
        EXPECT_EQ(U16At(p, 0), PACKET_AC_REFUSE_LOGIN) << name;
        EXPECT_EQ(p[2], code) << name;
        EXPECT_EQ(p[3] != 0, code == 6) << "only the ban names a date";
    }

    Client c(characterPort);
    ASSERT_TRUE(c.connected);
    PeerBytes enter;
    PutU32(enter, SampleWorld::kAccountId);
    c.Send(PeerPacket(PACKET_CH_ENTER, enter));
    const PeerBytes accountId = c.Read(4);
    ASSERT_EQ(accountId.size(), 4u);
    EXPECT_EQ(ByteReader(accountId.data(), 4).U32(), SampleWorld::kAccountId);
    const PeerBytes list = c.ReadVariable();
    ASSERT_EQ(list.size(), 27u + 2 * 112u) << "two characters";
    EXPECT_EQ(U16At(list, 0), PACKET_HC_ACCEPT_ENTER);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[27 + 78])), "Aurel");
    EXPECT_EQ(list[27 + 108], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&list[27 + 112 + 78])), "Brin");
    EXPECT_EQ(list[27 + 112 + 108], 1);

    // A new character in slot 2: name, six stats, slot, hair colour, hair style.
    PeerBytes make = Field("Cato", 24);
    make.insert(make.end(), {5, 5, 5, 5, 5, 5, 2});
    PutU16(make, 3);
    PutU16(make, 4);
    c.Send(PeerPacket(PACKET_CH_MAKE_CHAR, make));
    const PeerBytes made = c.Read(114);
    ASSERT_EQ(made.size(), 114u);
    EXPECT_EQ(U16At(made, 0), PACKET_HC_ACCEPT_MAKECHAR);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&made[2 + 78])), "Cato");
    EXPECT_EQ(made[2 + 108], 2);
    EXPECT_EQ(U16At(made, 2 + 74), 3) << "hair colour";
    EXPECT_EQ(U16At(made, 2 + 58), 4) << "hair style";
    c.Send(PeerPacket(PACKET_CH_MAKE_CHAR, make));
    const PeerBytes refused = c.Read(3);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(U16At(refused, 0), PACKET_HC_REFUSE_MAKECHAR) << "the slot is taken now";

    c.Send(PeerPacket(PACKET_CH_SELECT_CHAR, {2}));
    const PeerBytes zone = c.Read(28);
    ASSERT_EQ(zone.size(), 28u);
    EXPECT_EQ(U16At(zone, 0), PACKET_HC_NOTIFY_ZONESVR);
    EXPECT_EQ(ByteReader(made.data() + 2, 4).U32(), ByteReader(zone.data() + 2, 4).U32()) << "the made character";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&zone[6])), "sample.gat");
    EXPECT_NE(U16At(zone, 26), 0);

    world.Stop();
    const std::vector<std::string> events = world.Events();
    const std::vector<std::string> expected = {"login somebody", "login refuse1", "login refuse6", "login refuse0",
                                               "characters",     "make Cato",     "make Cato",     "select 2"};
    EXPECT_EQ(events, expected);
    PeerSocket::Cleanup();
}

}  // namespace
