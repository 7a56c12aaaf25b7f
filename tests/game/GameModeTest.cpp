// The game mode's cell mapping, name caches, map tables, camera start,
// keep-alive pacing and the zone's first exchange, on a fake clock and a
// packet recorder.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Trig.h"
#include "engine/scene/3dAttr.h"
#include "game/GameMapTables.h"
#include "game/GameMode.h"
#include "actor/world/AttachedSprite.h"
#include "game/GameWorldObjects.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "game/ZoneEntry.h"
#include "net/PacketLengthTable.h"
#include "res/core/ByteReader.h"
#include "tests/support/FakeClock.h"

namespace {

// Drives a CGameMode without a server: the fixture installs Record as the packet sink, so what the
// mode sends lands in g_sent, and the tests read ids, lengths and bytes back from there. Time
// comes from a fake clock that moves only when a test advances it, which lets the pacing tests
// stand exactly on a limit. Tests that map cells call MakeGrid first, which hands the mode a world
// over a grid owned by the fixture. The plain TEST cases need neither grid nor recorder and call
// the table, filler, packet and sprite functions directly.
std::vector<std::vector<std::uint8_t>> g_sent;
void Record(const std::uint8_t* data, int length) { g_sent.emplace_back(data, data + length); }

// Reads the id from the first two bytes, low byte first. The size test comes before the indexing,
// so a packet shorter than two bytes counts as no match instead of being read past its end.
int CountId(std::uint16_t id) {
    int n = 0;
    for (const auto& p : g_sent) n += p.size() >= 2 && (p[0] | (p[1] << 8)) == id;
    return n;
}

// A mode over a small attribute grid: width x height cells of size 5, all
// walkable except the listed blocked cells.
class ModeOnGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // g_sent is a global and outlives each test, so packets of the test before have to go
        // before the counting starts.
        g_sent.clear();
        SetGamePacketSink(Record);
    }
    void TearDown() override {
        SetGamePacketSink(nullptr);
        // The world only borrows m_attr, a plain member of the fixture, so the pointer is dropped
        // before the mode and its world are destroyed. Tests that made no grid may have no world,
        // hence the check.
        if (m_mode.GetWorld()) m_mode.GetWorld()->m_attr = nullptr;
    }
    // Cells lie row by row, index x + y * width: blocked cell (3, 2) of a grid 6 wide is index 15.
    // The type goes to the listed cells, the others keep the default GatCell.
    void MakeGrid(int width, int height, std::vector<std::pair<int, int>> blocked = {}, int type = 1) {
        m_attr.m_width = width;
        m_attr.m_height = height;
        m_attr.m_cellSize = 5;
        m_attr.m_cells.assign(static_cast<std::size_t>(width * height), GatCell{});
        for (const auto& cell : blocked) m_attr.m_cells[static_cast<std::size_t>(cell.first + cell.second * width)].type = type;
        auto world = std::make_unique<CWorld>();
        world->m_attr = &m_attr;
        m_mode.AdoptWorld(std::move(world));
    }
    // Members are built in this order and destroyed in reverse, so the clock and the grid exist
    // before the mode and are still there when it goes.
    FakeClock m_clock{100000};
    C3dAttr m_attr;
    CGameMode m_mode;
};

}  // namespace

TEST_F(ModeOnGrid, WorldAndCellMapping) {
    MakeGrid(8, 6);
    // The cell is the world position divided by 5, plus half the grid size, rounded down. For x =
    // 100 that is 20 + 4 = 24, and for x = -0.001 it is just under 4, so 3.
    const struct {
        float wx, wz;
        int x, y;
    } cases[] = {
        {0.0f, 0.0f, 4, 3},      // the origin is the grid's centre
        {-0.001f, 0.0f, 3, 3},   // just left of it
        {5.0f, -5.0f, 5, 2},     // a border belongs to the higher cell
        {-20.0f, -15.0f, 0, 0},
        {100.0f, 0.0f, 24, 3},   // no bounds check
    };
    for (const auto& c : cases) {
        // Starting at -1 makes an output that was not written fail the checks, since no case
        // expects it.
        int x = -1, y = -1;
        m_mode.WorldToCell(c.wx, c.wz, &x, &y);
        EXPECT_EQ(x, c.x) << c.wx;
        EXPECT_EQ(y, c.y) << c.wz;
    }
    // A cell's centre maps back to the same cell; sub-cells are sixteenths from the lower edge.
    for (int x = 0; x < 8; ++x) {
        float wx = 0, wz = 0;
        int cx = -1, cy = -1;
        m_mode.CellToWorld(x, 2, &wx, &wz);
        m_mode.WorldToCell(wx, wz, &cx, &cy);
        EXPECT_EQ(cx, x);
        EXPECT_EQ(cy, 2);
    }
    float wx = 0, wz = 0;
    // Cell (4, 3) starts at world (0, 0) in this 8 x 6 grid, and sub-cell 8 is 8/16 of 5 units,
    // which gives 2.5.
    m_mode.CellSubToWorld(4, 3, 8, 0, &wx, &wz);
    EXPECT_FLOAT_EQ(wx, 2.5f);
    EXPECT_FLOAT_EQ(wz, 0.0f);
    int x = 0, y = 0, sx = -1, sy = -1;
    // 4.99999 / 5 * 16 is just under 16. Float rounding may tip it over the border, so 15 and 0
    // both pass, but 16 would lie outside the sub-cell range 0 to 15.
    m_mode.WorldToCellSub(2.5f, 4.99999f, &x, &y, &sx, &sy);
    EXPECT_EQ(sx, 8);
    EXPECT_TRUE(sy == 15 || sy == 0) << sy;
    EXPECT_LT(sy, 16);
}

TEST_F(ModeOnGrid, CellTypesAndSteps) {
    MakeGrid(6, 6, {{3, 3}, {3, 2}}, 1);
    // A second blocking type besides 1, at index 26, shows that IsCellBlocked does not merely
    // compare with 1.
    m_attr.m_cells[2 + 4 * 6].type = 5;
    // Positions outside the grid read as type 1 and so count as blocked. Column 6 is the first one
    // past the right edge.
    EXPECT_EQ(m_mode.GetCellType(-1, 0), 1);
    EXPECT_EQ(m_mode.GetCellType(6, 0), 1);
    EXPECT_TRUE(m_mode.IsCellBlocked(-1, 0));
    EXPECT_TRUE(m_mode.IsCellBlocked(2, 4));
    EXPECT_FALSE(m_mode.IsCellBlocked(0, 0));

    m_mode.SendMsg(MM_SET_NPC_POS, 77, 1, 1);
    EXPECT_TRUE(m_mode.IsCellOccupied(1, 1));
    m_mode.SendMsg(MM_DEL_NPC_POS, 78, 0, 0);  // not there: nothing changes
    EXPECT_TRUE(m_mode.IsCellOccupied(1, 1));
    // The coordinates are 0, 0 although the entry stands at (1, 1): removal goes by the id alone.
    m_mode.SendMsg(MM_DEL_NPC_POS, 77, 0, 0);
    EXPECT_FALSE(m_mode.IsCellOccupied(1, 1));

    // In the last case the step toward x = 0 would enter (3, 3), and the neighbour taken instead,
    // (5, 3), lies further from the target than the start.
    const struct {
        int tx, ty, x, y, ex, ey;
    } steps[] = {
        {0, 0, 1, 1, 0, 0},  // free diagonal step
        {1, 1, 1, 1, 1, 1},  // at the target and walkable: unchanged
        {0, 3, 4, 3, 5, 3},  // (3, 3) blocked: the first free neighbour of (4, 3)
    };
    for (const auto& s : steps) {
        int x = s.x, y = s.y;
        m_mode.StepCellToward(s.tx, s.ty, &x, &y);
        EXPECT_EQ(x, s.ex);
        EXPECT_EQ(y, s.ey);
    }
    int x = 0, y = 10;
    // Called without a mode, so no grid takes part. x goes 0, 3, 6 in steps of 3, while y already
    // equals its target and stays.
    CGameMode::StepCellsBy(5, 10, &x, &y, 3);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 10);
    CGameMode::StepCellsBy(5, 10, &x, &y, 3);
    EXPECT_EQ(x, 6);  // may pass the target
    // The range is measured per axis: distances of 2 and 1 are within 2 although their sum is 3. A
    // distance of 3 on one axis is too far.
    EXPECT_TRUE(CGameMode::IsInCellRange(1, 1, 3, 0, 2));
    EXPECT_FALSE(CGameMode::IsInCellRange(1, 1, 4, 1, 2));

    // Approach: 5 world units per cell of range toward the attacker, or a walkable neighbour.
    int ax = -1, ay = -1;
    // Range 2 is 10 units, so the point is 2.5 - 10 = -7.5, and -7.5 / 5 + 3 = 1.5 gives column 1.
    m_mode.GetApproachCell(-12.5f, 2.5f, 2.5f, 2.5f, 2, &ax, &ay);
    EXPECT_EQ(ax, 1);
    EXPECT_EQ(ay, 3);
    m_mode.GetApproachCell(2.5f + 50.0f, -2.5f, 2.5f, -2.5f, 0, &ax, &ay);  // lands on blocked (3, 2)
    EXPECT_EQ(ax, 4);
    EXPECT_EQ(ay, 2);
}

TEST_F(ModeOnGrid, NameRequestsArePaced) {
    // An id that was not asked for yet reports the full interval of 2500 ms, so its first request
    // goes out at once. At 2499 ms a repeat is held, at 2500 it is sent.
    EXPECT_EQ(m_mode.TimeSinceActorNameRequest(5), 2500u);
    m_mode.GetActorNameInfo(5);
    m_clock.Advance(2499);
    m_mode.GetActorNameInfo(5);
    EXPECT_EQ(CountId(0x008c), 1);
    m_clock.Advance(1);
    m_mode.GetActorNameInfo(5);
    EXPECT_EQ(CountId(0x008c), 2);
    // A reply clears the pace: the next miss asks at once.
    m_mode.ClearActorNameRequest(5);
    // Without a record the lookup misses again. The clock has not moved since the second request,
    // so only the cleared pace can let the third one out.
    m_mode.m_actorNameRecords.erase(5);
    m_mode.GetActorNameInfo(5);
    EXPECT_EQ(CountId(0x008c), 3);
    EXPECT_EQ(g_sent.back().size(), 14u);
    EXPECT_EQ(g_sent.back()[10], 5);

    // Id 0 gets an empty name and no request. For id 9 the second lookup sends nothing more, and
    // once the name is stored it comes from the map.
    EXPECT_EQ(m_mode.GetCharName(0), "");
    EXPECT_EQ(CountId(0x00a2), 0);
    EXPECT_EQ(m_mode.GetCharName(9), "");
    EXPECT_EQ(m_mode.GetCharName(9), "");
    EXPECT_EQ(CountId(0x00a2), 1);
    m_mode.m_charNames[9] = "Aria";
    EXPECT_EQ(m_mode.GetCharName(9), "Aria");

    m_mode.m_actorNames[30] = "Bo";
    m_mode.m_actorNames[20] = "Bo";
    m_mode.m_actorNames[10] = "Bob";
    // Of two ids with the same name the lower one wins, 20 before 30. The whole name must match,
    // so "B" finds neither "Bo" nor "Bob" and yields 0.
    EXPECT_EQ(m_mode.FindActorIdByName("Bo"), 20u);
    EXPECT_EQ(m_mode.FindActorIdByName("B"), 0u);
}

TEST(GameFiller, DigitsLastFirstThenZero) {
    // Texts of one digit: the digit repeats, the last byte is 0.
    const struct {
        std::uint32_t clock;
        int n;
    } cases[] = {
        {0, 8},
        {0xa3f, 32},  // a shift by 32 mod 32 = 0: t ^ t = 0
        {0, 0},       // n 0 means 4
    };
    for (const auto& c : cases) {
        FakeClock clock(c.clock);
        std::uint8_t buffer[40];
        // The 0xEE pattern exposes a write past the requested length. The largest case uses 32 of
        // the 40 bytes, so buffer[n] can still be read.
        std::memset(buffer, 0xEE, sizeof buffer);
        const int n = c.n ? c.n : 4;
        CGameMode::FillRandomBytes(buffer, c.n);
        EXPECT_EQ(buffer[n - 1], 0);
        EXPECT_EQ(buffer[n], 0xEE);
        for (int i = 0; i < n - 1; ++i) EXPECT_EQ(buffer[i], '0');
    }
    // n 8 with t = 0xa3f00: (t >> 8) ^ t = 0xa353f, written last digit first.
    FakeClock clock(0xa3f00);
    std::uint8_t buffer[8];
    CGameMode::FillRandomBytes(buffer, 8);
    // The five digits of a353f reversed give f353a. The two places left before the closing zero
    // hold f again.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 7), "f353aff");
    EXPECT_EQ(buffer[7], 0);
}

TEST(GameMapTables, ColourAndAmbienceByName) {
    // Colour and ambience are independent: kaldorn.rsw has ambience 3 but colour 0. Similar names
    // may differ, as que_qsch03 and que_qsch06 do, so the whole name counts.
    const struct {
        const char* name;
        std::uint32_t colour;
        int first, second;
    } cases[] = {
        {"caelum.rsw", 0xFF99CCFF, 2, -1},
        {"veshan.rsw", 0xFF6699CC, 1, -1},
        {"que_qsch03.rsw", 0xFF99CCFF, 2, -1},
        {"que_qsch06.rsw", 0, -1, -1},
        {"nyx_boss.rsw", 0xFFE0D5C2, 5, -1},
        {"ael_fild02.rsw", 0xFF13003B, 9, -1},
        {"0015@spire.rsw", 0xFF330033, -1, 8},
        {"0016@spire.rsw", 0, -1, 7},
        {"0011@haze.rsw", 0xFF290086, -1, 9},
        {"kaldorn.rsw", 0, 3, -1},
        {"marshend.rsw", 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapBackgroundColour(c.name), c.colour);
        // Left uninitialised, so MapAmbienceTypes has to write both slots, with -1 where there is
        // nothing to give.
        int types[2];
        MapAmbienceTypes(c.name, types);
        EXPECT_EQ(types[0], c.first);
        EXPECT_EQ(types[1], c.second);
    }
}

TEST(GameMapTables, CameraStartClamps) {
    // Outdoors the latitude is held to -65 through -25 and the distance to at most 816. Indoors
    // the limits are -55 through -35 and 230 through 300, and only there is the longitude set too.
    const struct {
        bool indoor;
        float latitude, distance;
        float expectLatitude, expectDistance;
    } cases[] = {
        {false, -70.0f, 300.0f, -65.0f, 300.0f},
        {false, -10.0f, 900.0f, -25.0f, 816.0f},
        {true, -70.0f, 100.0f, -55.0f, 230.0f},
        {true, -30.0f, 500.0f, -35.0f, 300.0f},
    };
    for (const auto& c : cases) {
        const CameraStart start = ComputeCameraStart(c.indoor, c.latitude, c.distance, nullptr);
        EXPECT_FLOAT_EQ(start.latitude, c.expectLatitude);
        EXPECT_FLOAT_EQ(start.distance, c.expectDistance);
        EXPECT_EQ(start.setLongitude, c.indoor);
    }
    // Distance, longitude and latitude are taken from elements 2, 5 and 8. The other elements hold
    // different small numbers, so a wrong index would show. The values replace the passed -45 and
    // 300.
    const std::int16_t viewPoint[9] = {1, 2, 900, 4, 5, 123, 7, 8, -80};
    const CameraStart start = ComputeCameraStart(true, -45.0f, 300.0f, viewPoint);
    EXPECT_FLOAT_EQ(start.distance, 900.0f);  // not clamped
    EXPECT_FLOAT_EQ(start.longitude, 123.0f);
    EXPECT_FLOAT_EQ(start.latitude, -80.0f);
}

TEST_F(ModeOnGrid, KeepAliveEveryTwelveSecondsStrictly) {
    MakeGrid(4, 4);
    m_mode.SendKeepAlive(true);
    ASSERT_EQ(CountId(0x0089), 1);
    EXPECT_EQ(g_sent.back().size(), 11u);
    std::uint32_t stamp = 0;
    // The clock stamp starts at byte 7, which is not aligned for a 32-bit read, so it is copied
    // out.
    std::memcpy(&stamp, g_sent.back().data() + 7, 4);
    EXPECT_EQ(stamp, 100000u);
    EXPECT_EQ(g_sent.back()[6], 0);
    EXPECT_EQ(m_mode.m_keepAliveAnswered, 0);
    // Exactly 12000 ms after the forced packet is still too early. One more millisecond lets the
    // next one go.
    m_clock.Advance(12000);
    EXPECT_FALSE(m_mode.SendKeepAlive(false));
    m_clock.Advance(1);
    EXPECT_TRUE(m_mode.SendKeepAlive(false));
    EXPECT_EQ(CountId(0x0089), 2);

    // The server tick answers it: the first sets the clock, each counts.
    std::uint8_t tick[6] = {0x7f, 0x00, 1, 2, 3, 4};
    ByteReader answer(tick, sizeof tick);
    EXPECT_TRUE(m_mode.HandleZonePacket(answer));
    EXPECT_EQ(m_mode.m_keepAliveAnswered, 1);
    EXPECT_EQ(m_mode.m_keepAliveAnswerCount, 1);
    // A short tick is refused and changes nothing.
    ByteReader cut(tick, 4);
    EXPECT_FALSE(m_mode.HandleZonePacket(cut));
    EXPECT_EQ(m_mode.m_keepAliveAnswerCount, 1);
}

TEST_F(ModeOnGrid, WalkRequestPacksTheCell) {
    MakeGrid(4, 4);
    // x and y take 10 bits each and the last 4 bits stay 0. For 150 (0010010110) and 97
    // (0001100001) the bytes are 00100101, 10000110 and 00010000, that is 25 86 10. 1023 is the
    // largest value that fits, and it goes out although the grid is only 4 x 4.
    const struct {
        int x, y;
        const std::uint8_t packed[3];
    } cases[] = {
        {0, 0, {0x00, 0x00, 0x00}},
        {1023, 1023, {0xff, 0xff, 0xf0}},
        {150, 97, {0x25, 0x86, 0x10}},
    };
    for (const auto& c : cases) {
        g_sent.clear();
        m_mode.SendMsg(MM_REQ_PKT_00A7, c.x, c.y, 0);
        ASSERT_EQ(g_sent.size(), 1u);
        ASSERT_EQ(g_sent[0].size(), 9u);
        EXPECT_EQ(g_sent[0][0], 0xa7);
        EXPECT_EQ(g_sent[0][5], 0);  // the end of the filler run
        EXPECT_EQ(std::memcmp(g_sent[0].data() + 6, c.packed, 3), 0) << c.x << "," << c.y;
    }
    EXPECT_TRUE(m_mode.m_hasPendingMove);
    // The pending cell is that of the last case, as a newer request replaces the older one.
    EXPECT_EQ(m_mode.m_pendingMoveCell.x, 150);
}

TEST_F(ModeOnGrid, LocalMessagesKeepTheirMaps) {
    m_mode.SendMsg(MM_SET_PARTY_POS, 1, 10, 20);
    m_mode.SendMsg(MM_SET_PARTY_POS, 1, 11, 21);
    m_mode.SendMsg(MM_SET_GUILD_POS, 2, 3, 4);
    ASSERT_EQ(m_mode.m_partyPositions.size(), 1u);
    // A second position for the same id replaces the first, so the map keeps one entry.
    EXPECT_EQ(m_mode.m_partyPositions[1].x, 11);
    EXPECT_EQ(m_mode.m_guildPositions[2].colour, 0xffffa6d2u);
    m_mode.SendMsg(MM_CLEAR_PARTY_POS, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_partyPositions.empty());
    // The extension is added only when missing, and its case does not matter. An empty name still
    // becomes ".bmp".
    const struct {
        const char* name;
        const char* kept;
    } pictures[] = {{"npc01", "npc01.bmp"}, {"npc02.BMP", "npc02.BMP"}, {"", ".bmp"}};
    for (const auto& p : pictures) {
        m_mode.SendMsg(MM_ID_100, reinterpret_cast<std::intptr_t>(p.name), 2, 0);
        EXPECT_EQ(m_mode.m_cutInImage, p.kept);
    }
}

TEST_F(ModeOnGrid, EmotionsArePaced) {
    // Set to the present clock value, so no time has passed and the first request is refused by
    // the gap alone.
    m_mode.m_lastEmotionTime = 100000;
    m_mode.SendMsg(MM_REQ_EMOTION, 3, 0, 0);
    EXPECT_EQ(CountId(0x00bf), 0);
    m_clock.Advance(2501);
    m_mode.SendMsg(MM_REQ_EMOTION, 3, 0, 0);
    m_mode.SendMsg(MM_REQ_EMOTION, 3, 0, 0);  // pending until the answer
    EXPECT_EQ(CountId(0x00bf), 1);
    // Stands in for the answer and lifts the pending state. The clock is moved as well, so the gap
    // cannot be what holds the next request.
    m_mode.SendMsg(MM_ID_33, 0, 0, 0);
    m_clock.Advance(2501);
    m_mode.SendMsg(MM_REQ_EMOTION, 4, 0, 0);
    ASSERT_EQ(CountId(0x00bf), 2);
    EXPECT_EQ(g_sent.back()[2], 4);
}

TEST(GameZone, MapNamesLoseTheirExtension) {
    std::uint8_t packet[22] = {0x91, 0x00};
    // Copies the 11 characters without a terminator; the zero-filled rest of the 16-byte name
    // field ends the text. The coordinates follow at bytes 18 and 20.
    std::memcpy(packet + 2, "field02.gat", 11);
    packet[18] = 12;
    packet[20] = 34;
    g_zoneEntry.curMapName = "field01";
    CGameMode mode;
    ByteReader r(packet, sizeof packet);
    EXPECT_TRUE(mode.HandleZonePacket(r));
    EXPECT_EQ(g_zoneEntry.curMapName, "field02");
    EXPECT_EQ(g_zoneEntry.mapMoveX, 12);
    EXPECT_EQ(g_zoneEntry.mapMoveY, 34);
}

TEST(GameWorldObjects, AttachedSpriteKinds) {
    // Kinds 15, 43 and -1 give the same msg.spr values, so a caller gets a usable entry even for a
    // negative kind.
    const struct {
        int kind;
        const char* spr;
        int action, code;
    } cases[] = {
        {0, "\xc0\xcc\xc6\xd1\xc6\xae\\mvp.spr", 0, 2},
        {31, "cursors.spr", 10, 26},
        {36, "\xc0\xcc\xc6\xd1\xc6\xae\\emotion.spr", 80, 28},
        {15, "\xc0\xcc\xc6\xd1\xc6\xae\\msg.spr", 0, 0},
        {43, "\xc0\xcc\xc6\xd1\xc6\xae\\msg.spr", 0, 0},
        {-1, "\xc0\xcc\xc6\xd1\xc6\xae\\msg.spr", 0, 0},
    };
    for (const auto& c : cases) {
        const AttachedSpriteRequest& kind = GetAttachedSpriteRequest(c.kind);
        EXPECT_STREQ(kind.spr, c.spr) << c.kind;
        EXPECT_EQ(kind.action, c.action) << c.kind;
        EXPECT_EQ(kind.kind, c.code) << c.kind;
    }
    // The baby falcon keeps the falcon's sprite with its own act.
    EXPECT_STREQ(GetAttachedSpriteRequest(24).spr, GetAttachedSpriteRequest(14).spr);
    EXPECT_STRNE(GetAttachedSpriteRequest(24).act, GetAttachedSpriteRequest(14).act);

    InitTrigTables();
    float x = 15.0f, z = 5.0f;
    // The point lies 10 units along x from the centre (5, 5). A turn of 90 degrees moves that
    // offset onto z, giving (5, 15).
    RotateAround(5.0f, 5.0f, &x, &z, 90);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_NEAR(z, 15.0f, 1e-4f);
}
