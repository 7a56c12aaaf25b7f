// The sample world's servers on the wire: a login is accepted with the
// character server's address in its one server entry, a "refuse<code>"
// account gets that refusal, each server takes one client after another, the
// character server lists, makes and hands over characters, and the zone
// server plays the map: names, a fight to a monster's death, chat echoed, the
// merchant's talk, deal choice, ware list and purchase results, the monsters
// keeping off the player's cell and striking from beside it, and the
// character's status kept as a server keeps it. What a server sends after a
// request is read up to the answer of a keep-alive sent behind it, so a
// missing packet fails at once.
#include "net/PacketIds.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "res/core/ByteReader.h"
#include "tests/support/peer/PeerSocket.h"
#include "tests/support/peer/SampleWorld.h"
#include "tests/support/peer/ScriptedPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
std::uint32_t U32At(const PeerBytes& p, std::size_t at) { return ByteReader(p.data() + at, 4).U32(); }

// The zone server's next packet, framed by the packet-length table. Empty
// when the server goes quiet or sends what no client frames.
PeerBytes NextPacket(Client& c) {
    PeerBytes p = c.Read(2);
    if (p.size() < 2) return {};
    int length = CPacketLengthTable::Instance().Lookup(U16At(p, 0));
    if (length == CPacketLengthTable::kVariable) {
        const PeerBytes field = c.Read(2);
        if (field.size() < 2) return {};
        p.insert(p.end(), field.begin(), field.end());
        length = U16At(p, 2);
    }
    if (length < static_cast<int>(p.size())) return {};
    const PeerBytes rest = c.Read(static_cast<std::size_t>(length) - p.size());
    p.insert(p.end(), rest.begin(), rest.end());
    if (p.size() != static_cast<std::size_t>(length)) return {};
    return p;
}

// The zone server's next packet of one of the given ids; the monsters' steps
// and other packets in between are passed over. Empty when the server goes
// quiet (only a hang runs into the guard).
PeerBytes NextOf(Client& c, std::initializer_list<int> ids) {
    const std::uint32_t start = SystemTickMs();
    while (SystemTickMs() - start < static_cast<std::uint32_t>(kWaitMs)) {
        PeerBytes p = NextPacket(c);
        if (p.empty()) return {};
        if (std::find(ids.begin(), ids.end(), U16At(p, 0)) != ids.end()) return p;
    }
    return {};
}
PeerBytes NextOf(Client& c, int id) { return NextOf(c, {id}); }

PeerBytes IdAndByte(std::uint32_t id, std::uint8_t b) {
    PeerBytes body;
    PutU32(body, id);
    body.push_back(b);
    return body;
}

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
    // The slot counts: nine slots, all usable, none of them premium.
    EXPECT_EQ(list[4], 9);
    EXPECT_GT(list[5], list[6]) << "the first premium slot lies past the last usable one";
    EXPECT_EQ(list[6], 8);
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

// Logs in as the account and chooses the first character: the zone server's port, 0 on failure.
std::uint16_t ZonePortFor(SampleWorld& world, const char* account) {
    Client login(world.AccountPort());
    login.Send(Login(account));
    const PeerBytes accepted = login.ReadVariable();
    if (accepted.size() < 53) return 0;
    Client characters(U16At(accepted, 51));
    PeerBytes enter;
    PutU32(enter, SampleWorld::kAccountId);
    characters.Send(PeerPacket(PACKET_CH_ENTER, enter));
    characters.Read(4);
    characters.ReadVariable();
    characters.Send(PeerPacket(PACKET_CH_SELECT_CHAR, {0}));
    const PeerBytes zone = characters.Read(28);
    return zone.size() == 28 ? U16At(zone, 26) : 0;
}

// The first character entered into the map: the enter request, its answer, the map-loaded notice.
void EnterMap(Client& c) {
    ASSERT_TRUE(c.connected);
    PeerBytes enter;
    PutU32(enter, SampleWorld::kAccountId);
    PutU32(enter, 150001);
    c.Send(PeerPacket(PACKET_CZ_ENTER, enter));
    ASSERT_EQ(NextOf(c, PACKET_ZC_ACCEPT_ENTER).size(), 11u);
    c.Send(PeerPacket(0x007d));
}

// The sample world started, with a client logged in as the account whose first character entered the map.
struct SampleInMap {
    SampleWorld world;
    std::unique_ptr<Client> client;
    bool Enter(const char* account) {
        if (!world.Listening()) return false;
        world.Start();
        const std::uint16_t zonePort = ZonePortFor(world, account);
        if (zonePort == 0) return false;
        client = std::make_unique<Client>(zonePort);
        EnterMap(*client);
        return !::testing::Test::HasFatalFailure();
    }
};

TEST(SampleServer, PlaysTheMapFightsTalksAndSells) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    ASSERT_TRUE(in.Enter("fighter"));
    SampleWorld& world = in.world;
    Client& c = *in.client;
    // Three monsters and the merchant stand on the map: two sprite monsters, the model one, an NPC sprite.
    std::vector<std::uint32_t> standing;
    std::vector<int> jobs;
    for (int i = 0; i < SampleWorld::kMonsterCount + 1; ++i) {
        const PeerBytes entry = NextOf(c, 0x0078);
        ASSERT_GE(entry.size(), 17u);
        standing.push_back(U32At(entry, 3));
        jobs.push_back(U16At(entry, 15));
    }
    EXPECT_EQ(standing, (std::vector<std::uint32_t>{SampleWorld::kFirstMonsterId, SampleWorld::kFirstMonsterId + 1,
                                                     SampleWorld::kFirstMonsterId + 2, SampleWorld::kMerchantId}));
    EXPECT_EQ(jobs, (std::vector<int>{1560, 1561, SampleWorld::kModelMonsterJob, 86}));

    // A name request: 8 filler bytes, then the actor id.
    PeerBytes ask(8, '0');
    PutU32(ask, SampleWorld::kFirstMonsterId);
    c.Send(PeerPacket(0x008c, ask));
    const PeerBytes name = NextOf(c, 0x0095);
    ASSERT_EQ(name.size(), 30u);
    EXPECT_EQ(U32At(name, 2), SampleWorld::kFirstMonsterId);
    EXPECT_STREQ(reinterpret_cast<const char*>(&name[6]), "Mossy Toadling");

    // Single attacks (action 0) on the first monster: each a hit by the
    // player, then the monster's blow back, until it falls.
    bool down = false;
    for (int round = 0; round < 10 && !down; ++round) {
        c.Send(PeerPacket(0x0437, IdAndByte(SampleWorld::kFirstMonsterId, 0)));
        const PeerBytes hit = NextOf(c, 0x008a);
        ASSERT_EQ(hit.size(), 29u);
        EXPECT_EQ(U32At(hit, 2), SampleWorld::kAccountId);
        EXPECT_EQ(U32At(hit, 6), SampleWorld::kFirstMonsterId);
        EXPECT_GE(U16At(hit, 22), 15);
        // Either the monster answers with a blow or it vanishes, dead (type 1).
        const PeerBytes next = NextOf(c, {0x008a, 0x0080});
        ASSERT_GE(next.size(), 7u);
        if (U16At(next, 0) == 0x0080) {
            EXPECT_EQ(U32At(next, 2), SampleWorld::kFirstMonsterId);
            EXPECT_EQ(next[6], 1);
            down = true;
        } else {
            EXPECT_EQ(U32At(next, 2), SampleWorld::kFirstMonsterId);
            EXPECT_EQ(U32At(next, 6), SampleWorld::kAccountId);
        }
    }
    EXPECT_TRUE(down) << "60 HP at 15 or more a hit";
    c.Send(PeerPacket(0x0437, IdAndByte(SampleWorld::kFirstMonsterId, 0)));  // a fallen one takes no blows
    c.Send(PeerPacket(0x0437, IdAndByte(SampleWorld::kFirstMonsterId + 1, 2)));  // sitting down attacks nothing
    // One request of action 7: the player strikes the second monster until it falls.
    c.Send(PeerPacket(0x0437, IdAndByte(SampleWorld::kFirstMonsterId + 1, 7)));
    int hits = 0;
    for (PeerBytes p = NextOf(c, {0x008a, 0x0080}); !p.empty() && hits < 10; p = NextOf(c, {0x008a, 0x0080})) {
        if (U16At(p, 0) == 0x0080) {
            EXPECT_EQ(U32At(p, 2), SampleWorld::kFirstMonsterId + 1);
            break;
        }
        if (U32At(p, 2) == SampleWorld::kAccountId) ++hits;
    }
    EXPECT_GE(hits, 3) << "60 HP at 25 or less a hit";

    // Chat comes back to the sender as its own line.
    PeerBytes line;
    for (char ch : std::string("Aurel : hello")) line.push_back(static_cast<std::uint8_t>(ch));
    line.push_back(0);
    c.Send(PeerPacket(0x00f3, line));
    const PeerBytes echo = NextOf(c, 0x008e);
    ASSERT_EQ(echo.size(), 4u + line.size());
    EXPECT_STREQ(reinterpret_cast<const char*>(&echo[4]), "Aurel : hello");

    // The merchant: two say lines and a next, one more line and a close, then
    // the deal choice once the dialog is closed.
    c.Send(PeerPacket(0x0090, IdAndByte(SampleWorld::kMerchantId, 1)));
    EXPECT_EQ(U32At(NextOf(c, 0x00b4), 4), SampleWorld::kMerchantId);
    EXPECT_EQ(U32At(NextOf(c, 0x00b5), 2), SampleWorld::kMerchantId);
    PeerBytes npc;
    PutU32(npc, SampleWorld::kMerchantId);
    c.Send(PeerPacket(0x00b9, npc));
    EXPECT_EQ(U32At(NextOf(c, 0x00b6), 2), SampleWorld::kMerchantId);
    c.Send(PeerPacket(0x0146, npc));
    EXPECT_EQ(U32At(NextOf(c, 0x00c4), 2), SampleWorld::kMerchantId);

    // Buy: the ware list of 11-byte records (price, second price, type, item id).
    c.Send(PeerPacket(0x00c5, IdAndByte(SampleWorld::kMerchantId, 0)));
    const PeerBytes wares = NextOf(c, 0x00c6);
    ASSERT_EQ(wares.size(), 4u + 3u * 11u);
    struct Ware {
        std::uint32_t price, second;
        int item;
    };
    const Ware expected[] = {{50, 50, 501}, {200, 200, 502}, {500, 500, 1201}};
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = 4 + 11 * static_cast<std::size_t>(i);
        EXPECT_EQ(U32At(wares, at), expected[i].price) << i;
        EXPECT_EQ(U32At(wares, at + 4), expected[i].second) << i;
        EXPECT_EQ(U16At(wares, at + 9), expected[i].item) << i;
    }
    // Purchases of (count, item id) pairs against the 5,000 the character holds.
    // A purchase that goes through adds each stack at the next inventory index
    // (from 2) and sends the money left before the result.
    struct Purchase {
        std::vector<std::pair<int, int>> lines;
        int result;
        std::uint32_t moneyLeft;
    };
    const Purchase purchases[] = {
        {{{2, 501}, {1, 1201}}, 0, 4400},  // 600
        {{{23, 502}}, 1, 0},               // 4,600 of the 4,400 left
        {{{22, 502}}, 0, 0},               // exactly what is left
        {{{1, 501}}, 1, 0},                // nothing left
        {{{1, 909}}, 1, 0},                // not among the wares
    };
    int index = 2;
    for (const Purchase& p : purchases) {
        PeerBytes body;
        for (const auto& l : p.lines) {
            PutU16(body, static_cast<std::uint16_t>(l.first));
            PutU16(body, static_cast<std::uint16_t>(l.second));
        }
        c.Send(PeerPacket(0x00c8, body));
        if (p.result == 0) {
            for (const auto& l : p.lines) {
                const PeerBytes added = NextOf(c, 0x00a0);
                ASSERT_EQ(added.size(), 23u);
                EXPECT_EQ(U16At(added, 2), index++);
                EXPECT_EQ(U16At(added, 4), l.first);
                EXPECT_EQ(U16At(added, 6), l.second);
                EXPECT_EQ(added[8], 1) << "identified";
                EXPECT_EQ(added[22], 0) << "added";
            }
            const PeerBytes money = NextOf(c, 0x00b1);
            ASSERT_EQ(money.size(), 8u);
            EXPECT_EQ(U16At(money, 2), 20);
            EXPECT_EQ(U32At(money, 4), p.moneyLeft);
        }
        const PeerBytes result = NextOf(c, 0x00ca);
        ASSERT_EQ(result.size(), 3u);
        EXPECT_EQ(result[2], p.result) << p.lines.front().second;
    }
    // Sell: the merchant buys nothing, so the list is empty.
    c.Send(PeerPacket(0x00c5, IdAndByte(SampleWorld::kMerchantId, 1)));
    EXPECT_EQ(NextOf(c, 0x00c7).size(), 4u);

    world.Stop();
    const std::vector<std::string> events = world.Events();
    for (const char* e : {"map loaded", "name 60001", "down 60001", "down 60002", "chat Aurel : hello", "talk 50001",
                          "next 50001", "shop 50001", "buy 1201 1", "buy 909 1"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    EXPECT_EQ(std::count(events.begin(), events.end(), "attack 60001"),
              std::count(events.begin(), events.end(), "hit 60001") + 1)
        << "the blow at a fallen monster hits nothing";
    EXPECT_EQ(std::count(events.begin(), events.end(), "attack 60002"), 1) << "sitting is no attack";
    PeerSocket::Cleanup();
}

struct Cell {
    int x, y;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};
int Distance(Cell a, Cell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
// A stand entry's cell (its packed position at 47).
Cell EntryCell(const PeerBytes& p) { return {p[47] << 2 | p[48] >> 6, (p[48] & 0x3f) << 4 | p[49] >> 4}; }
// An actor move's destination (0x0086: the actor at 2, the packed move at 6).
Cell MoveDestination(const PeerBytes& p) { return {(p[8] & 0xf) << 6 | p[9] >> 2, (p[9] & 0x3) << 8 | p[10]}; }

TEST(SampleServer, MonstersKeepOffThePlayersCellAndStrikeFromBesideIt) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    ASSERT_TRUE(in.Enter("walker"));
    SampleWorld& world = in.world;
    Client& c = *in.client;
    const std::uint32_t first = SampleWorld::kFirstMonsterId, second = first + 1;
    const PeerBytes entry = NextOf(c, 0x0078);
    ASSERT_GE(entry.size(), 50u);
    ASSERT_EQ(U32At(entry, 3), first);
    const Cell home = EntryCell(entry);
    // The first monster's first step leaves its home; the player then stands there.
    PeerBytes step;
    do step = NextOf(c, 0x0086);
    while (step.size() == 16 && U32At(step, 2) != first);
    ASSERT_EQ(step.size(), 16u);
    const Cell away = MoveDestination(step);
    ASSERT_FALSE(away == home);
    PeerBytes walk(4, 0);
    walk.push_back(static_cast<std::uint8_t>(home.x >> 2));
    walk.push_back(static_cast<std::uint8_t>((home.x << 6) | ((home.y >> 4) & 0x3f)));
    walk.push_back(static_cast<std::uint8_t>(home.y << 4));
    c.Send(PeerPacket(0x00a7, walk));
    ASSERT_EQ(NextOf(c, 0x0087).size(), 12u);
    // The monsters step in turn: two steps of the second one span a turn of the first, which would go
    // home, where the player stands.
    for (int seen = 0; seen < 2;) {
        const PeerBytes move = NextOf(c, 0x0086);
        ASSERT_EQ(move.size(), 16u);
        EXPECT_FALSE(MoveDestination(move) == home) << "monster " << U32At(move, 2) << " stepped onto the player";
        seen += U32At(move, 2) == second;
    }
    // Struck from two cells off, the monster first walks to a cell beside the player, then strikes; struck
    // again, it strikes from there.
    c.Send(PeerPacket(0x0437, IdAndByte(first, 0)));
    ASSERT_EQ(U32At(NextOf(c, 0x008a), 6), first);
    const PeerBytes come = NextPacket(c);
    ASSERT_EQ(come.size(), 16u);
    ASSERT_EQ(U16At(come, 0), 0x0086);
    EXPECT_EQ(U32At(come, 2), first);
    const Cell beside = MoveDestination(come);
    EXPECT_EQ(Distance(beside, home), 1) << beside.x << "," << beside.y << " by the player at " << home.x << ","
                                         << home.y;
    const PeerBytes blow = NextPacket(c);
    ASSERT_EQ(blow.size(), 29u);
    EXPECT_EQ(U16At(blow, 0), 0x008a);
    EXPECT_EQ(U32At(blow, 2), first);
    c.Send(PeerPacket(0x0437, IdAndByte(first, 0)));
    ASSERT_EQ(U32At(NextOf(c, 0x008a), 6), first);
    const PeerBytes again = NextPacket(c);
    ASSERT_GE(again.size(), 7u);
    EXPECT_TRUE(U16At(again, 0) == 0x008a || U16At(again, 0) == 0x0080) << "a step between the blows";
    world.Stop();
    PeerSocket::Cleanup();
}

using Statuses = std::vector<std::pair<int, std::uint32_t>>;

// The status packets (0x00b0 and 0x00b1, 8 bytes) the server sends before its next packet of id `until`,
// as (id, value) pairs; `last` is that packet (empty when the server went quiet first).
Statuses StatusBefore(Client& c, int until, PeerBytes* last = nullptr) {
    Statuses out;
    for (;;) {
        const PeerBytes p = NextOf(c, {0x00b0, 0x00b1, until});
        if (last) *last = p;
        if (p.size() < 2 || U16At(p, 0) == until) return out;
        out.push_back({U16At(p, 2), U32At(p, 4)});
    }
}

// Every status the server sent so far: a keep-alive goes out, and the server's answer to it comes after
// all it sent before.
Statuses StatusSent(Client& c) {
    PeerBytes keepAlive(static_cast<std::size_t>(CPacketLengthTable::Instance().Lookup(0x0089)) - 2, 0);
    c.Send(PeerPacket(0x0089, keepAlive));
    PeerBytes tick;
    Statuses out = StatusBefore(c, 0x007f, &tick);
    if (tick.empty()) out.push_back({-1, 0});  // the server went quiet: no answer
    return out;
}

TEST(SampleServer, KeepsTheCharacterAsAServerDoesBlowsTonicsAndExperience) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    ASSERT_TRUE(in.Enter("status"));
    SampleWorld& world = in.world;
    Client& c = *in.client;
    // On entering, before any actor: HP 120 of 120 and SP 30 of 30 as the character record has them, no
    // points, nothing carried of 800, the money, and both experiences at 0 of what level 1 needs (10 and 8).
    std::map<int, std::uint32_t> entered;
    const Statuses sent = StatusBefore(c, 0x0078);
    for (const auto& [id, value] : sent) entered[id] = value;
    EXPECT_EQ(sent.size(), 13u) << "each once";
    const std::map<int, std::uint32_t> expected = {{5, 120}, {6, 120}, {7, 30},   {8, 30}, {9, 0},  {12, 0}, {24, 0},
                                                   {25, 8000}, {20, 5000}, {1, 0}, {22, 10}, {2, 0}, {23, 8}};
    ASSERT_EQ(entered, expected);

    // Each monster struck (action 0) until it falls: each blow it lands lowers the HP by its damage, and its
    // fall is worth experience: 4 base and 3 job, then 5 and 4 (just short of 10 and 8), then 7 and 5,
    // which make 16 of 10 (level 2, 6 over, 24 needed, 3 status points) and 12 of 8 (job level 2, 4
    // over, 20 needed, 1 skill point).
    struct Fall {
        std::uint32_t monster;
        std::vector<std::pair<int, std::uint32_t>> status;
    };
    const Fall falls[] = {
        {SampleWorld::kFirstMonsterId, {{1, 4}, {2, 3}}},
        {SampleWorld::kFirstMonsterId + 1, {{1, 9}, {2, 7}}},
        {SampleWorld::kFirstMonsterId + 2, {{1, 6}, {11, 2}, {22, 24}, {9, 3}, {2, 4}, {55, 2}, {23, 20}, {12, 1}}},
    };
    int hp = 120, blows = 0;
    for (const Fall& fall : falls) {
        bool down = false;
        for (int round = 0; round < 10 && !down; ++round) {
            c.Send(PeerPacket(0x0437, IdAndByte(fall.monster, 0)));
            ASSERT_EQ(U32At(NextOf(c, 0x008a), 2), SampleWorld::kAccountId);
            const PeerBytes next = NextOf(c, {0x008a, 0x0080});
            ASSERT_GE(next.size(), 7u);
            if (U16At(next, 0) == 0x0080) {
                ASSERT_EQ(StatusSent(c), fall.status) << "the fall of " << fall.monster;
                down = true;
                continue;
            }
            const int damage = U16At(next, 22);
            hp = hp - damage < 1 ? 1 : hp - damage;
            ++blows;
            ASSERT_EQ(StatusSent(c), (Statuses{{5, hp}})) << "the HP after a blow of " << damage;
        }
        ASSERT_TRUE(down) << fall.monster;
    }
    EXPECT_GE(blows, 3) << "each monster strikes back at least once";
    EXPECT_LT(hp, 120);

    // Four red tonics bought in two purchases make one stack at index 2, each purchase followed by the
    // weight carried (7 each, 70 tenths) and the money left; each use leaves one fewer and gives 30 HP
    // back, never above 120, and 70 tenths less to carry; the empty stack and an index never held are
    // refused as they stand, with no status.
    std::uint32_t money = 5000;
    int carried = 0;
    for (int count : {3, 1}) {
        PeerBytes body;
        PutU16(body, static_cast<std::uint16_t>(count));
        PutU16(body, 501);
        c.Send(PeerPacket(0x00c8, body));
        const PeerBytes added = NextOf(c, 0x00a0);
        ASSERT_EQ(added.size(), 23u);
        EXPECT_EQ(U16At(added, 2), 2) << "one stack";
        EXPECT_EQ(U16At(added, 4), count);
        money -= 50u * static_cast<std::uint32_t>(count);
        carried += 70 * count;
        PeerBytes result;
        ASSERT_EQ(StatusBefore(c, 0x00ca, &result), (Statuses{{24, carried}, {20, money}})) << count << " bought";
        ASSERT_EQ(result.size(), 3u);
        EXPECT_EQ(result[2], 0);
    }
    struct Use {
        int index, left;
        bool used;
    };
    const Use uses[] = {{2, 3, true}, {2, 2, true}, {2, 1, true}, {2, 0, true}, {2, 0, false}, {7, 0, false}};
    for (const Use& use : uses) {
        PeerBytes body;
        PutU16(body, static_cast<std::uint16_t>(use.index));
        PutU32(body, SampleWorld::kAccountId);
        c.Send(PeerPacket(0x0439, body));
        const PeerBytes ack = NextOf(c, 0x01c8);
        ASSERT_EQ(ack.size(), 13u);
        EXPECT_EQ(U16At(ack, 2), use.index);
        EXPECT_EQ(U16At(ack, 4), use.used ? 501 : 0) << "an empty stack is gone";
        EXPECT_EQ(U32At(ack, 6), SampleWorld::kAccountId);
        EXPECT_EQ(U16At(ack, 10), use.left);
        EXPECT_EQ(ack[12], use.used ? 1 : 0) << use.index << " with " << use.left << " left";
        if (use.used) {
            hp = hp + 30 > 120 ? 120 : hp + 30;
            carried -= 70;
        }
        const Statuses status = use.used ? Statuses{{5, hp}, {24, carried}} : Statuses{};
        ASSERT_EQ(StatusSent(c), status) << "the HP and weight after using " << use.index << " at " << use.left;
    }
    EXPECT_EQ(hp, 120) << "four tonics heal any fight of three monsters";
    EXPECT_EQ(carried, 0);

    world.Stop();
    const std::vector<std::string> events = world.Events();
    for (const char* e : {"base level 2", "job level 2", "use 7", "hp 120", "weight 280", "weight 0"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    EXPECT_EQ(std::count(events.begin(), events.end(), "use 2"), 5);
    PeerSocket::Cleanup();
}

}  // namespace
