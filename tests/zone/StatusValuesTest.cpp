// Status values one at a time and all at once, level ups, the chat-ban
// notices, the weight warnings and the experience line.
#include "actor/world/GroundItem.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "tests/zone/HandlerFixture.h"
#include "wnd/char/UIBasicInfoWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// A negative value keeps its bits through the cast, so -5 goes out as 0xFFFFFFFB and is -5 again
// when read as signed 32 bits.
std::vector<std::uint8_t> Status(int id, std::int32_t value) {
    return Packet(0x00b0).U16(static_cast<std::uint32_t>(id)).U32(static_cast<std::uint32_t>(value)).bytes;
}
std::vector<std::uint8_t> StatusLong(int id, std::uint32_t value) {
    return Packet(0x00b1).U16(static_cast<std::uint32_t>(id)).U32(value).bytes;
}
// The colour is printed in decimal, as the log does it: 0xffff appears as 65535.
std::string Line(int msgId, std::uint32_t colour, int kind) {
    return "W1.37:" + std::string(GetMsgString(msgId)) + "," + std::to_string(colour) + "," + std::to_string(kind);
}

class StatusValues : public HandlerFixture {};

// The basic-information window, noting the sizes its layout asks for.
class LayoutProbe : public UIBasicInfoWnd {
public:
    // Notes the size and then passes the call on, so the real window keeps its layout and height
    // while being watched.
    void Resize(int w, int h) override {
        sizes.push_back(std::to_string(w) + "x" + std::to_string(h));
        UIBasicInfoWnd::Resize(w, h);
    }
    std::vector<std::string> sizes;
};

}  // namespace

TEST_F(StatusValues, SingleValuesAndTheirReactions) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    // The job decides the effect of a base level up: job 0 gives 371, 4047 gives 582 and 4051
    // gives 338. The number is copied, because the inner function runs later.
    const auto job = [](int j) {
        return [j](Fx& f) {
            f.KeepProbes({1});
            g_session.m_job = j;
        };
    };
    // clang-format off
    RunRows({
        {"manner below 0 bans chat", &CGameMode::OnStatusValue, Status(4, -5), chat,
         {"W1.37:" + FillFormat(GetMsgString(664), {5}) + ",65535,0", "U.21:34,0"}},
        {"manner 0 lifts the ban", &CGameMode::OnStatusValue, Status(4, 0), chat, {Line(665, 0xffff, 0), "U.118:0,0"}},
        {"maximum HP tells the messenger", &CGameMode::OnStatusValue, Status(6, 500),
         [](Fx& f) { f.KeepProbes({34}); }, {"W34.6:34," + std::to_string(kUserId) + ",0"}},
        {"status points refresh the status window", &CGameMode::OnStatusValue, Status(9, 3),
         [](Fx& f) { f.KeepProbes({11}); }, {"W11.35:0,0,0"}},
        {"base level up", &CGameMode::OnStatusValue, Status(11, 10), job(0), {"effect 371"}},
        {"base level up, 4046-4049", &CGameMode::OnStatusValue, Status(11, 10), job(4047), {"effect 582"}},
        {"base level up, 4050-4052", &CGameMode::OnStatusValue, Status(11, 10), job(4051), {"effect 338"}},
        {"job level up", &CGameMode::OnStatusValue, Status(55, 10), chat, {"effect 158"}},
        {"job level up past 50", &CGameMode::OnStatusValue, Status(55, 51), chat, {"effect 337"}},
        {"chat ban notice", &CGameMode::OnStatusValue, Status(60, -61), chat, {Line(858, 0xffff, 0)}},
        {"chat ban notice at -60", &CGameMode::OnStatusValue, Status(60, -60), chat, {}},
        {"unknown id", &CGameMode::OnStatusValue, Status(99, 1), chat, {}},
        {"experience line for a privileged account", &CGameMode::OnStatusValueLong, StatusLong(1, 1100),
         [](Fx& f) {
             f.KeepProbes({1});
             // The account has to be listed for the line to appear. The stored 1000 is the old
             // experience and slot 22 holds the amount needed, so 1100 arriving reads as a gain of
             // 100 and as 1100/2000.
             g_session.m_developerAccounts = {{kUserId, {2}}};
             g_session.m_statusValues[1] = 1000;
             g_session.m_statusValues[22] = 2000;
         },
         {"W1.37:100 : 1100/2000 More : 10,16064245,0"}},
        {"experience, unprivileged", &CGameMode::OnStatusValueLong, StatusLong(1, 1100),
         [](Fx& f) {
             f.KeepProbes({1});
             g_session.m_developerAccounts.clear();
         },
         {}},
    });
    // clang-format on
    g_session.m_developerAccounts.clear();
    // The last row printed no line, yet its value has to be in the session: the privilege governs
    // the chat line and not the storing.
    EXPECT_EQ(g_session.GetStatusValue(1), 1100);
}

TEST_F(StatusValues, WeightWarningsWhenCrossingHalfAndNineTenths) {
    const std::string up50 = Line(306, 0xff, 7), up90 = Line(307, 0xff, 7);
    const std::string down50 = Line(308, 0xffff00, 7), down90 = Line(309, 0xffff00, 7);
    const std::string shown = "W1.16:0,0,0";
    // Packets carry the weight in tenths, the session keeps whole units: 9000 is stored as 900, so
    // half is 450 and nine tenths 810. Reaching a mark exactly counts as being above it. That is
    // why 8100 to 4500 brings only the falling line for 90 %, as 450 of 900 is still half. With a
    // maximum of 0 there is no share to compare, so nothing is said.
    const struct {
        int maxTenths, fromTenths, toTenths;
        std::vector<std::string> lines;
    } cases[] = {
        {9000, 4400, 4500, {shown, up50}},                  // 48 % to exactly 50 %
        {9000, 4500, 4600, {}},                             // stays above half
        {9000, 4500, 8100, {shown, up90}},
        {9000, 4000, 8100, {shown, up50, shown, up90}},     // both, the half first
        {9000, 8100, 4000, {shown, down50, shown, down90}},
        {9000, 8100, 4500, {shown, down90}},
        {0, 100, 900000, {}},                               // no maximum yet
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        KeepProbes({1});
        // The starting values are written straight into the session and need the division by 10
        // that the handler applies to a packet.
        g_session.m_statusValues[25] = c.maxTenths / 10;
        g_session.m_statusValues[24] = c.fromTenths / 10;
        Feed(&CGameMode::OnStatusValue, Status(24, c.toTenths));
        EXPECT_EQ(Take(), c.lines) << c.fromTenths << " -> " << c.toTenths << " of " << c.maxTenths;
        EXPECT_EQ(g_session.GetStatusValue(24), c.toTenths / 10);
    }
    // A larger maximum can only bring the falling lines; a smaller one none.
    const struct {
        // Weight 810 is 90 % of 900 but 40.5 % of 2000, so both falling lines come. Weight 400
        // goes from 44 % to 100 % when the maximum shrinks to 400, and still no rising line may
        // appear.
        int weightTenths, fromMaxTenths, toMaxTenths;
        std::vector<std::string> lines;
    } maxima[] = {
        {8100, 9000, 20000, {shown, down50, shown, down90}},
        {4000, 9000, 4000, {}},
        {4000, 0, 20000, {}},
    };
    for (const auto& c : maxima) {
        // This loop does not rebuild the fixture: window 1 is still open from the last case above,
        // and leftover lines are dropped here.
        Take();
        g_session.m_statusValues[24] = c.weightTenths / 10;
        g_session.m_statusValues[25] = c.fromMaxTenths / 10;
        Feed(&CGameMode::OnStatusValue, Status(25, c.toMaxTenths));
        EXPECT_EQ(Take(), c.lines) << c.fromMaxTenths << " -> " << c.toMaxTenths;
    }
}

TEST_F(StatusValues, StoredValuesAndPendingState) {
    Feed(&CGameMode::OnStatusValue, Status(5, 40));
    Feed(&CGameMode::OnStatusValueLong, StatusLong(20, 123456));
    EXPECT_EQ(g_session.m_hp, 40);
    EXPECT_EQ(g_session.m_money, 123456);

    // Set first, so that the refused answer can be seen to clear it. A refusal ends the waiting
    // just as a success does.
    m_mode.m_statUpPending = 1;
    Feed(&CGameMode::OnStatusUpAck, Packet(0x00bc).U16(13).U8(0).U8(9).bytes);
    EXPECT_EQ(m_mode.m_statUpPending, 0);
    EXPECT_EQ(g_session.GetStatusValue(13), 0) << "a refused raise stores nothing";
    Feed(&CGameMode::OnStatusUpAck, Packet(0x00bc).U16(13).U8(1).U8(9).bytes);
    EXPECT_EQ(g_session.GetStatusValue(13), 9);

    // Every field of the full status with a value of its own.
    Packet full(0x00bd);
    // Status points come first and are stored under id 9.
    full.U16(7);
    // Each pair is a value and the cost of raising it: the value goes to id 13 + i, the cost to 32
    // + i. The values 20 to 25 and the costs 2 to 7 do not overlap, so a mixed-up pair shows.
    for (int i = 0; i < 6; ++i) full.U8(20 + i).U8(2 + i);
    for (int id = 41; id <= 54; ++id) full.U16(100 + id);
    // Two bytes of packet id, two of points, twelve for the six pairs and 28 for the fourteen
    // 16-bit values make 44. A wrong size stops the test before the handler reads the packet.
    ASSERT_EQ(full.bytes.size(), 44u);
    Feed(&CGameMode::OnFullStatus, full.bytes);
    EXPECT_EQ(g_session.GetStatusValue(9), 7);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g_session.GetStatusValue(13 + i), 20 + i);
        EXPECT_EQ(g_session.GetStatusValue(32 + i), 2 + i);
    }
    for (int id = 41; id <= 54; ++id) EXPECT_EQ(g_session.GetStatusValue(id), 100 + id) << id;

    KeepProbes({11});
    // Id 33 is a cost and is stored. Id 40 lies past the six costs at 32 to 37 and is not, but the
    // status window is refreshed for both, hence two messages.
    Feed(&CGameMode::OnStatCost, Packet(0x00be).U16(33).U8(12).bytes);
    Feed(&CGameMode::OnStatCost, Packet(0x00be).U16(40).U8(12).bytes);
    EXPECT_EQ(g_session.GetStatusValue(33), 12);
    EXPECT_EQ(g_session.GetStatusValue(40), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W11.35:0,0,0", "W11.35:0,0,0"}));

    g_session.m_statusValues[0] = 150;
    Feed(&CGameMode::OnStatusValue, Status(0, 120));
    EXPECT_EQ(g_session.GetStatusValue(0), 120);
}

// The pet in sight talks (its talk key, then its reaction word) when the HP
// falls from 25 % or more to below 25 % on a draw below 50, and at every base
// level up.
TEST_F(StatusValues, ThePetTalksAtLowHpAndAtABaseLevelUp) {
    // The event goes into the talk key, the word picks one of the seven reaction words. The start
    // value is put into the session before the packet, since the talk depends on the change and
    // not on the new value alone.
    struct Case {
        const char* name;
        int status;
        std::int32_t from, to, maxHp;
        bool petInSight;
        int event, word;  // -1: the pet says nothing
    };
    const Case cases[] = {
        {"25 % to 24 %", 5, 25, 24, 100, true, 2, 1},
        {"24 % to 10 %: already low", 5, 24, 10, 100, true, -1, -1},
        {"HP rises", 5, 10, 30, 100, true, -1, -1},
        {"no maximum HP yet", 5, 25, 24, 0, true, -1, -1},
        {"no pet in sight", 5, 25, 24, 100, false, -1, -1},
        {"base level up", 11, 9, 10, 100, true, 6, 5},
        {"base level up without the pet", 11, 9, 10, 100, false, -1, -1},
    };
    // One seed whose first draw is below 50 and one whose first draw is not.
    std::uint32_t seeds[2] = {0, 0};
    // Slot 0 receives a seed whose first draw is below 50, slot 1 one whose first draw is not.
    // Seeds start at 1 because 0 marks a slot as still empty; a later seed may overwrite an
    // earlier one, which does no harm.
    for (std::uint32_t seed = 1; seed < 1000 && (!seeds[0] || !seeds[1]); ++seed) {
        SeedActorRandom(seed);
        seeds[ActorRandom() % 100 < 50 ? 0 : 1] = seed;
    }
    ASSERT_TRUE(seeds[0] && seeds[1]);
    for (const Case& c : cases) {
        for (const std::uint32_t seed : seeds) {
            TearDown();
            SetUp();
            g_session.m_petActorId = 90;
            g_session.m_petJob = 1002;
            g_session.m_petHunger = 60;
            g_session.m_petIntimacy = 950;  // the talk keys go out only at this intimacy
            for (int& word : g_session.m_petReactionTable) word = 0;
            const int hunger = CSession::GetHungerLevel(60), intimacy = CSession::GetIntimacyLevel(950);
            // The table has seven words for each pair of hunger and intimacy levels. Only the row
            // of this pet is filled, with 700 to 706, and the rest is 0, so a handler reading
            // another row cannot produce the expected word.
            for (int w = 0; w < 7; ++w) g_session.m_petReactionTable[(hunger * 5 + intimacy) * 7 + w] = 700 + w;
            if (c.petInSight) AddActor(90, 1002);
            g_session.m_statusValues[6] = c.maxHp;
            g_session.m_statusValues[c.status] = c.from;
            // The low-HP talk needs a draw below 50; the level-up talk needs none.
            SeedActorRandom(seed);
            const bool drawTalks = c.status != 5 || ActorRandom() % 100 < 50;
            // The peek above used up the first draw. Seeding again gives the handler that same
            // draw, which holds as long as the talk is the first thing in it to draw.
            SeedActorRandom(seed);
            Sent().clear();
            Feed(&CGameMode::OnStatusValue, Status(c.status, c.to));
            std::vector<std::uint32_t> said;
            // Picks the six-byte packets with id 0x01a9 and puts their 32-bit value together, low
            // byte first. Other packets the handler may send are ignored.
            for (const auto& p : Sent())
                if (p.size() == 6 && p[0] == 0xa9 && p[1] == 0x01)
                    said.push_back(p[2] | (p[3] << 8) | (p[4] << 16) | (static_cast<std::uint32_t>(p[5]) << 24));
            std::vector<std::uint32_t> expected;
            // A talking pet sends two packets, the key first and the word second: 701 for low HP,
            // 705 for a base level up. In the other cases the list stays empty.
            if (c.event >= 0 && drawTalks)
                expected = {static_cast<std::uint32_t>(g_session.MakePetTalkKey(1002, c.event, hunger)),
                            static_cast<std::uint32_t>(700 + c.word)};
            EXPECT_EQ(said, expected) << c.name << ", seed " << seed;
            // The new value is stored whether or not the pet has talked.
            EXPECT_EQ(g_session.GetStatusValue(c.status), c.to) << c.name;
        }
    }
    // The session outlives the test, so the pet is taken away again for whatever runs next.
    g_session.m_petActorId = -1;
}

// A base or a job level lays the basic-information window out again at its
// own height; other values and heights other than its two layouts leave it.
TEST_F(StatusValues, LevelUpsLayTheBasicInformationWindowOutAgain) {
    // The heights 112 and 191 are the compact and the expanded layout. An empty list means that
    // the window must not be resized at all, not even to its present size.
    const struct {
        const char* name;
        int status, height;
        std::vector<std::string> sizes;
    } cases[] = {
        {"base level, compact", 11, 112, {"220x112"}}, {"job level, expanded", 55, 191, {"220x191"}},
        {"job level, odd height", 55, 150, {}},        {"skill points", 12, 112, {}},
    };
    for (const auto& c : cases) {
        windowMgr.RemoveAllWindows();
        auto* basic = KeepWindow<LayoutProbe>(WID_BASICINFO);
        basic->Resize(220, c.height);
        // The Resize() above was noted as well and may have marked the window dirty. Both traces
        // are wiped, so what is found afterwards comes from the packet.
        basic->sizes.clear();
        basic->m_isDirty = 0;
        Feed(&CGameMode::OnStatusValue, Status(c.status, 20));
        EXPECT_EQ(basic->sizes, c.sizes) << c.name;
        // A new layout also has to mark the window for redrawing, and a window left alone must
        // stay unmarked.
        EXPECT_EQ(basic->m_isDirty, c.sizes.empty() ? 0 : 1) << c.name;
    }
}
