// The sample world's servers on the wire: a login is accepted with the
// character server's address in its one server entry, a "refuse<code>"
// account gets that refusal, each server takes one client after another, the
// character server lists, makes and hands over characters, and the zone
// server plays the map: names, a fight to a monster's death, chat echoed, the
// merchant's talk, deal choice, ware list and purchase results, its buying
// back what the character carries, wearing and taking off the knife, the
// monsters keeping off the player's cell and striking from beside it, the
// character's status kept as a server keeps
// it, its stats raised with the points a level brings, and the way back to
// the character select and out of the game. What a server sends after a
// request is read up to the answer of a keep-alive sent behind it, so a
// missing packet fails at once.
#include "net/PacketIds.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "res/core/ByteReader.h"
#include "tests/support/peer/PeerSocket.h"
#include "tests/support/peer/SampleWorld.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "wnd/item/UIItemWnd.h"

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
// The inventory window's tabs of usable items and of equipment.
constexpr int kUsableTab = 0, kEquipmentTab = 1;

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

constexpr std::uint32_t kFirstCharId = 150001;

// Logs in as the account and chooses the first character, or, given stats, makes one of them in slot 2
// and chooses it: the zone server's port, 0 on failure; *charId the chosen one's id.
std::uint16_t ZonePortFor(SampleWorld& world, const char* account, const std::vector<std::uint8_t>& stats = {},
                          std::uint32_t* charId = nullptr) {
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
    std::uint32_t chosen = kFirstCharId;
    std::uint8_t slot = 0;
    if (!stats.empty()) {
        PeerBytes make = Field("Dara", 24);
        make.insert(make.end(), stats.begin(), stats.end());
        make.push_back(slot = 2);
        PutU16(make, 1);
        PutU16(make, 1);
        characters.Send(PeerPacket(PACKET_CH_MAKE_CHAR, make));
        const PeerBytes made = characters.Read(114);
        if (made.size() != 114) return 0;
        chosen = U32At(made, 2);
    }
    if (charId) *charId = chosen;
    characters.Send(PeerPacket(PACKET_CH_SELECT_CHAR, {slot}));
    const PeerBytes zone = characters.Read(28);
    return zone.size() == 28 ? U16At(zone, 26) : 0;
}

// The character entered into the map: the enter request, its answer, the map-loaded notice.
void EnterMap(Client& c, std::uint32_t charId = kFirstCharId) {
    ASSERT_TRUE(c.connected);
    PeerBytes enter;
    PutU32(enter, SampleWorld::kAccountId);
    PutU32(enter, charId);
    c.Send(PeerPacket(PACKET_CZ_ENTER, enter));
    ASSERT_EQ(NextOf(c, PACKET_ZC_ACCEPT_ENTER).size(), 11u);
    c.Send(PeerPacket(0x007d));
}

// The sample world started, with a client logged in as the account whose first character (or one made of
// the stats) entered the map.
struct SampleInMap {
    SampleWorld world;
    std::unique_ptr<Client> client;
    bool Enter(const char* account, const std::vector<std::uint8_t>& stats = {}) {
        if (!world.Listening()) return false;
        world.Start();
        std::uint32_t charId = 0;
        const std::uint16_t zonePort = ZonePortFor(world, account, stats, &charId);
        if (zonePort == 0) return false;
        client = std::make_unique<Client>(zonePort);
        EnterMap(*client, charId);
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
        int type, item;
    };
    // The tonics are usable items, the knife a weapon.
    const Ware expected[] = {{50, 50, 0, 501}, {200, 200, 0, 502}, {500, 500, 4, 1201}};
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = 4 + 11 * static_cast<std::size_t>(i);
        EXPECT_EQ(U32At(wares, at), expected[i].price) << i;
        EXPECT_EQ(U32At(wares, at + 4), expected[i].second) << i;
        EXPECT_EQ(wares[at + 8], expected[i].type) << i;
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
                // The tonics go under the inventory's usable items, the knife, worn in the hand, under its
                // equipment.
                const bool knife = l.second == 1201;
                EXPECT_EQ(U16At(added, 19), knife ? 0x0002 : 0) << l.second << " is worn at";
                EXPECT_TRUE(UIItemWnd::IsTypeInTab(added[21], knife ? kEquipmentTab : kUsableTab))
                    << l.second << " of type " << int{added[21]};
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

// The packets of the given ids the server sends for a request: a keep-alive goes out behind it, and the
// server's answer to that comes after all it sent for the request.
std::vector<PeerBytes> Answer(Client& c, const PeerBytes& request, const std::vector<int>& ids) {
    c.Send(request);
    PeerBytes keepAlive(static_cast<std::size_t>(CPacketLengthTable::Instance().Lookup(0x0089)) - 2, 0);
    c.Send(PeerPacket(0x0089, keepAlive));
    std::vector<int> wanted = ids;
    wanted.push_back(0x007f);
    std::vector<PeerBytes> out;
    for (;;) {
        PeerBytes p = NextPacket(c);
        if (p.size() < 2) return out;  // the server went quiet: no answer to the keep-alive
        const int id = U16At(p, 0);
        if (id == 0x007f) return out;
        if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) out.push_back(std::move(p));
    }
}
// What a raise request is answered with: the raise, the points left, the stat's next cost.
const std::vector<int> kRaiseAnswers = {0x00bc, 0x00b0, 0x00be};

// Strikes each monster (action 0) until it falls: the fall of all three brings base level 2 and its 3
// status points. The statuses sent on the way are read and passed over.
void FellEveryMonster(Client& c) {
    for (int i = 0; i < SampleWorld::kMonsterCount; ++i) {
        const std::uint32_t monster = SampleWorld::kFirstMonsterId + static_cast<std::uint32_t>(i);
        bool down = false;
        for (int round = 0; round < 10 && !down; ++round) {
            c.Send(PeerPacket(0x0437, IdAndByte(monster, 0)));
            ASSERT_EQ(U32At(NextOf(c, 0x008a), 2), SampleWorld::kAccountId);
            const PeerBytes next = NextOf(c, {0x008a, 0x0080});
            ASSERT_GE(next.size(), 7u);
            down = U16At(next, 0) == 0x0080;
        }
        ASSERT_TRUE(down) << monster;
    }
    StatusSent(c);
}

// A raise request: the status id and the amount.
PeerBytes RaiseRequest(int statusId, int amount) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(statusId));
    body.push_back(static_cast<std::uint8_t>(amount));
    return PeerPacket(0x00bb, body);
}

// The map entered, the character's base stats come with their raise costs and the points to spend: a point
// costs 2 up to 10 and one more for each ten above, nothing at 99, the most. The points a level brings
// raise a stat: the answer names its new value, then come the points left and the stat's next cost; a
// raise the points do not cover, of a stat at its most or of no base stat changes nothing.
TEST(SampleServer, RaisesBaseStatsWithThePointsALevelBrings) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    const std::vector<std::uint8_t> stats = {99, 11, 10, 20, 21, 1};
    ASSERT_TRUE(in.Enter("raiser", stats));
    Client& c = *in.client;
    // After the other statuses, before any actor.
    const PeerBytes full = NextOf(c, {0x00bd, 0x0078});
    ASSERT_EQ(full.size(), 44u);
    ASSERT_EQ(U16At(full, 0), 0x00bd);
    EXPECT_EQ(U16At(full, 2), 0) << "no points yet";
    const int costs[] = {0, 3, 2, 3, 4, 2};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(full[4 + 2 * row], stats[static_cast<std::size_t>(row)]) << row;
        EXPECT_EQ(full[5 + 2 * row], costs[row]) << "the cost of " << int{stats[static_cast<std::size_t>(row)]};
    }
    // With no points nothing is raised.
    EXPECT_EQ(Answer(c, RaiseRequest(15, 1), kRaiseAnswers),
              (std::vector<PeerBytes>{PeerPacket(0x00bc, {15, 0, 0, 10})}));
    FellEveryMonster(c);
    if (::testing::Test::HasFatalFailure()) return;

    // 3 points: agility 11 costs 3, and agility 12 costs 3 again; no point is left for vitality 10 at 2.
    struct Raise {
        int statusId, amount;
        std::vector<PeerBytes> answer;
    };
    const Raise raises[] = {
        {13, 1, {PeerPacket(0x00bc, {13, 0, 0, 99})}},  // at its most
        {20, 1, {PeerPacket(0x00bc, {20, 0, 0, 0})}},   // the money is no base stat
        {14, 2, {PeerPacket(0x00bc, {14, 0, 0, 11})}},  // two points cost 3 + 3
        {14,
         1,
         {PeerPacket(0x00bc, {14, 0, 1, 12}), PeerPacket(0x00b0, {9, 0, 0, 0, 0, 0}), PeerPacket(0x00be, {33, 0, 3})}},
        {15, 1, {PeerPacket(0x00bc, {15, 0, 0, 10})}},  // no point left
    };
    for (const Raise& raise : raises)
        EXPECT_EQ(Answer(c, RaiseRequest(raise.statusId, raise.amount), kRaiseAnswers), raise.answer)
            << "raise " << raise.statusId << " by " << raise.amount;
    in.world.Stop();
    const std::vector<std::string> events = in.world.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "raise 14"), 2);
    PeerSocket::Cleanup();
}

// A sale: (index, count) pairs.
PeerBytes SaleRequest(const std::vector<std::pair<int, int>>& lines) {
    PeerBytes body;
    for (const auto& [index, count] : lines) {
        PutU16(body, static_cast<std::uint16_t>(index));
        PutU16(body, static_cast<std::uint16_t>(count));
    }
    return PeerPacket(0x00c9, body);
}
PeerBytes Removed(int index, int count) {
    PeerBytes body = {0, 0};
    PutU16(body, static_cast<std::uint16_t>(index));
    PutU16(body, static_cast<std::uint16_t>(count));
    return PeerPacket(0x07fa, body);
}
PeerBytes StatusPacket(int id, std::uint32_t value, bool isLong = false) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(id));
    PutU32(body, value);
    return PeerPacket(isLong ? 0x00b1 : 0x00b0, body);
}

// The merchant buys back what the character carries at half the price: the sell list names each stack
// carried, and a sale takes the counts sold out of the inventory, the weight they made off what is carried
// and adds the money, before its result; a sale of more than a stack holds, of a stack not carried, or of
// a piece already sold is refused whole and changes nothing.
TEST(SampleServer, BuysBackWhatTheCharacterCarries) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    ASSERT_TRUE(in.Enter("seller"));
    Client& c = *in.client;
    const PeerBytes deal = PeerPacket(0x00c5, IdAndByte(SampleWorld::kMerchantId, 1));
    EXPECT_EQ(Answer(c, deal, {0x00c7}), (std::vector<PeerBytes>{PeerPacket(0x00c7)})) << "nothing carried yet";
    // Three red tonics (index 2), a knife (3) and two amber tonics (4): 1,010 tenths, 1,050 paid.
    PeerBytes buy;
    for (const auto& [count, item] : {std::pair{3, 501}, std::pair{1, 1201}, std::pair{2, 502}}) {
        PutU16(buy, static_cast<std::uint16_t>(count));
        PutU16(buy, static_cast<std::uint16_t>(item));
    }
    ASSERT_EQ(Answer(c, PeerPacket(0x00c8, buy), {0x00ca}), (std::vector<PeerBytes>{PeerPacket(0x00ca, {0})}));
    PeerBytes list;
    for (const auto& [index, price] : {std::pair{2, 25u}, std::pair{3, 250u}, std::pair{4, 100u}}) {
        PutU16(list, static_cast<std::uint16_t>(index));
        PutU32(list, price);
        PutU32(list, price);
    }
    EXPECT_EQ(Answer(c, deal, {0x00c7}), (std::vector<PeerBytes>{PeerPacket(0x00c7, list)}));

    const std::vector<int> kSaleAnswers = {0x07fa, 0x00b0, 0x00b1, 0x00cb};
    const std::vector<PeerBytes> refused = {PeerPacket(0x00cb, {1})};
    struct Sale {
        std::vector<std::pair<int, int>> lines;
        std::vector<PeerBytes> answer;
    };
    const Sale sales[] = {
        {{{2, 1}}, {Removed(2, 1), StatusPacket(24, 940), StatusPacket(20, 3975, true), PeerPacket(0x00cb, {0})}},
        {{{2, 3}}, refused},          // two left
        {{{9, 1}}, refused},          // never carried
        {{{4, 1}, {9, 1}}, refused},  // refused whole
        {{{2, 0}}, refused},          // nothing to sell
        {{{3, 1}, {4, 2}},
         {Removed(3, 1), Removed(4, 2), StatusPacket(24, 140), StatusPacket(20, 4425, true), PeerPacket(0x00cb, {0})}},
        {{{3, 1}}, refused},  // sold already
    };
    for (const Sale& sale : sales) {
        std::string named;
        for (const auto& [index, count] : sale.lines)
            named += " " + std::to_string(index) + "x" + std::to_string(count);
        EXPECT_EQ(Answer(c, SaleRequest(sale.lines), kSaleAnswers), sale.answer) << "selling" << named;
    }
    list.clear();
    PutU16(list, 2);
    PutU32(list, 25);
    PutU32(list, 25);
    EXPECT_EQ(Answer(c, deal, {0x00c7}), (std::vector<PeerBytes>{PeerPacket(0x00c7, list)})) << "two red tonics left";
    in.world.Stop();
    const std::vector<std::string> events = in.world.Events();
    for (const char* e : {"sell 2 1", "sell 3 1", "sell 4 2", "weight 140"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    PeerSocket::Cleanup();
}

// A wear request and a take-off request: the item index, and for wearing the location.
PeerBytes WearRequest(int index, int location) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(index));
    PutU16(body, static_cast<std::uint16_t>(location));
    return PeerPacket(0x00a9, body);
}
PeerBytes TakeOffRequest(int index) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(index));
    return PeerPacket(0x00ab, body);
}
// An acknowledgement of wearing (0x00aa) or taking off (0x00ac): index, location, result.
PeerBytes WornAck(int id, int index, int location, int result) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(index));
    PutU16(body, static_cast<std::uint16_t>(location));
    body.push_back(static_cast<std::uint8_t>(result));
    return PeerPacket(id, body);
}
// The player's weapon look (type 2): the weapon's item id, 0 for none.
PeerBytes WeaponLook(std::uint32_t item) {
    PeerBytes body;
    PutU32(body, SampleWorld::kAccountId);
    body.push_back(2);
    PutU32(body, item);
    return PeerPacket(0x01d7, body);
}

// The knife is worn in the hand of location bit 0x0002 and shows there, and taken off again; a second
// knife worn takes the first off before it; a tonic, a wrong location, a stack not carried or one worn
// already is refused, and a take-off of what is not worn answers result 0. A worn knife is not for sale.
// On entering the map the player is told he strikes from the next cell.
TEST(SampleServer, WearsAndTakesOffTheKnife) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    ASSERT_TRUE(in.Enter("wearer"));
    Client& c = *in.client;
    EXPECT_EQ(NextOf(c, {0x013a, 0x0078}), PeerPacket(0x013a, {1, 0}));
    // A red tonic (index 2) and two knives (3 and 4).
    PeerBytes buy;
    for (const auto& [count, item] : {std::pair{1, 501}, std::pair{2, 1201}}) {
        PutU16(buy, static_cast<std::uint16_t>(count));
        PutU16(buy, static_cast<std::uint16_t>(item));
    }
    ASSERT_EQ(Answer(c, PeerPacket(0x00c8, buy), {0x00ca}), (std::vector<PeerBytes>{PeerPacket(0x00ca, {0})}));
    const std::vector<int> kWornAnswers = {0x00aa, 0x00ac, 0x01d7};
    struct Step {
        const char* what;
        PeerBytes request;
        std::vector<PeerBytes> answer;
    };
    const Step steps[] = {
        {"the knife worn", WearRequest(3, 0x0002), {WornAck(0x00aa, 3, 0x0002, 1), WeaponLook(1201)}},
        {"worn already", WearRequest(3, 0x0002), {WornAck(0x00aa, 3, 0, 0)}},
        {"the other knife",
         WearRequest(4, 0x0002),
         {WornAck(0x00ac, 3, 0x0002, 1), WeaponLook(0), WornAck(0x00aa, 4, 0x0002, 1), WeaponLook(1201)}},
        {"a tonic", WearRequest(2, 0x0002), {WornAck(0x00aa, 2, 0, 0)}},
        {"the head", WearRequest(3, 0x0100), {WornAck(0x00aa, 3, 0, 0)}},
        {"not carried", WearRequest(9, 0x0002), {WornAck(0x00aa, 9, 0, 0)}},
        {"taken off", TakeOffRequest(4), {WornAck(0x00ac, 4, 0x0002, 1), WeaponLook(0)}},
        {"not worn", TakeOffRequest(4), {WornAck(0x00ac, 4, 0, 0)}},
        {"worn again", WearRequest(4, 0x0002), {WornAck(0x00aa, 4, 0x0002, 1), WeaponLook(1201)}},
    };
    for (const Step& step : steps) EXPECT_EQ(Answer(c, step.request, kWornAnswers), step.answer) << step.what;
    // The merchant offers for the tonic and the knife carried, not for the one worn, and will not buy it.
    PeerBytes list;
    for (const auto& [index, price] : {std::pair{2, 25u}, std::pair{3, 250u}}) {
        PutU16(list, static_cast<std::uint16_t>(index));
        PutU32(list, price);
        PutU32(list, price);
    }
    EXPECT_EQ(Answer(c, PeerPacket(0x00c5, IdAndByte(SampleWorld::kMerchantId, 1)), {0x00c7}),
              (std::vector<PeerBytes>{PeerPacket(0x00c7, list)}));
    EXPECT_EQ(Answer(c, SaleRequest({{4, 1}}), {0x07fa, 0x00cb}), (std::vector<PeerBytes>{PeerPacket(0x00cb, {1})}));
    in.world.Stop();
    PeerSocket::Cleanup();
}

// Back to the character select: the restart request of type 1 is answered with type 1, and the character
// server and the zone take the same client again; the quit request is answered 0 (the client may leave).
// A restart at the save point (type 0) gets no answer: the sample's player never falls.
TEST(SampleServer, GoesBackToTheCharacterSelectAndLetsThePlayerLeave) {
    ASSERT_TRUE(PeerSocket::Startup());
    SampleInMap in;
    ASSERT_TRUE(in.Enter("leaver"));
    const std::vector<int> kRestartAnswers = {0x00b3, 0x018b};
    EXPECT_EQ(Answer(*in.client, PeerPacket(0x00b2, {0}), kRestartAnswers), std::vector<PeerBytes>{});
    EXPECT_EQ(Answer(*in.client, PeerPacket(0x00b2, {1}), kRestartAnswers),
              (std::vector<PeerBytes>{PeerPacket(0x00b3, {1})}));
    in.client.reset();  // the client drops the zone connection

    // The character select once more, and the first character into the map again.
    const std::uint16_t zonePort = ZonePortFor(in.world, "leaver");
    ASSERT_NE(zonePort, 0);
    in.client = std::make_unique<Client>(zonePort);
    EnterMap(*in.client);
    EXPECT_EQ(Answer(*in.client, PeerPacket(0x018a, {0, 0}), kRestartAnswers),
              (std::vector<PeerBytes>{PeerPacket(0x018b, {0, 0})}));
    in.world.Stop();
    const std::vector<std::string> events = in.world.Events();
    const std::vector<std::string> wanted = {"restart 0", "restart 1", "characters", "map loaded", "quit"};
    std::vector<std::string> seen;
    for (const std::string& e : events)
        if (std::find(wanted.begin(), wanted.end(), e) != wanted.end()) seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"characters", "map loaded", "restart 0", "restart 1", "characters",
                                              "map loaded", "quit"}));
    PeerSocket::Cleanup();
}

}  // namespace
