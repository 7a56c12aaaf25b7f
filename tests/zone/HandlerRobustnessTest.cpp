// The handler rows: every id once, fixed sizes as the packet-length table
// says; and every handler fed random, truncated and lying packets in a buffer
// that ends at a guard page, so a read past the packet faults.
#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "app/script/ScriptMgr.h"
#include "net/PacketLengthTable.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/GuardedBuffer.h"
#include "tests/zone/HandlerFixture.h"
#include "tests/zone/NameScripts.h"
#include "zone/ZoneDispatch.h"
#include "zone/ZoneRows.h"

using namespace zonetest;

namespace {

const ZoneRowGroup* const kGroups[] = {&g_zoneRowsMap,     &g_zoneRowsChat,    &g_zoneRowsItems,
                                       &g_zoneRowsStatus,  &g_zoneRowsCombat,  &g_zoneRowsEffects,
                                       &g_zoneRowsPeople,  &g_zoneRowsDealings, &g_zoneRowsExtras,
                                       &g_zoneRowsMisc,     &g_zoneRowsLooks};

bool IsVariable(std::uint16_t id) {
    return CPacketLengthTable::Instance().Lookup(id) == CPacketLengthTable::kVariable;
}

// The ids the dispatch table hands to a handler or reads itself. A zone
// change connects to the address it names: its fields are covered by its own
// test, not by random ones.
std::vector<int> FedIds() {
    std::vector<int> ids;
    for (int id = kZoneFirstId; id <= kZoneLastId; ++id) {
        const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
        if (!entry || (entry->kind != ZoneEntryKind::Handler && entry->kind != ZoneEntryKind::Reader)) continue;
        if (id == 0x0092) continue;
        ids.push_back(id);
    }
    return ids;
}

// The ids are fed in shards, each a test case of its own, so no one case
// runs long and CTest can run the shards side by side.
constexpr int kShards = 8;
// Rounds that cut a variable packet at every length; the rest cut it once.
constexpr int kEveryCutRounds = 4;

class HandlerRobustness : public HandlerFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HandlerFixture::SetUp();
        // Skill shouts ask the script for the skill's name.
        ASSERT_TRUE(OpenNameScripts());
    }
    void Call(const ZoneDispatchEntry& entry, const std::vector<std::uint8_t>& bytes) {
        char* packet = m_buffer.Place(bytes);
        if (entry.kind == ZoneEntryKind::Handler)
            (m_mode.*entry.handler)(packet);
        else
            entry.reader(m_mode, packet);
    }
    GuardedBuffer m_buffer;
};

}  // namespace

TEST(HandlerRows, EveryIdOnceWithTheTablesFixedSize) {
    std::set<std::uint16_t> seen;
    for (const ZoneRowGroup* group : kGroups) {
        // A family without handlers yet has no rows.
        ASSERT_TRUE(group->rows != nullptr || group->count == 0);
        for (std::size_t i = 0; i < group->count; ++i) {
            const ZoneHandlerRow& row = group->rows[i];
            EXPECT_TRUE(seen.insert(row.id).second) << std::hex << row.id << " twice";
            EXPECT_NE(row.handler, nullptr);
            EXPECT_GE(row.fixedSize, 2);
            if (!IsVariable(row.id)) {
                EXPECT_EQ(row.fixedSize, GetPacketSize(row.id)) << std::hex << row.id;
            }
        }
    }
    // The ids of map entry, notices, chat, ground items, inventory and status.
    const std::uint16_t expected[] = {
        0x0073, 0x007f, 0x0081, 0x0091, 0x0092, 0x0093, 0x00b3, 0x02eb,                  // map entry
        0x0080, 0x0088, 0x009c, 0x00c0, 0x00c3, 0x01ff,                                  // notices
        0x008d, 0x008e, 0x009a, 0x0109, 0x02dc, 0x07dd,                                  // chat
        0x009d, 0x009e, 0x00a0, 0x00a1,                                                  // ground items
        0x00a3, 0x00a4, 0x00a8, 0x00aa, 0x00ac, 0x00af, 0x01ee, 0x02e8,                  // inventory
        0x00b0, 0x00b1, 0x00bc, 0x00bd, 0x00be,                                          // status
        0x008a, 0x008b, 0x02e1, 0x03e2, 0x03e3, 0x03e4, 0x03e5, 0x03e6, 0x03e7, 0x03e8,  // combat
        0x03e9, 0x03ea, 0x03eb, 0x03ec, 0x03ed, 0x03ee, 0x03ef, 0x03f0, 0x03f1, 0x03f2,  // combat
        0x03f3, 0x03f4, 0x03f5, 0x03f6, 0x03f7, 0x03f8, 0x03f9, 0x03fa, 0x03fb, 0x03fc,  // combat
        0x03fd, 0x03fe, 0x03ff, 0x0400, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406,  // combat
        0x0407, 0x0408, 0x0409, 0x040a, 0x040b, 0x0114, 0x0115, 0x01de, 0x0117, 0x013d,  // combat
        0x0284, 0x013e, 0x07fb, 0x011a,                                                  // combat
        0x011c, 0x0142, 0x0144, 0x0145, 0x01b3, 0x018c, 0x02c1,                          // NPC extras
        0x0177, 0x0179, 0x017b, 0x017d, 0x0188, 0x018d, 0x018f, 0x01fc, 0x01fe, 0x0221,  // crafting
        0x0223, 0x01ad, 0x025a, 0x07e3,                                                  // crafting
        0x0209, 0x0207, 0x0206, 0x020a, 0x0205, 0x014a, 0x014b, 0x0210, 0x0236, 0x0238,  // friends
        0x027a, 0x021f, 0x0220, 0x0227, 0x0283,                                          // friends
        0x0240, 0x0242, 0x024a, 0x0245, 0x0249, 0x0255, 0x0257, 0x0274, 0x0260, 0x0252,  // mail, auction
        0x0250, 0x0256, 0x025d, 0x025f,                                                  // mail, auction
        0x01c3, 0x081f, 0x0291, 0x07e2, 0x02c2, 0x07f6, 0x07fd, 0x0293, 0x02c9, 0x027b,  // server notices
        0x040c, 0x040d, 0x040e, 0x040f, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415,  // server notices
        0x0416, 0x0417, 0x0418, 0x0419, 0x041a, 0x041b, 0x041c, 0x041d, 0x041e, 0x041f,  // server notices
        0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,  // server notices
        0x042a, 0x042b, 0x042c, 0x042d, 0x042e, 0x042f, 0x0430, 0x0431, 0x0432, 0x0433,  // server notices
        0x0434, 0x0435,                                                                  // server notices
        0x0295, 0x02d0, 0x0296, 0x02d1, 0x029a, 0x02d4, 0x0298, 0x0299, 0x07fa, 0x02d7,  // timed items
        0x0097, 0x0098, 0x00d1, 0x00d2, 0x00d4,                                          // whispers
        0x00b4, 0x00b5, 0x00b6, 0x00b7, 0x00c4, 0x00c6, 0x00c7, 0x00ca, 0x00cb,          // NPC talk, shops
        0x00e5, 0x01f4, 0x00e7, 0x01f5, 0x080f, 0x00ea, 0x00ec, 0x00ee, 0x00f0, 0x00f1,  // trade
        0x01c4, 0x01c5, 0x01c8, 0x00a5, 0x01f0, 0x02ea, 0x00a6, 0x00f6, 0x00f8, 0x00f2,  // storage
        0x00fa, 0x00fb, 0x00fd, 0x02c5, 0x00fe, 0x02c6, 0x0104, 0x01e9, 0x0105, 0x0106,  // party
        0x080e, 0x0107, 0x01eb, 0x01ec, 0x0101, 0x07d8, 0x07fc, 0x02b8, 0x02bb,          // party
        0x0803, 0x0805, 0x0807, 0x0809, 0x080a, 0x080b,                                  // party booking
        0x010f, 0x0235, 0x029d, 0x010e, 0x0239, 0x029e, 0x07e1,                          // skill lists
        0x0111, 0x0147, 0x0441, 0x0141, 0x02b9, 0x07d9,                                  // skill grants
        0x02b1, 0x02b2, 0x02b3, 0x02b5, 0x02b7, 0x02b4, 0x0446, 0x07fe, 0x07ff,          // quests
        0x00d6, 0x00d7, 0x00df, 0x00d8, 0x00da, 0x00db, 0x00dc, 0x00dd, 0x00e1,          // chat rooms
        0x0121, 0x0123, 0x01ef, 0x02e9, 0x0122, 0x0297, 0x02d2, 0x0124, 0x0125, 0x012b,  // cart, vending
        0x012c, 0x012d, 0x0131, 0x0132, 0x0133, 0x0800, 0x0135, 0x0136, 0x0137,          // cart, vending
        0x0810, 0x0812, 0x0813, 0x0814, 0x0816, 0x0818, 0x081a, 0x081b, 0x081c, 0x0824,  // buying stores
        0x0150, 0x01b6, 0x016c, 0x014e, 0x0152, 0x014c, 0x0184, 0x0185, 0x0154, 0x0182,  // guild pages
        0x016d, 0x01f2, 0x0156, 0x0166, 0x0160, 0x0174, 0x0163, 0x015a, 0x015c, 0x015e,  // guild pages
        0x015f, 0x0162, 0x0158, 0x0164,                                                  // guild pages
        0x0167, 0x0169, 0x016a, 0x0171, 0x0173, 0x0181, 0x016f, 0x017f, 0x01b8,          // guild requests
        0x01a2, 0x01a4, 0x01a6, 0x01a3, 0x022f, 0x01aa,                                  // pets
        0x022e, 0x0230, 0x07db, 0x029b, 0x02a2,                                          // companions
        0x0110, 0x0119, 0x011e, 0x011f, 0x0120, 0x0139, 0x013a, 0x013b, 0x013c, 0x0148,  // effects
        0x0189, 0x018b, 0x0191, 0x0192, 0x0196, 0x0199, 0x019a, 0x019b, 0x019e, 0x01a0,
        0x01ab, 0x01ac, 0x01b0, 0x01b1, 0x01b4, 0x01b9, 0x01d0, 0x01d1, 0x01d6, 0x01e1,
        0x01e4, 0x01e6, 0x01ea, 0x01f3, 0x01f8, 0x0215, 0x0216, 0x0229, 0x028a, 0x02e7,
        0x043f, 0x0440, 0x07e6, 0x081d, 0x081e,
        0x02cb, 0x02cc, 0x02cd, 0x02ce, 0x02d5, 0x02d9, 0x02da,                          // instance dungeons
        0x01d7, 0x01d2, 0x01c9, 0x01cf,                                                  // looks, ground units
        0x01cd, 0x0442, 0x01d4, 0x01d3, 0x01e0, 0x0201, 0x01c7, 0x01cc,                  // lists, sounds
        0x0219, 0x021a, 0x0226, 0x0282, 0x021b, 0x021c, 0x0224, 0x0280, 0x010a, 0x010b,  // rankings, MVP
        0x010c, 0x010d, 0x00c2,                                                          // rankings, MVP
        0x02dd, 0x02de, 0x02df, 0x02e0, 0x02ef, 0x02f0, 0x02f2, 0x043d, 0x043e, 0x02d3,  // battlefield
        0x01e2, 0x01f6, 0x0253, 0x0285, 0x020e, 0x0214,                                  // requests, balloons
        0x0095, 0x0194, 0x0195, 0x00cd,                                                  // name replies
        0x01c1, 0x01c2, 0x0287, 0x0289, 0x0294,                                          // billing
    };
    const std::set<std::uint16_t> want(std::begin(expected), std::end(expected));
    for (std::uint16_t id : seen) EXPECT_TRUE(want.count(id)) << std::hex << id << " registered, not expected";
    for (std::uint16_t id : want) EXPECT_TRUE(seen.count(id)) << std::hex << id << " expected, not registered";
}

// At least every handler row and the dispatcher's own readers are fed.
TEST(HandlerRows, TheRobustnessShardsFeedEveryRowAndTheReaders) {
    std::size_t rows = 0;
    for (const ZoneRowGroup* group : kGroups) rows += group->count;
    EXPECT_GE(FedIds().size(), rows + 2);
}

// Every fed id of this shard: random, truncated and lying packets.
TEST_P(HandlerRobustness, RandomTruncatedAndLyingPacketsStayInsideThePacket) {
    ASSERT_TRUE(m_buffer.Ok());
    const int shard = GetParam();
    std::mt19937 rng(20261215u + static_cast<unsigned>(shard));
    const std::uint16_t lies[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 32, 33, 0x7fff, 0xffff};
    const std::vector<int> ids = FedIds();
    for (std::size_t i = static_cast<std::size_t>(shard); i < ids.size(); i += kShards) {
        const int id = ids[i];
        const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
        ASSERT_NE(entry, nullptr);
        const auto wire = static_cast<std::uint16_t>(id);
        const std::size_t fixedSize = std::max<std::size_t>(entry->fixedSize, 2);
        const bool variable = IsVariable(wire);
        // A fixed packet comes as long as the packet-length table says, never shorter.
        const std::size_t full =
            variable ? fixedSize + 64u : std::max<std::size_t>(fixedSize, CPacketLengthTable::Instance().Lookup(wire));
        // The encryption notice shows its error box every time.
        std::unique_ptr<BoxRecorder> boxes;
        if (id == 0x01c7) boxes = std::make_unique<BoxRecorder>();
        for (int round = 0; round < 40; ++round) {
            std::vector<std::uint8_t> bytes(full);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
            bytes[0] = static_cast<std::uint8_t>(id);
            bytes[1] = static_cast<std::uint8_t>(id >> 8);
            if (!variable) {
                Call(*entry, bytes);
                continue;
            }
            // Cut at every length the stated length may give, never below the
            // fixed part, in the first rounds; at one random length after.
            const auto cutAt = [&](std::size_t n) {
                std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::max<std::size_t>(n, fixedSize));
                cut[2] = static_cast<std::uint8_t>(n);
                cut[3] = static_cast<std::uint8_t>(n >> 8);
                Call(*entry, cut);
            };
            if (round < kEveryCutRounds) {
                for (std::size_t n = 0; n <= full; ++n) cutAt(n);
            } else {
                cutAt(rng() % (full + 1));
            }
            // Stated lengths that lie about a buffer as long as they claim.
            const std::uint16_t lie = lies[rng() % (sizeof lies / sizeof *lies)];
            std::vector<std::uint8_t> lying(std::max<std::size_t>(lie, fixedSize));
            for (auto& b : lying) b = static_cast<std::uint8_t>(rng());
            lying[0] = bytes[0];
            lying[1] = bytes[1];
            lying[2] = static_cast<std::uint8_t>(lie);
            lying[3] = static_cast<std::uint8_t>(lie >> 8);
            Call(*entry, lying);
        }
        // The mode goes on taking packets: nothing above broke its state.
        windowMgr.RemoveAllWindows();
    }
    if (shard == 0) m_mode.OnGroundItemDrop2(-1, 0x7fffffff, -5, -1, 0x7fffffff, -0x7fffffff, 255, -1);
}

INSTANTIATE_TEST_SUITE_P(Shards, HandlerRobustness, ::testing::Range(0, kShards));
