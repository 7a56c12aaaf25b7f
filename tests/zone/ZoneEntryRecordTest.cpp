// Entry packets of every version decoded from built packets with a distinct
// value in every field, compared field by field with the documented layout;
// the packed cell formats; short packets give no values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/zone/ZoneEntryWire.h"
#include "zone/EntryLayout.h"
#include "zone/PackedCell.h"

namespace {

// Checks the entry decoder against packets made by BuildEntry. Each row of kLayouts becomes one
// instance of the EntryVersion tests: the row's id selects the wire description that shapes the
// packet, and its layout is what ReadEntry decodes with, so a wrong offset, width or sign on
// either side shows up as a mismatch. The decoded values are then passed through both record
// conversions and compared field by field through kFields. The remaining tests feed names, packed
// cells and a dropped-item packet directly to their readers.
struct LayoutOf {
    int id;
    const EntryLayout& layout;
};
// A new version needs a row here and one with the same id in kWireVersions, since the tests look
// the wire side up by this id.
const LayoutOf kLayouts[] = {
    {0x0079, entry_layout::kSpawn},     {0x01d9, entry_layout::kSpawn2},    {0x022b, entry_layout::kSpawn3},
    {0x02ed, entry_layout::kSpawn4},    {0x01d8, entry_layout::kStand2},    {0x022a, entry_layout::kStand3},
    {0x02ee, entry_layout::kStand4},    {0x0301, entry_layout::kStand5},    {0x0389, entry_layout::kStand6},
    {0x01da, entry_layout::kMove2},     {0x022c, entry_layout::kMove3},     {0x02ec, entry_layout::kMove4},
    {0x07f7, entry_layout::kMove5},     {0x02fa, entry_layout::kMove6},     {0x035f, entry_layout::kMove7},
    {0x0078, entry_layout::kOldStand},  {0x007b, entry_layout::kOldMove},   {0x007c, entry_layout::kOldNpcSpawn},
    {0x07f8, entry_layout::kNamedSpawn}, {0x07f9, entry_layout::kNamedStand},
};

using ValueField = std::int32_t EntryValues::*;
using StandField = std::int32_t ActorEntryRecord::*;
using MoveField = std::int32_t ActorMoveEntryRecord::*;

// Every value by name, with the record field of each form that carries it (null: none).
struct FieldMap {
    // Key into the expected values, so it must match the field string used in kWireVersions, or
    // the srcX-style keys the test adds for packed cells. With any other spelling the wanted value
    // would fall back to 0.
    const char* name;
    ValueField value;
    // Member pointers let one loop compare every row against any record object, as in
    // stand.*f.stand.
    StandField stand;
    MoveField move;
};
// Position, size and state rows have only a stand field; start time, source and destination rows
// have only a move field. The last three rows have neither, so they are checked in EntryValues
// alone.
const FieldMap kFields[] = {
    {"id", &EntryValues::id, &ActorEntryRecord::m_id, &ActorMoveEntryRecord::m_id},
    {"job", &EntryValues::job, &ActorEntryRecord::m_job, &ActorMoveEntryRecord::m_job},
    {"sex", &EntryValues::sex, &ActorEntryRecord::m_sex, &ActorMoveEntryRecord::m_sex},
    {"x", &EntryValues::x, &ActorEntryRecord::m_x, nullptr},
    {"y", &EntryValues::y, &ActorEntryRecord::m_y, nullptr},
    {"dir", &EntryValues::dir, &ActorEntryRecord::m_dir, nullptr},
    {"speed", &EntryValues::speed, &ActorEntryRecord::m_speed, &ActorMoveEntryRecord::m_speed},
    {"xSize", &EntryValues::xSize, &ActorEntryRecord::m_xSize, nullptr},
    {"ySize", &EntryValues::ySize, &ActorEntryRecord::m_ySize, nullptr},
    {"head", &EntryValues::head, &ActorEntryRecord::m_head, &ActorMoveEntryRecord::m_head},
    {"weapon", &EntryValues::weapon, &ActorEntryRecord::m_weapon, &ActorMoveEntryRecord::m_weapon},
    {"accessory1", &EntryValues::accessory1, &ActorEntryRecord::m_accessory1, &ActorMoveEntryRecord::m_accessory1},
    {"state", &EntryValues::state, &ActorEntryRecord::m_state, nullptr},
    {"bodyState", &EntryValues::bodyState, &ActorEntryRecord::m_bodyState, &ActorMoveEntryRecord::m_bodyState},
    {"healthState", &EntryValues::healthState, &ActorEntryRecord::m_healthState,
     &ActorMoveEntryRecord::m_healthState},
    {"option", &EntryValues::option, &ActorEntryRecord::m_option, &ActorMoveEntryRecord::m_option},
    {"pickTag", &EntryValues::pickTag, &ActorEntryRecord::m_pickTag, &ActorMoveEntryRecord::m_pickTag},
    {"shield", &EntryValues::shield, &ActorEntryRecord::m_shield, &ActorMoveEntryRecord::m_shield},
    {"accessory2", &EntryValues::accessory2, &ActorEntryRecord::m_accessory2, &ActorMoveEntryRecord::m_accessory2},
    {"accessory3", &EntryValues::accessory3, &ActorEntryRecord::m_accessory3, &ActorMoveEntryRecord::m_accessory3},
    {"headPalette", &EntryValues::headPalette, &ActorEntryRecord::m_headPalette,
     &ActorMoveEntryRecord::m_headPalette},
    {"bodyPalette", &EntryValues::bodyPalette, &ActorEntryRecord::m_bodyPalette,
     &ActorMoveEntryRecord::m_bodyPalette},
    {"headDir", &EntryValues::headDir, &ActorEntryRecord::m_headDir, &ActorMoveEntryRecord::m_headDir},
    {"guildId", &EntryValues::guildId, &ActorEntryRecord::m_guildId, &ActorMoveEntryRecord::m_guildId},
    {"emblemVersion", &EntryValues::emblemVersion, &ActorEntryRecord::m_emblemVersion,
     &ActorMoveEntryRecord::m_emblemVersion},
    {"markValue", &EntryValues::markValue, &ActorEntryRecord::m_markValue, &ActorMoveEntryRecord::m_markValue},
    {"effectState", &EntryValues::effectState, &ActorEntryRecord::m_effectState,
     &ActorMoveEntryRecord::m_effectState},
    {"moveStartTime", &EntryValues::moveStartTime, nullptr, &ActorMoveEntryRecord::m_moveStartTime},
    {"srcX", &EntryValues::srcX, nullptr, &ActorMoveEntryRecord::m_srcX},
    {"srcY", &EntryValues::srcY, nullptr, &ActorMoveEntryRecord::m_srcY},
    {"srcSubX", &EntryValues::srcSubX, nullptr, &ActorMoveEntryRecord::m_srcSubX},
    {"srcSubY", &EntryValues::srcSubY, nullptr, &ActorMoveEntryRecord::m_srcSubY},
    {"dstX", &EntryValues::dstX, nullptr, &ActorMoveEntryRecord::m_dstX},
    {"dstY", &EntryValues::dstY, nullptr, &ActorMoveEntryRecord::m_dstY},
    {"objectType", &EntryValues::objectType, nullptr, nullptr},
    {"level", &EntryValues::level, nullptr, nullptr},
    {"style", &EntryValues::style, nullptr, nullptr},
};

// Adds no state of its own; it only carries the LayoutOf row to the parameterised tests.
class EntryVersion : public ::testing::TestWithParam<LayoutOf> {};

// Field i gets a value with its top bit set (so sign handling shows) and i in its low byte.
TEST_P(EntryVersion, EveryFieldDecodesFromItsOwnBytes) {
    // In 0x0079, for example, speed is the second field, so i is 2: the word sent is 0x8202 and
    // the expected value is -32254. The sex byte is field 21, sent as 0x95 and expected as 149.
    const LayoutOf& param = GetParam();
    const WireVersion& wire = WireVersionOf(param.id);
    // An id that is not in the wire table comes back as an entry with id 0 and no fields. Stopping
    // here keeps the rest from running on a zero-length packet.
    ASSERT_EQ(wire.id, param.id);
    EXPECT_EQ(param.layout.fixedSize, wire.fixedSize);

    // values holds the raw bits handed to the builder, while expected holds what the decoder
    // should make of them after widening to 32 bits.
    std::map<std::string, std::uint32_t> values;
    std::map<std::string, std::int32_t> expected;
    int i = 1;
    for (const WireField& f : wire.fields) {
        switch (f.width) {
        // Single bytes are expected to widen without sign, so 0x80 + i stays positive.
        case 1: values[f.field] = 0x80u + i, expected[f.field] = 0x80 + i; break;
        case 2:
            // The style word is unsigned on some versions and signed on others: kept positive.
            values[f.field] = (std::string(f.field) == "style" ? 0x1000u : 0x8000u) + 0x100u * i + i;
            // Two-byte fields are expected to be sign-extended. Style keeps its top bit clear, so
            // the same cast leaves it unchanged.
            expected[f.field] = static_cast<std::int16_t>(values[f.field]);
            break;
        case 4:
            values[f.field] = 0x80000000u + 0x10000u * i + i;
            expected[f.field] = static_cast<std::int32_t>(values[f.field]);
            break;
        // Packed cells, widths 3 and 6, get their content from WireCells and their expectations
        // below.
        default: break;
        }
        // Counts packed cells too, so i is the field's position in the wire list, starting at 1.
        ++i;
    }
    WireCells cells;
    // The position packs to the bytes 80 50 27, with both coordinates using bits on each side of a
    // byte boundary.
    cells.x = 513, cells.y = 258, cells.dir = 7;
    // These pack to FA 40 3A F3 85 5B. All six numbers differ, so swapped outputs cannot pass.
    cells.srcX = 1001, cells.srcY = 3, cells.dstX = 700, cells.dstY = 901, cells.subX = 5, cells.subY = 11;
    // Only the cells of the layout's own form are expected; those of the other form must decode as
    // 0.
    if (param.layout.form == EntryForm::Stand) {
        expected["x"] = 513, expected["y"] = 258, expected["dir"] = 7;
    } else {
        expected["srcX"] = 1001, expected["srcY"] = 3, expected["dstX"] = 700, expected["dstY"] = 901;
        expected["srcSubX"] = 5, expected["srcSubY"] = 11;
    }
    // The length word is not filled in here, so versions that keep bytes 2 and 3 free for it carry
    // 0 there and must still decode from the size argument.
    const auto packet = BuildEntry(param.id, param.id, values, cells);

    EntryValues v{};
    ASSERT_TRUE(ReadEntry(param.layout, packet.data(), packet.size(), &v));
    // Both conversions run whatever the form, so a stand record made from a move packet must carry
    // the zero position too.
    const ActorEntryRecord stand = ToStandRecord(v);
    const ActorMoveEntryRecord move = ToMoveRecord(v);
    for (const FieldMap& f : kFields) {
        const auto it = expected.find(f.name);
        // A field this version does not send must read as 0.
        const std::int32_t want = it == expected.end() ? 0 : it->second;
        EXPECT_EQ(v.*f.value, want) << f.name;
        // Records are compared with the decoded value rather than the wanted one, which separates
        // a conversion error from a decoding error.
        if (f.stand) {
            EXPECT_EQ(stand.*f.stand, v.*f.value) << "stand record " << f.name;
        }
        if (f.move) {
            EXPECT_EQ(move.*f.move, v.*f.value) << "move record " << f.name;
        }
    }
    // The flags tell a field that was sent from one that merely reads as 0.
    EXPECT_EQ(v.hasObjectType, values.count("objectType") == 1);
    EXPECT_EQ(v.hasStyle, values.count("style") == 1);
    // No tail was added, so even versions able to carry a name must report none.
    EXPECT_EQ(v.name, nullptr);
}

TEST_P(EntryVersion, ShorterThanTheFixedPartGivesNothing) {
    const LayoutOf& param = GetParam();
    auto packet = BuildEntry(param.id, param.id, {{"id", 7}});
    EntryValues v{};
    // With no tail the packet is exactly the fixed part, so each n here is at least one byte short
    // and the full size is the first accepted length.
    for (std::size_t n = 0; n < packet.size(); ++n) EXPECT_FALSE(ReadEntry(param.layout, packet.data(), n, &v)) << n;
    EXPECT_TRUE(ReadEntry(param.layout, packet.data(), packet.size(), &v));
    EXPECT_EQ(v.id, 7);
}

// Each instance is named after its packet id, such as Id0079. GoogleTest requires these suffixes
// to be unique and made of letters, digits or underscores, which distinct hex ids satisfy.
INSTANTIATE_TEST_SUITE_P(Zone, EntryVersion, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutOf>& param) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Id%04X", param.param.id);
                             return std::string(name);
                         });

TEST(EntryNames, TakenOnlyBehindTheFixedPartOfVersionsThatCarryOne) {
    const struct {
        int id;
        const EntryLayout& layout;
        std::string tail;
        std::string name;
    } cases[] = {
        {0x07f7, entry_layout::kMove5, "", ""},
        {0x07f7, entry_layout::kMove5, "Rowan!", "Rowan!"},
        {0x07f8, entry_layout::kNamedSpawn, "", ""},
        {0x07f8, entry_layout::kNamedSpawn, "Ilse", "Ilse"},
        {0x07f9, entry_layout::kNamedStand, "Bo", "Bo"},
        {0x0389, entry_layout::kStand6, "0123456789", ""},  // spare bytes are no name
    };
    for (const auto& c : cases) {
        // The tail goes behind the fixed part and the length word counts it: 0x07f7 with "Rowan!"
        // is 69 + 6 = 75 bytes.
        const auto packet = BuildEntry(c.id, c.id, {}, {}, c.tail, true);
        EntryValues v{};
        ASSERT_TRUE(ReadEntry(c.layout, packet.data(), packet.size(), &v));
        // The builder appends no terminating zero, so the name is taken by length. The empty
        // literal stands in for a null pointer, which std::string does not accept.
        EXPECT_EQ(std::string(v.name ? v.name : "", v.nameLength), c.name) << std::hex << c.id;
    }
}

TEST(PackedCells, PositionsAndMovesDecodeEveryBitPattern) {
    // Ten bits of x, ten of y and four of direction. In the last row x is 0x19 * 4 + 0 = 100, y is
    // 6 * 16 + 4 = 100, and the low nibble gives direction 3.
    const struct {
        std::uint8_t bytes[3];
        int x, y, dir;
    } positions[] = {
        {{0xFF, 0xFF, 0xFF}, 1023, 1023, 15},
        {{0x00, 0x00, 0x00}, 0, 0, 0},
        {{0x19, 0x06, 0x43}, 100, 100, 3},
    };
    for (const auto& c : positions) {
        // No row expects -1, so an output the decoder leaves unwritten is noticed.
        int x = -1, y = -1, dir = -1;
        DecodePackedPosition(c.bytes, &x, &y, &dir);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(dir, c.dir);
    }
    // Every field at its extremes, one at a time, through the builder's own packing.
    const WireCells moves[] = {
        {0, 0, 0, 1023, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1023, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1023, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 1023, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 15, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 15},
        {0, 0, 0, 5, 6, 7, 8, 8, 8},
    };
    // With a single field at its maximum and the others 0, a bit that strays into a neighbour
    // makes that neighbour nonzero.
    for (const WireCells& m : moves) {
        std::uint8_t bytes[6];
        PackMove(bytes, m);
        int sx, sy, dx, dy, ux, uy;
        DecodePackedMove(bytes, &sx, &sy, &dx, &dy, &ux, &uy);
        EXPECT_EQ(std::vector<int>({sx, sy, dx, dy, ux, uy}),
                  std::vector<int>({m.srcX, m.srcY, m.dstX, m.dstY, m.subX, m.subY}));
    }
    // Written by hand rather than packed, to fix the sub-cell pair in the last byte, one nibble
    // each.
    const std::uint8_t centre[6] = {0, 0, 0, 0, 0, 0x88};
    int sx, sy, dx, dy, ux, uy;
    DecodePackedMove(centre, &sx, &sy, &dx, &dy, &ux, &uy);
    EXPECT_EQ(ux, 8);
    EXPECT_EQ(uy, 8);
}

TEST(GroundItemDrops, FieldsOfTheDroppedItemPacket) {
    // Nineteen bytes, matching the length word at offset 2. The object id starts at offset 4 and
    // is little-endian, and the high bits set in it, the item id, the identified byte and x reveal
    // how each is widened.
    std::vector<std::uint8_t> p = {0xf3, 0x02, 19, 0, 0x01, 0x02, 0x03, 0x84, 0xFE, 0xFF, 0x81,
                                   0x05, 0x80, 0x06, 0x00, 0x0c, 0x0d, 0x09, 0x00};
    GroundItemDrop d{};
    ASSERT_TRUE(ReadGroundItemDrop3(p.data(), p.size(), &d));
    EXPECT_EQ(d.objectId, 0x84030201u);
    EXPECT_EQ(d.itemId, 65534);  // unsigned
    EXPECT_EQ(d.identified, 0x81);
    // x is signed, unlike the item id: 0x8005 reads as -32763.
    EXPECT_EQ(d.x, static_cast<std::int16_t>(0x8005));
    EXPECT_EQ(d.y, 6);
    EXPECT_EQ(d.subX, 12);
    EXPECT_EQ(d.subY, 13);
    EXPECT_EQ(d.count, 9);
    // The length word still says 19 in the longer prefixes, so the reader has to judge by the size
    // it is given.
    for (std::size_t n = 0; n < p.size(); ++n) EXPECT_FALSE(ReadGroundItemDrop3(p.data(), n, &d)) << n;
}

}  // namespace
