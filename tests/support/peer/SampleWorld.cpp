#include "tests/support/peer/SampleWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "net/PacketIds.h"
#include "platform/time/Clock.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tools/writers/SampleMapWriter.h"

namespace {

// The zone packets the world uses, as the zone protocol numbers them.
enum : int {
    kMapLoaded = 0x007d, kKeepAlive = 0x0089, kServerTick = 0x007f, kWalk = 0x00a7, kOwnMove = 0x0087,
    kActorMove = 0x0086, kStandEntry = 0x0078, kActorVanish = 0x0080, kAction = 0x008a, kChat = 0x00f3,
    kOwnChat = 0x008e, kNameRequest = 0x008c, kActorName = 0x0095, kAct = 0x0437, kContactNpc = 0x0090,
    kNpcSay = 0x00b4, kNpcNext = 0x00b5, kNpcClose = 0x00b6, kDialogNext = 0x00b9, kDialogClosed = 0x0146,
    kDealChoice = 0x00c4, kDealType = 0x00c5, kBuyList = 0x00c6, kSellList = 0x00c7, kBuy = 0x00c8,
    kBuyResult = 0x00ca, kFloorItem = 0x009d, kActorEffect = 0x01f3, kStopAttack = 0x0118,
    kItemAdded = 0x00a0, kStatus = 0x00b0, kStatusLong = 0x00b1, kUseItem = 0x0439, kUseItemAck = 0x01c8,
};
// Status values: HP and SP with their maxima, points to spend, weight and its limit (tenths), money, and
// base and job experience, what the level needs and the level.
enum : std::uint16_t {
    kHpStatus = 5, kMaxHpStatus = 6, kSpStatus = 7, kMaxSpStatus = 8, kStatusPoints = 9, kSkillPoints = 12,
    kWeightStatus = 24, kMaxWeightStatus = 25, kMoneyStatus = 20, kBaseExp = 1, kBaseExpNeeded = 22, kBaseLevel = 11,
    kJobExp = 2, kJobExpNeeded = 23, kJobLevel = 55,
};
// The requests and answers of trading back, raising stats, going back and leaving.
constexpr int kSell = 0x00c9, kSellResult = 0x00cb, kItemRemoved = 0x07fa, kRaise = 0x00bb, kRaiseAck = 0x00bc,
              kFullStatus = 0x00bd, kRaiseCost = 0x00be, kRestart = 0x00b2, kRestartAck = 0x00b3, kQuit = 0x018a,
              kQuitAck = 0x018b;
// Wearing and taking off, the look change they bring, and the reach of the player's blows.
constexpr int kWear = 0x00a9, kWearAck = 0x00aa, kTakeOff = 0x00ab, kTakeOffAck = 0x00ac, kLookChange = 0x01d7,
              kAttackRange = 0x013a;
// The weapon's look type; its value is the weapon's item id (0: none).
constexpr std::uint8_t kWeaponLook = 2;
// The player strikes from the next cell.
constexpr std::uint16_t kPlayerReach = 1;
// The status ids of the first base stat (strength) and of its raise cost; the other five follow each.
enum : std::uint16_t { kFirstStat = 13, kFirstRaiseCost = 32 };
// The six base stats, strength to luck, in the order of their status ids.
constexpr int kStats = 6;
// A base stat goes no higher; there it costs nothing, for nothing raises it.
constexpr int kMaxStat = 99;
// Points a stat's next point costs: two up to 10, one more for each ten above.
int RaiseCost(int value) { return value >= kMaxStat ? 0 : 2 + (value > 1 ? (value - 1) / 10 : 0); }
// The restart request's type that goes back to the character select.
constexpr int kToCharacterSelect = 1;
constexpr int kMaxHp = 120, kMaxSp = 30, kMaxWeightTenths = 8000;
// Inventory indexes of the bought stacks start here.
constexpr std::uint16_t kFirstItemIndex = 2;

constexpr std::uint32_t kLoginKey1 = 0x51A3E001, kLoginKey2 = 0x51A3E002;
constexpr std::int32_t kFirstCharId = 150001;
constexpr int kMaxChars = 9;
// The monsters: two sprite ones of the sample data and its model monster; the merchant is an NPC sprite.
constexpr int kMerchantJob = 86;
constexpr int kMonsterHp = 60, kMonsterSpeed = 300;
constexpr std::uint32_t kRespawnMs = 8000, kMonsterStepMs = 2500, kBlowMs = 1000, kStandAfterHitMs = 10000;
// The attack request's actions: strike once, strike until stopped.
constexpr int kActOnce = 0, kActRepeat = 7;
// Object types of the stand entry: a monster and a merchant.
constexpr std::uint8_t kMonsterObject = 5, kNpcObject = 6;

struct Cell {
    int x, y;
};
// On dry ground, beside the pond (cells 8 to 23 both ways), as is every cell a monster steps to.
const Cell kMonsterHomes[SampleWorld::kMonsterCount] = {{23, 24}, {31, 14}, {24, 16}};
struct Kind {
    int job;
    const char* name;
    int baseExp, jobExp;  // what its fall is worth
};
const Kind kMonsterKinds[SampleWorld::kMonsterCount] = {{1560, "Mossy Toadling", 4, 3},
                                                        {1561, "Ember Shellbug", 5, 4},
                                                        {SampleWorld::kModelMonsterJob, "Quarrel Stone", 7, 5}};
const Kind& KindOf(std::uint32_t monsterId) { return kMonsterKinds[monsterId - SampleWorld::kFirstMonsterId]; }
struct GroundItem {
    std::uint32_t id;
    int item, x, y, count;
};
const GroundItem kGroundItems[] = {{70001, 501, 26, 22, 3}, {70002, 909, 30, 17, 1}};
// The merchant's wares: item id, price, weight (in tenths, as the weight status counts it), item type and
// where it is worn. The tonics are usable items (type 0); the knife is a weapon (type 4), worn in the
// hand of location bit 0x0002, and each one is a stack of its own. The merchant buys back at half price.
struct Ware {
    int item, price, weight, type, location;
    bool Stacks() const { return location == 0; }
    int SellPrice() const { return price / 2; }
};
constexpr int kWeaponType = 4;
const Ware kWares[] = {{501, 50, 70, 0, 0}, {502, 200, 100, 0, 0}, {1201, 500, 600, kWeaponType, 0x0002}};
constexpr std::uint32_t kStartMoney = 5000;
// The tonics and the HP each gives back; nothing else can be used.
const std::pair<int, int> kHeals[] = {{501, 30}, {502, 75}};

int HealOf(int item) {
    for (const auto& heal : kHeals)
        if (heal.first == item) return heal.second;
    return 0;
}

// The experience a level needs for the next, from level 1; the last level gains no more.
const int kBaseNeeded[] = {10, 24, 45, 80, 130, 200, 290, 400, 540};
const int kJobNeeded[] = {8, 20, 36, 60, 90, 130, 180, 240, 310};
struct Ladder {
    std::uint16_t expId, neededId, levelId, pointsId;
    int pointsPerLevel;
    const int* needed;
    int levels;
    int Needed(int level) const { return level >= 1 && level <= levels ? needed[level - 1] : 0; }
};
const Ladder kBaseLadder = {kBaseExp, kBaseExpNeeded, kBaseLevel, kStatusPoints, 3, kBaseNeeded,
                            static_cast<int>(sizeof kBaseNeeded / sizeof kBaseNeeded[0])};
const Ladder kJobLadder = {kJobExp, kJobExpNeeded, kJobLevel, kSkillPoints, 1, kJobNeeded,
                           static_cast<int>(sizeof kJobNeeded / sizeof kJobNeeded[0])};

const Ware* WareOf(int item) {
    for (const Ware& ware : kWares)
        if (ware.item == item) return &ware;
    return nullptr;
}

// The sample map's attribute cells (two a ground cell each way, 80 x 80) that nobody stands on: the
// pond, the raised block and the pool in the middle (ground cells x 12-17 by z 18-23).
bool Walkable(Cell c) {
    const auto in = [](int v, int first, int last) { return v >= 2 * first && v <= 2 * last + 1; };
    if (!in(c.x, 0, 39) || !in(c.y, 0, 39)) return false;
    if (in(c.x, kSamplePondFirst, kSamplePondLast) && in(c.y, kSamplePondFirst, kSamplePondLast)) return false;
    if (in(c.x, kSampleBlockFirst, kSampleBlockLast) && in(c.y, kSampleBlockFirst, kSampleBlockLast)) return false;
    return !(in(c.x, 12, 17) && in(c.y, 18, 23));
}

int Distance(Cell a, Cell b) {
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return dx > dy ? dx : dy;
}

PeerBytes Le32(std::uint32_t v) {
    PeerBytes b;
    PutU32(b, v);
    return b;
}

void PutText(PeerBytes& out, const std::string& text, std::size_t field) {
    const std::size_t at = out.size();
    out.resize(at + field, 0);
    std::memcpy(&out[at], text.data(), text.size() < field ? text.size() : field);
}

std::string TextField(ByteReader& r, std::size_t field) {
    const std::string_view v = r.Str(field);
    return std::string(v);
}

// x 10 bits, y 10 bits, direction 4 bits, most significant first.
void PutPacked(PeerBytes& out, int x, int y, int dir) {
    out.push_back(static_cast<std::uint8_t>(x >> 2));
    out.push_back(static_cast<std::uint8_t>((x << 6) | ((y >> 4) & 0x3f)));
    out.push_back(static_cast<std::uint8_t>((y << 4) | (dir & 0xf)));
}

// Source and destination cells, 10 bits each, then the source sub-cell (the middle).
void PutPackedMove(PeerBytes& out, Cell from, Cell to) {
    out.push_back(static_cast<std::uint8_t>(from.x >> 2));
    out.push_back(static_cast<std::uint8_t>((from.x << 6) | ((from.y >> 4) & 0x3f)));
    out.push_back(static_cast<std::uint8_t>((from.y << 4) | ((to.x >> 6) & 0xf)));
    out.push_back(static_cast<std::uint8_t>((to.x << 2) | ((to.y >> 8) & 0x3)));
    out.push_back(static_cast<std::uint8_t>(to.y));
    out.push_back(0x88);
}

Cell UnpackCell(const std::uint8_t* p) {
    return {p[0] << 2 | p[1] >> 6, (p[1] & 0x3f) << 4 | p[2] >> 4};
}

}  // namespace

struct SampleWorld::State {
    struct Character {
        std::int32_t id;
        int slot;
        std::string name;
        std::uint8_t stats[6];
        int hairColour, hairStyle;
    };
    struct Monster {
        std::uint32_t id;
        Cell at;
        int hp;
        std::uint32_t downAt;  // 0 while alive
        std::uint32_t hitAt;   // the last blow it took, 0 for none
    };

    mutable std::mutex mutex;
    std::vector<std::string> events;
    bool withholdNames = false;
    std::vector<Character> chars;
    std::int32_t nextCharId = kFirstCharId;
    std::uint16_t characterPort = 0, zonePort = 0;
    // The zone's one client.
    Cell player = {kStartX, kStartY};
    std::vector<Monster> monsters;
    std::uint32_t lastMonsterStep = 0;
    int nextMonster = 0;
    bool inMap = false;
    // The monster the player strikes again and again (action 7), 0 for none.
    std::uint32_t fightTarget = 0, nextBlowAt = 0;
    std::uint32_t money = kStartMoney;
    std::uint16_t nextItemIndex = kFirstItemIndex;
    struct Stack {
        std::uint16_t index;
        int item, count;
        int worn = 0;  // the location bits it is worn at, 0 while carried
    };
    std::vector<Stack> inventory;
    int hp = kMaxHp;
    // The character's base stats, from its record at entering.
    int stats[kStats] = {};
    // Level, experience toward the next and points to spend, base and job.
    struct Rung {
        int level = 1, exp = 0, points = 0;
    };
    Rung base, job;

    void Event(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(line);
    }

    static std::uint32_t Tick() { return SystemTickMs(); }

    // An identified, unrefined, card-less stack of a ware added to the inventory: index, count, item id,
    // flags, cards, where it is worn, its type, result 0.
    static PeerBytes ItemAdded(std::uint16_t index, const Ware& ware, int count) {
        PeerBytes b;
        PutU16(b, index);
        PutU16(b, static_cast<std::uint16_t>(count));
        PutU16(b, static_cast<std::uint16_t>(ware.item));
        b.insert(b.end(), {1, 0, 0});
        b.insert(b.end(), 8, 0);
        PutU16(b, static_cast<std::uint16_t>(ware.location));
        b.insert(b.end(), {static_cast<std::uint8_t>(ware.type), 0});
        return PeerPacket(kItemAdded, b);
    }

    // The 112-byte character record of the character server.
    static PeerBytes Record(const Character& c) {
        PeerBytes r(112, 0);
        const auto put16 = [&r](std::size_t at, int v) {
            r[at] = static_cast<std::uint8_t>(v);
            r[at + 1] = static_cast<std::uint8_t>(v >> 8);
        };
        const auto put32 = [&r](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put32(0, static_cast<std::uint32_t>(c.id));
        put32(8, kStartMoney);
        put32(16, 1);     // job level
        put32(42, 120);   // HP, maximum HP
        put32(46, 120);
        put16(50, 30);    // SP, maximum SP
        put16(52, 30);
        put16(54, 150);   // walk speed
        put16(58, c.hairStyle);
        put16(62, 1);     // base level
        put16(74, c.hairColour);
        std::memcpy(&r[78], c.name.data(), c.name.size() < 23 ? c.name.size() : 23);
        std::memcpy(&r[102], c.stats, 6);
        r[108] = static_cast<std::uint8_t>(c.slot);
        return r;
    }

    // ---- account server ----
    void OnAccount(int id, ByteReader& r, PeerReplies& out) {
        if (id != PACKET_CA_LOGIN) return;
        r.U32();  // client version
        const std::string account = TextField(r, 24);
        Event("login " + account);
        if (account.compare(0, 6, "refuse") == 0 && account.size() > 6) {
            const long code = std::strtol(account.c_str() + 6, nullptr, 10);
            PeerBytes body;
            body.push_back(static_cast<std::uint8_t>(code));
            PutText(body, code == 6 ? "2099-12-31 23:59" : "", 20);
            out.Send(PeerPacket(PACKET_AC_REFUSE_LOGIN, body));
            return;
        }
        PeerBytes b = Le32(kLoginKey1);
        PutU32(b, kAccountId);
        PutU32(b, kLoginKey2);
        b.resize(b.size() + 4 + 26, 0);  // last login address and time
        b.push_back(1);                  // sex
        b.insert(b.end(), {127, 0, 0, 1});
        PutU16(b, characterPort);
        PutText(b, "Sample world", 20);
        PutU16(b, 1);  // users
        PutU16(b, 0);  // state
        PutU16(b, 1);  // a new server
        out.Send(PeerPacket(PACKET_AC_ACCEPT_LOGIN, b));
    }

    // ---- character server ----
    void OnCharacter(int id, ByteReader& r, PeerReplies& out) {
        std::lock_guard<std::mutex> lock(mutex);
        switch (id) {
        case PACKET_CH_ENTER: {
            events.push_back("characters");
            out.SendRaw(Le32(kAccountId));
            // Slot total, first premium slot and last usable slot: no premium slot, every slot usable.
            PeerBytes b = {kMaxChars, kMaxChars, kMaxChars - 1};
            b.resize(b.size() + 20, 0);  // billing
            for (const Character& c : chars) {
                const PeerBytes record = Record(c);
                b.insert(b.end(), record.begin(), record.end());
            }
            out.Send(PeerPacket(PACKET_HC_ACCEPT_ENTER, b));
            return;
        }
        case PACKET_CH_MAKE_CHAR: {
            Character c{nextCharId, 0, TextField(r, 24), {}, 0, 0};
            r.Bytes(c.stats, 6);
            c.slot = r.U8();
            c.hairColour = r.U16();
            c.hairStyle = r.U16();
            events.push_back("make " + c.name);
            bool taken = c.name.empty() || c.slot >= kMaxChars;
            for (const Character& other : chars) taken = taken || other.name == c.name || other.slot == c.slot;
            if (taken) {
                out.Send(PeerPacket(PACKET_HC_REFUSE_MAKECHAR, {0}));
                return;
            }
            ++nextCharId;
            chars.push_back(c);
            out.Send(PeerPacket(PACKET_HC_ACCEPT_MAKECHAR, Record(c)));
            return;
        }
        case PACKET_CH_SELECT_CHAR: {
            const int slot = r.U8();
            events.push_back("select " + std::to_string(slot));
            for (const Character& c : chars) {
                if (c.slot != slot) continue;
                PeerBytes b = Le32(static_cast<std::uint32_t>(c.id));
                PutText(b, "sample.gat", 16);
                b.insert(b.end(), {127, 0, 0, 1});
                PutU16(b, zonePort);
                out.Send(PeerPacket(PACKET_HC_NOTIFY_ZONESVR, b));
                return;
            }
            out.Send(PeerPacket(PACKET_HC_REFUSE_SELECTCHAR, {0}));
            return;
        }
        case PACKET_CH_DELETE_CHAR:
        case PACKET_CH_DELETE_CHAR2: {
            const auto charId = static_cast<std::int32_t>(r.U32());
            for (auto it = chars.begin(); it != chars.end(); ++it)
                if (it->id == charId) {
                    chars.erase(it);
                    out.Send(PeerPacket(PACKET_HC_ACCEPT_DELETECHAR));
                    return;
                }
            out.Send(PeerPacket(PACKET_HC_REFUSE_DELETECHAR, {2}));
            return;
        }
        default:
            return;  // keep-alives and what the sample does not offer
        }
    }

    // ---- zone server ----
    static PeerBytes StandEntry(std::uint8_t objectType, std::uint32_t actorId, int job, int speed, Cell at) {
        PeerBytes b;
        b.push_back(objectType);
        PutU32(b, actorId);
        PutU16(b, static_cast<std::uint16_t>(speed));
        b.resize(b.size() + 6, 0);  // body, health, option
        PutU16(b, static_cast<std::uint16_t>(job));
        b.resize(45, 0);
        PutPacked(b, at.x, at.y, 0);
        b.insert(b.end(), {5, 5, 0});  // size, state
        PutU16(b, 1);                  // level
        return PeerPacket(kStandEntry, b);
    }

    static PeerBytes ActorEffect(std::uint32_t actorId, int effectId) {
        PeerBytes b = Le32(actorId);
        PutU32(b, static_cast<std::uint32_t>(effectId));
        return PeerPacket(kActorEffect, b);
    }
    static PeerBytes Action(std::uint32_t from, std::uint32_t to, int damage) {
        PeerBytes b = Le32(from);
        PutU32(b, to);
        PutU32(b, Tick());
        PutU32(b, 600);  // attack motion
        PutU32(b, 400);  // attacked motion
        PutU16(b, static_cast<std::uint16_t>(damage));
        PutU16(b, 1);
        b.push_back(0);  // a normal attack
        PutU16(b, 0);
        return PeerPacket(kAction, b);
    }

    static PeerBytes Name(std::uint32_t actorId, const std::string& name) {
        PeerBytes b = Le32(actorId);
        PutText(b, name, 24);
        return PeerPacket(kActorName, b);
    }

    static PeerBytes Say(const std::string& text) {
        PeerBytes b = Le32(kMerchantId);
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
        return PeerPacket(kNpcSay, b);
    }

    // Whether a monster may stand on the cell: walkable ground that neither the player, the merchant nor
    // another monster standing holds.
    bool Free(Cell c, const Monster& self) const {
        if (!Walkable(c) || (c.x == player.x && c.y == player.y) || (c.x == kMerchantX && c.y == kMerchantY))
            return false;
        for (const Monster& other : monsters)
            if (&other != &self && other.downAt == 0 && other.at.x == c.x && other.at.y == c.y) return false;
        return true;
    }

    void MoveMonster(Monster& m, Cell to, PeerReplies& out) {
        PeerBytes b = Le32(m.id);
        PutPackedMove(b, m.at, to);
        PutU32(b, Tick());
        m.at = to;
        out.Send(PeerPacket(kActorMove, b));
    }

    // A monster strikes from a cell beside the player: one elsewhere (or on the player's own cell) first
    // walks to the free cell beside the player nearest to it; with none free it stays.
    void ComeBeside(Monster& m, PeerReplies& out) {
        if (Distance(m.at, player) == 1) return;
        Cell best{};
        int bestAway = -1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Cell c{player.x + dx, player.y + dy};
                if ((dx == 0 && dy == 0) || !Free(c, m)) continue;
                const int away = (c.x - m.at.x) * (c.x - m.at.x) + (c.y - m.at.y) * (c.y - m.at.y);
                if (bestAway < 0 || away < bestAway) best = c, bestAway = away;
            }
        if (bestAway >= 0) MoveMonster(m, best, out);
    }

    // The player's blow; a monster that survives it strikes back.
    void Strike(Monster& m, PeerReplies& out) {
        const int damage = 15 + static_cast<int>(Tick() % 11);
        out.Send(Action(kAccountId, m.id, damage));
        events.push_back("hit " + std::to_string(m.id));
        m.hp -= damage;
        m.hitAt = Tick() | 1;
        if (m.hp <= 0) {
            m.downAt = Tick() | 1;
            if (fightTarget == m.id) fightTarget = 0;
            PeerBytes b = Le32(m.id);
            b.push_back(1);  // died
            out.Send(PeerPacket(kActorVanish, b));
            events.push_back("down " + std::to_string(m.id));
            Climb(base, kBaseLadder, KindOf(m.id).baseExp, out);
            Climb(job, kJobLadder, KindOf(m.id).jobExp, out);
            return;
        }
        ComeBeside(m, out);
        const int blow = 4 + static_cast<int>(Tick() % 5);
        out.Send(Action(m.id, kAccountId, blow));
        // The sample's monsters never fell the player: a blow leaves at least 1 HP.
        hp = hp - blow < 1 ? 1 : hp - blow;
        out.Send(Status(kHpStatus, hp));
        events.push_back("hp " + std::to_string(hp));
    }

    // What the inventory weighs, in tenths.
    int Carried() const {
        int tenths = 0;
        for (const Stack& s : inventory)
            if (const Ware* ware = WareOf(s.item)) tenths += ware->weight * s.count;
        return tenths;
    }
    void SendWeight(PeerReplies& out) {
        out.Send(Status(kWeightStatus, Carried()));
        events.push_back("weight " + std::to_string(Carried()));
    }

    static PeerBytes Status(std::uint16_t id, int value) {
        PeerBytes b;
        PutU16(b, id);
        PutU32(b, static_cast<std::uint32_t>(value));
        return PeerPacket(kStatus, b);
    }
    static PeerBytes StatusLong(std::uint16_t id, std::uint32_t value) {
        PeerBytes b;
        PutU16(b, id);
        PutU32(b, value);
        return PeerPacket(kStatusLong, b);
    }

    // Experience gained on one ladder: each level it fills passes what is left to the next, and the points
    // the level brings; the experience first, then the level, what the new level needs and the points.
    void Climb(Rung& rung, const Ladder& ladder, int gain, PeerReplies& out) {
        if (ladder.Needed(rung.level) == 0) return;
        rung.exp += gain;
        bool up = false;
        while (ladder.Needed(rung.level) != 0 && rung.exp >= ladder.Needed(rung.level)) {
            rung.exp -= ladder.Needed(rung.level);
            ++rung.level;
            rung.points += ladder.pointsPerLevel;
            up = true;
        }
        if (ladder.Needed(rung.level) == 0) rung.exp = 0;
        out.Send(StatusLong(ladder.expId, static_cast<std::uint32_t>(rung.exp)));
        if (!up) return;
        out.Send(Status(ladder.levelId, rung.level));
        out.Send(StatusLong(ladder.neededId, static_cast<std::uint32_t>(ladder.Needed(rung.level))));
        out.Send(Status(ladder.pointsId, rung.points));
        events.push_back((ladder.levelId == kBaseLevel ? "base level " : "job level ") + std::to_string(rung.level));
    }

    // What a server tells a character entering the map: HP and SP, the points, the weight, the money and
    // where both experiences stand (the levels came with the character).
    void SendStatus(PeerReplies& out) {
        out.Send(Status(kMaxHpStatus, kMaxHp));
        out.Send(Status(kHpStatus, hp));
        out.Send(Status(kMaxSpStatus, kMaxSp));
        out.Send(Status(kSpStatus, kMaxSp));
        out.Send(Status(kStatusPoints, base.points));
        out.Send(Status(kSkillPoints, job.points));
        out.Send(Status(kMaxWeightStatus, kMaxWeightTenths));
        out.Send(Status(kWeightStatus, Carried()));
        out.Send(StatusLong(kMoneyStatus, money));
        out.Send(PeerPacket(kAttackRange, [] {
            PeerBytes b;
            PutU16(b, kPlayerReach);
            return b;
        }()));
        for (const auto& [rung, ladder] : {std::pair{&base, &kBaseLadder}, std::pair{&job, &kJobLadder}}) {
            out.Send(StatusLong(ladder->expId, static_cast<std::uint32_t>(rung->exp)));
            out.Send(StatusLong(ladder->neededId, static_cast<std::uint32_t>(ladder->Needed(rung->level))));
        }
    }

    // A tonic drunk: one fewer in its stack and its HP back, up to the maximum. The answer names the
    // stack, the item, the user and what is left, then the HP and the weight carried; anything else is
    // refused as it stands.
    void UseItem(std::uint16_t index, PeerReplies& out) {
        auto stack = inventory.begin();
        while (stack != inventory.end() && stack->index != index) ++stack;
        const int item = stack != inventory.end() ? stack->item : 0;
        const bool used = item != 0 && HealOf(item) > 0;
        int left = stack != inventory.end() ? stack->count : 0;
        if (used) {
            left = --stack->count;
            if (left == 0) inventory.erase(stack);
            hp = hp + HealOf(item) > kMaxHp ? kMaxHp : hp + HealOf(item);
        }
        PeerBytes b;
        PutU16(b, index);
        PutU16(b, static_cast<std::uint16_t>(item));
        PutU32(b, kAccountId);
        PutU16(b, static_cast<std::uint16_t>(left));
        b.push_back(used ? 1 : 0);
        out.Send(PeerPacket(kUseItemAck, b));
        if (!used) return;
        out.Send(Status(kHpStatus, hp));
        events.push_back("hp " + std::to_string(hp));
        SendWeight(out);
    }

    // A bought stack joins the stack of its item, or takes the next index; the index it went to. A ware that
    // does not stack always takes the next index.
    std::uint16_t Stow(const Ware& ware, int count) {
        for (Stack& s : inventory)
            if (ware.Stacks() && s.item == ware.item) {
                s.count += count;
                return s.index;
            }
        inventory.push_back({nextItemIndex++, ware.item, count});
        return inventory.back().index;
    }

    // What the merchant pays for each stack carried: its index, the price and the second price.
    PeerBytes SellList() const {
        PeerBytes b;
        for (const Stack& s : inventory) {
            const Ware* ware = WareOf(s.item);
            if (!ware || s.worn) continue;
            PutU16(b, s.index);
            PutU32(b, static_cast<std::uint32_t>(ware->SellPrice()));
            PutU32(b, static_cast<std::uint32_t>(ware->SellPrice()));
        }
        return PeerPacket(kSellList, b);
    }

    // A sale of (index, count) pairs: each count taken from a stack carried that holds that many, or the
    // whole sale is refused (result 1) and nothing changes. A sale that goes through removes what was sold,
    // then sends the weight carried and the money, then result 0.
    void Sell(ByteReader& r, PeerReplies& out) {
        std::vector<Stack> left = inventory;
        std::vector<std::pair<std::uint16_t, int>> sold;
        std::uint64_t earned = 0;
        bool known = true;
        while (r.Remaining() >= 4) {
            const std::uint16_t index = r.U16();
            const int count = r.U16();
            events.push_back("sell " + std::to_string(index) + " " + std::to_string(count));
            auto stack = left.begin();
            while (stack != left.end() && stack->index != index) ++stack;
            const Ware* ware = stack != left.end() && !stack->worn ? WareOf(stack->item) : nullptr;
            if (!ware || count < 1 || count > stack->count) {
                known = false;
                continue;
            }
            earned += static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(ware->SellPrice());
            sold.push_back({index, count});
            if ((stack->count -= count) == 0) left.erase(stack);
        }
        const bool done = known && !sold.empty() && money + earned <= 0x7FFFFFFF;
        if (done) {
            inventory = left;
            money += static_cast<std::uint32_t>(earned);
            for (const auto& [index, count] : sold) {
                PeerBytes b;
                PutU16(b, 0);  // reason: not read
                PutU16(b, index);
                PutU16(b, static_cast<std::uint16_t>(count));
                out.Send(PeerPacket(kItemRemoved, b));
            }
            SendWeight(out);
            out.Send(StatusLong(kMoneyStatus, money));
        }
        out.Send(PeerPacket(kSellResult, {static_cast<std::uint8_t>(done ? 0 : 1)}));
    }

    // The base stats with what their next points cost, the points to spend, and the derived values (0).
    PeerBytes FullStatus() const {
        PeerBytes b;
        PutU16(b, static_cast<std::uint16_t>(base.points));
        for (int value : stats) {
            b.push_back(static_cast<std::uint8_t>(value));
            b.push_back(static_cast<std::uint8_t>(RaiseCost(value)));
        }
        return PeerPacket(kFullStatus, b);
    }

    // A raise of a base stat by `amount` points, each paid at the cost of the value it starts from. The
    // answer names the stat, whether it was raised and its value; a raise the points do not cover, or of a
    // stat at its maximum or of no base stat, changes nothing. A raise is followed by the points left and
    // the stat's new cost.
    void Raise(int statusId, int amount, PeerReplies& out) {
        events.push_back("raise " + std::to_string(statusId));
        const int row = statusId - kFirstStat;
        bool raised = row >= 0 && row < kStats && amount >= 1;
        int value = raised ? stats[row] : 0, points = base.points;
        for (int i = 0; raised && i < amount; ++i) {
            const int cost = RaiseCost(value);
            raised = cost != 0 && cost <= points;
            if (raised) points -= cost, ++value;
        }
        if (raised) stats[row] = value, base.points = points;
        PeerBytes b;
        PutU16(b, static_cast<std::uint16_t>(statusId));
        b.push_back(raised ? 1 : 0);
        b.push_back(static_cast<std::uint8_t>(row >= 0 && row < kStats ? stats[row] : 0));
        out.Send(PeerPacket(kRaiseAck, b));
        if (!raised) return;
        out.Send(Status(kStatusPoints, base.points));
        PeerBytes cost;
        PutU16(cost, static_cast<std::uint16_t>(kFirstRaiseCost + row));
        cost.push_back(static_cast<std::uint8_t>(RaiseCost(stats[row])));
        out.Send(PeerPacket(kRaiseCost, cost));
    }

    Stack* FindStack(std::uint16_t index) {
        for (Stack& s : inventory)
            if (s.index == index) return &s;
        return nullptr;
    }
    static PeerBytes WornAck(int id, std::uint16_t index, int location, bool done) {
        PeerBytes b;
        PutU16(b, index);
        PutU16(b, static_cast<std::uint16_t>(location));
        b.push_back(done ? 1 : 0);
        return PeerPacket(id, b);
    }
    static PeerBytes WeaponLook(int item) {
        PeerBytes b = Le32(kAccountId);
        b.push_back(kWeaponLook);
        PutU32(b, static_cast<std::uint32_t>(item));
        return PeerPacket(kLookChange, b);
    }

    // A stack taken off: the answer names where it was worn (result 1); a weapon leaves the hand empty.
    void TakeOff(Stack& s, PeerReplies& out) {
        const int location = s.worn;
        s.worn = 0;
        out.Send(WornAck(kTakeOffAck, s.index, location, true));
        if (WareOf(s.item)->type == kWeaponType) out.Send(WeaponLook(0));
        events.push_back("take off " + std::to_string(s.index));
    }

    // A piece of equipment worn where it goes, when the request names that place: what was worn there
    // comes off first, then the answer names the place (result 1) and a weapon shows in the hand. Anything
    // else is refused (result 0) and nothing changes.
    void Wear(std::uint16_t index, int location, PeerReplies& out) {
        events.push_back("wear " + std::to_string(index));
        Stack* s = FindStack(index);
        const Ware* ware = s ? WareOf(s->item) : nullptr;
        if (!ware || ware->location == 0 || (ware->location & location) == 0 || s->worn) {
            out.Send(WornAck(kWearAck, index, 0, false));
            return;
        }
        for (Stack& other : inventory)
            if (other.worn & ware->location) TakeOff(other, out);
        s->worn = ware->location;
        out.Send(WornAck(kWearAck, index, ware->location, true));
        if (ware->type == kWeaponType) out.Send(WeaponLook(ware->item));
    }

    Monster* FindMonster(std::uint32_t actorId) {
        for (Monster& m : monsters)
            if (m.id == actorId && m.downAt == 0) return &m;
        return nullptr;
    }

    void EnterMap(PeerReplies& out) {
        monsters.clear();
        for (int i = 0; i < kMonsterCount; ++i) {
            monsters.push_back({kFirstMonsterId + static_cast<std::uint32_t>(i), kMonsterHomes[i], kMonsterHp, 0, 0});
            out.Send(StandEntry(kMonsterObject, monsters.back().id, KindOf(monsters.back().id).job, kMonsterSpeed,
                                kMonsterHomes[i]));
        }
        out.Send(StandEntry(kNpcObject, kMerchantId, kMerchantJob, 150, {kMerchantX, kMerchantY}));
        // The map's effects: the player's shock wave (an animation that loops), the merchant's pulse and
        // its ring aura.
        out.Send(ActorEffect(kAccountId, SampleWorld::kPlayerEffect));
        out.Send(ActorEffect(kMerchantId, SampleWorld::kMerchantEffect));
        out.Send(ActorEffect(kMerchantId, SampleWorld::kMerchantAura));
        for (const GroundItem& item : kGroundItems) {
            PeerBytes b = Le32(item.id);
            PutU16(b, static_cast<std::uint16_t>(item.item));
            b.push_back(1);  // identified
            PutU16(b, static_cast<std::uint16_t>(item.x));
            PutU16(b, static_cast<std::uint16_t>(item.y));
            PutU16(b, static_cast<std::uint16_t>(item.count));
            b.insert(b.end(), {6, 6});
            out.Send(PeerPacket(kFloorItem, b));
        }
        inMap = true;
    }

    void OnZone(int id, ByteReader& r, PeerReplies& out) {
        std::lock_guard<std::mutex> lock(mutex);
        switch (id) {
        case PACKET_CZ_ENTER: {
            r.U32();
            const std::uint32_t charId = r.U32();
            events.push_back("enter " + std::to_string(charId));
            std::fill(stats, stats + kStats, 0);
            for (const Character& c : chars)
                if (c.id == static_cast<std::int32_t>(charId)) std::copy(c.stats, c.stats + kStats, stats);
            player = {kStartX, kStartY};
            inMap = false;
            fightTarget = 0;
            money = kStartMoney;
            nextItemIndex = kFirstItemIndex;
            inventory.clear();
            hp = kMaxHp;
            base = job = Rung();
            PeerBytes b = Le32(Tick());
            PutPacked(b, player.x, player.y, 0);
            out.Send(PeerPacket(PACKET_ZC_ACCEPT_ENTER, b));
            return;
        }
        case kMapLoaded:
            events.push_back("map loaded");
            SendStatus(out);
            out.Send(FullStatus());
            EnterMap(out);
            return;
        case kKeepAlive:
            events.push_back("keep-alive");
            out.Send(PeerPacket(kServerTick, Le32(Tick())));
            return;
        case kWalk: {
            std::uint8_t filler[4], packed[3];
            r.Bytes(filler, 4);
            r.Bytes(packed, 3);
            if (r.Failed()) return;
            const Cell to = UnpackCell(packed);
            events.push_back("walk " + std::to_string(to.x) + " " + std::to_string(to.y));
            PeerBytes b = Le32(Tick());
            PutPackedMove(b, player, to);
            player = to;
            out.Send(PeerPacket(kOwnMove, b));
            return;
        }
        case kChat: {
            const std::string text(reinterpret_cast<const char*>(r.Here()), r.Remaining());
            events.push_back("chat " + std::string(text.c_str()));
            PeerBytes b(text.begin(), text.end());
            if (b.empty() || b.back() != 0) b.push_back(0);
            out.Send(PeerPacket(kOwnChat, b));
            // "show effect N" also starts effect N on the player, "show effect N on ID" on that actor.
            const std::size_t at = text.find("show effect ");
            if (at != std::string::npos) {
                const std::size_t on = text.find(" on ", at + 12);
                const std::uint32_t owner =
                    on == std::string::npos ? kAccountId : static_cast<std::uint32_t>(std::atol(text.c_str() + on + 4));
                out.Send(ActorEffect(owner, std::atoi(text.c_str() + at + 12)));
            }
            return;
        }
        case kNameRequest: {
            r.Skip(8);
            const std::uint32_t actorId = r.U32();
            events.push_back("name " + std::to_string(actorId));
            if (withholdNames) return;
            if (actorId == kMerchantId) out.Send(Name(actorId, "Merchant Oda"));
            if (FindMonster(actorId)) out.Send(Name(actorId, KindOf(actorId).name));
            return;
        }
        case kAct: {
            // Action 0 strikes once, 7 strikes until the monster falls or the
            // client stops; the others (sitting, standing) start no fight.
            const std::uint32_t target = r.U32();
            const int action = r.U8();
            if (r.Failed() || (action != kActOnce && action != kActRepeat)) return;
            Monster* m = FindMonster(target);
            events.push_back("attack " + std::to_string(target));
            fightTarget = m && action == kActRepeat ? m->id : 0;
            nextBlowAt = Tick() + kBlowMs;
            if (m) Strike(*m, out);
            return;
        }
        case kStopAttack:
            fightTarget = 0;
            return;
        case kUseItem: {
            const std::uint16_t index = r.U16();
            r.U32();  // the user's own id
            if (r.Failed()) return;
            events.push_back("use " + std::to_string(index));
            UseItem(index, out);
            return;
        }
        case kContactNpc: {
            const std::uint32_t npc = r.U32();
            if (npc != kMerchantId) return;
            events.push_back("talk " + std::to_string(npc));
            out.Send(Say("[Merchant Oda]"));
            out.Send(Say("Welcome, traveller! Fresh goods from the coast."));
            out.Send(PeerPacket(kNpcNext, Le32(kMerchantId)));
            return;
        }
        case kDialogNext:
            events.push_back("next " + std::to_string(r.U32()));
            out.Send(Say("Have a look at what I sell."));
            out.Send(PeerPacket(kNpcClose, Le32(kMerchantId)));
            return;
        case kDialogClosed:
            events.push_back("shop " + std::to_string(r.U32()));
            out.Send(PeerPacket(kDealChoice, Le32(kMerchantId)));
            return;
        case kDealType: {
            r.U32();
            const int type = r.U8();
            events.push_back("deal " + std::to_string(type));
            if (type == 0) {
                PeerBytes b;
                for (const Ware& ware : kWares) {
                    PutU32(b, static_cast<std::uint32_t>(ware.price));
                    PutU32(b, static_cast<std::uint32_t>(ware.price));
                    b.push_back(static_cast<std::uint8_t>(ware.type));
                    PutU16(b, static_cast<std::uint16_t>(ware.item));
                }
                out.Send(PeerPacket(kBuyList, b));
            } else {
                out.Send(SellList());
            }
            return;
        }
        case kSell: Sell(r, out); return;
        case kWear: {
            const std::uint16_t index = r.U16();
            const int location = r.U16();
            if (r.Failed()) return;
            Wear(index, location, out);
            return;
        }
        case kTakeOff: {
            const std::uint16_t index = r.U16();
            if (r.Failed()) return;
            Stack* s = FindStack(index);
            if (s && s->worn)
                TakeOff(*s, out);
            else
                out.Send(WornAck(kTakeOffAck, index, 0, false));
            return;
        }
        case kRaise: {
            const int statusId = r.U16(), amount = r.U8();
            if (r.Failed()) return;
            Raise(statusId, amount, out);
            return;
        }
        case kRestart: {
            // Back to the character select; the sample's player never falls, so there is no save point to
            // go back to.
            const int type = r.U8();
            events.push_back("restart " + std::to_string(type));
            if (type != kToCharacterSelect) return;
            inMap = false;
            fightTarget = 0;
            out.Send(PeerPacket(kRestartAck, {kToCharacterSelect}));
            return;
        }
        case kQuit:
            // Leaving is always allowed (0): the client drops the connection and ends.
            events.push_back("quit");
            inMap = false;
            fightTarget = 0;
            out.Send(PeerPacket(kQuitAck, {0, 0}));
            return;
        case kBuy: {
            // Result 0: bought; 1: not enough money (also for a ware the merchant does not sell).
            // A bought stack comes into the inventory at a new index, then the weight carried and the
            // money left.
            std::uint64_t total = 0;
            bool known = true;
            std::vector<std::pair<int, int>> lines;
            while (r.Remaining() >= 4) {
                const int count = r.U16(), item = r.U16();
                events.push_back("buy " + std::to_string(item) + " " + std::to_string(count));
                const int price = WareOf(item) ? WareOf(item)->price : 0;
                known = known && price > 0;
                total += static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(price);
                lines.push_back({item, count});
            }
            const bool bought = known && total <= money;
            if (bought) {
                money -= static_cast<std::uint32_t>(total);
                for (const auto& [item, count] : lines) {
                    const Ware& ware = *WareOf(item);
                    if (ware.Stacks()) {
                        out.Send(ItemAdded(Stow(ware, count), ware, count));
                        continue;
                    }
                    for (int piece = 0; piece < count; ++piece) out.Send(ItemAdded(Stow(ware, 1), ware, 1));
                }
                SendWeight(out);
                PeerBytes b;
                PutU16(b, kMoneyStatus);
                PutU32(b, money);
                out.Send(PeerPacket(kStatusLong, b));
            }
            out.Send(PeerPacket(kBuyResult, {static_cast<std::uint8_t>(bought ? 0 : 1)}));
            return;
        }
        default:
            return;
        }
    }

    // Between client packets: one monster steps every few seconds, a fallen one comes back.
    void ZoneTick(PeerReplies& out) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!inMap || monsters.empty()) return;
        const std::uint32_t now = Tick();
        for (Monster& m : monsters)
            if (m.downAt && now - m.downAt >= kRespawnMs) {
                m = {m.id, kMonsterHomes[m.id - kFirstMonsterId], kMonsterHp, 0, 0};
                out.Send(StandEntry(kMonsterObject, m.id, KindOf(m.id).job, kMonsterSpeed, m.at));
            }
        if (fightTarget && static_cast<std::int32_t>(now - nextBlowAt) >= 0) {
            nextBlowAt = now + kBlowMs;
            if (Monster* m = FindMonster(fightTarget))
                Strike(*m, out);
            else
                fightTarget = 0;
        }
        if (now - lastMonsterStep < kMonsterStepMs) return;
        lastMonsterStep = now;
        Monster& m = monsters[static_cast<std::size_t>(nextMonster++ % kMonsterCount)];
        // A monster in a fight stands its ground.
        if (m.downAt || m.id == fightTarget || (m.hitAt && now - m.hitAt < kStandAfterHitMs)) return;
        // Back and forth around its home, two cells at a time, never onto a cell another holds.
        const Cell home = kMonsterHomes[m.id - kFirstMonsterId];
        const Cell to = m.at.x == home.x ? Cell{home.x + 2, home.y + ((now / kMonsterStepMs) % 2 ? 1 : -1)} : home;
        if (Free(to, m)) MoveMonster(m, to, out);
    }
};

SampleWorld::SampleWorld(std::uint16_t accountPort)
    : m_state(std::make_unique<State>()),
      m_account(std::make_unique<ScriptedPeer>("account", 0, accountPort)),
      m_character(std::make_unique<ScriptedPeer>("character")),
      m_zone(std::make_unique<ScriptedPeer>("zone")) {
    m_state->characterPort = m_character->Port();
    m_state->zonePort = m_zone->Port();
    m_state->chars.push_back({m_state->nextCharId++, 0, "Aurel", {9, 7, 6, 3, 5, 4}, 2, 3});
    m_state->chars.push_back({m_state->nextCharId++, 1, "Brin", {4, 6, 5, 9, 6, 4}, 5, 1});
}

SampleWorld::~SampleWorld() { Stop(); }

bool SampleWorld::Listening() const { return m_account->Port() && m_character->Port() && m_zone->Port(); }

std::uint16_t SampleWorld::AccountPort() const { return m_account->Port(); }

std::uint16_t SampleWorld::ZonePort() const { return m_zone->Port(); }

void SampleWorld::Start() {
    // Each runs until stopped: the limits are far beyond any session.
    constexpr int kForever = 0x7FFFFFFF;
    State* s = m_state.get();
    m_account->Run(PeerScript()
                       .Accept()
                       .Serve([s](int id, ByteReader& r, PeerReplies& out) { s->OnAccount(id, r, out); })
                       .Repeat(),
                   kForever, kForever);
    m_character->Run(PeerScript()
                         .Accept()
                         .Serve([s](int id, ByteReader& r, PeerReplies& out) { s->OnCharacter(id, r, out); })
                         .Repeat(),
                     kForever, kForever);
    m_zone->Run(PeerScript()
                    .Accept()
                    .Serve([s](int id, ByteReader& r, PeerReplies& out) { s->OnZone(id, r, out); },
                           [s](PeerReplies& out) { s->ZoneTick(out); }, 250)
                    .Repeat(),
                kForever, kForever);
}

void SampleWorld::Stop() {
    for (ScriptedPeer* peer : {m_account.get(), m_character.get(), m_zone.get()})
        if (peer) peer->Stop();
}

void SampleWorld::WithholdNames(bool withhold) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->withholdNames = withhold;
}

std::vector<std::string> SampleWorld::Events() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->events;
}
