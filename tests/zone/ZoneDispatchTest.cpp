// The dispatch table against the packet index (every id exactly one entry,
// every family's ids alike), the packets the dispatcher reads itself, the
// ignored and unhandled ids, the packet loop over a real connection with its
// broken-stream rules, and the play-time notices.
#include <cstdio>
#include <functional>
#include <set>

#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/ServiceType.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/win/Win.h"
#include "session/ModeHandoff.h"
#include "tests/support/FakeClock.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tests/zone/ZoneEntryFixture.h"
#include "tests/zone/ZoneEntryWire.h"
#include "ui/controls/UIBalloonText.h"
#include "zone/ZoneDispatch.h"

namespace {

// Both ends of a range belong to it: {0x0075, 0x0077} stands for three ids, and a single id is
// written as a pair with equal ends.
struct IndexGroup {
    const char* family;
    std::vector<std::pair<int, int>> ranges;
};

// clang-format off
const IndexGroup kPacketIndex[] = {
    {"zone packet dispatcher",
     {{0x0075, 0x0077}, {0x007a, 0x007a}, {0x0083, 0x0083}, {0x0084, 0x0084}, {0x0187, 0x0187}}},
    {"packets handled inside the dispatcher",
     {{0x0086, 0x0086}, {0x0087, 0x0087}}},
    {"actor entry packets by version",
     {{0x0079, 0x0079}, {0x01d8, 0x01da}, {0x022a, 0x022c}, {0x02ec, 0x02ee}, {0x02f3, 0x0307}, {0x035f, 0x03b2},
      {0x07f7, 0x07f7}}},
    {"storage and cart additions, item-use acknowledgement",
     {{0x01c4, 0x01c4}, {0x01c5, 0x01c5}, {0x01c8, 0x01c8}}},
    {"look change, timed pose, ground units and effect lines",
     {{0x01c9, 0x01c9}, {0x01cf, 0x01cf}, {0x01d2, 0x01d2}, {0x01d7, 0x01d7}}},
    {"selection lists, text input, sounds, account names, friend list and notices",
     {{0x01c7, 0x01c7}, {0x01cc, 0x01cc}, {0x01cd, 0x01cd}, {0x01d3, 0x01d3}, {0x01d4, 0x01d4}, {0x01e0, 0x01e0},
      {0x0201, 0x0201}, {0x0442, 0x0442}}},
    {"map entry, map change and zone change",
     {{0x0073, 0x0073}, {0x007f, 0x007f}, {0x0081, 0x0081}, {0x0091, 0x0093}, {0x00b3, 0x00b3}, {0x02eb, 0x02eb}}},
    {"actor action and damage notices",
     {{0x008a, 0x008a}, {0x008b, 0x008b}, {0x02e1, 0x02e1}, {0x03e2, 0x040b}}},
    {"actor vanish, position, direction, emotion and look notices",
     {{0x0080, 0x0080}, {0x0088, 0x0088}, {0x009c, 0x009c}, {0x00c0, 0x00c0}, {0x00c3, 0x00c3}, {0x01ff, 0x01ff}}},
    {"chat lines and broadcasts",
     {{0x008d, 0x008d}, {0x008e, 0x008e}, {0x009a, 0x009a}, {0x0109, 0x0109}, {0x02dc, 0x02dc}, {0x07dd, 0x07dd}}},
    {"whispers and whisper blocking",
     {{0x0097, 0x0097}, {0x0098, 0x0098}, {0x00d1, 0x00d1}, {0x00d2, 0x00d2}, {0x00d4, 0x00d4}}},
    {"ground items and picking up",
     {{0x009d, 0x009d}, {0x009e, 0x009e}, {0x00a0, 0x00a0}, {0x00a1, 0x00a1}, {0x03b3, 0x03dc}}},
    {"inventory lists and item acknowledgements",
     {{0x00a3, 0x00a3}, {0x00a4, 0x00a4}, {0x00a8, 0x00a8}, {0x00aa, 0x00aa}, {0x00ac, 0x00ac}, {0x00af, 0x00af},
      {0x01ee, 0x01ee}, {0x02e8, 0x02e8}}},
    {"status values, level up and weight limits",
     {{0x00b0, 0x00b0}, {0x00b1, 0x00b1}, {0x00bc, 0x00be}}},
    {"oldest actor entry packets",
     {{0x0078, 0x0078}, {0x007b, 0x007b}, {0x007c, 0x007c}}},
    {"npc dialogs and npc shops",
     {{0x00b4, 0x00b7}, {0x00c4, 0x00c4}, {0x00c6, 0x00c6}, {0x00c7, 0x00c7}, {0x00ca, 0x00ca}, {0x00cb, 0x00cb}}},
    {"chat rooms",
     {{0x00d6, 0x00d8}, {0x00da, 0x00dd}, {0x00df, 0x00df}, {0x00e1, 0x00e1}}},
    {"trade between characters",
     {{0x00e5, 0x00e5}, {0x00e7, 0x00e7}, {0x00ea, 0x00ea}, {0x00ec, 0x00ec}, {0x00ee, 0x00ee}, {0x00f0, 0x00f0},
      {0x00f1, 0x00f1}, {0x01f4, 0x01f4}, {0x01f5, 0x01f5}, {0x080f, 0x080f}}},
    {"storage",
     {{0x00a5, 0x00a5}, {0x00a6, 0x00a6}, {0x00f2, 0x00f2}, {0x00f6, 0x00f6}, {0x00f8, 0x00f8}, {0x01f0, 0x01f0},
      {0x02ea, 0x02ea}}},
    {"party membership and member positions",
     {{0x00fa, 0x00fa}, {0x00fb, 0x00fb}, {0x00fd, 0x00fd}, {0x00fe, 0x00fe}, {0x0104, 0x0107}, {0x01e9, 0x01e9},
      {0x01eb, 0x01eb}, {0x01ec, 0x01ec}, {0x02c5, 0x02c5}, {0x02c6, 0x02c6}, {0x080e, 0x080e}}},
    {"skill lists of the user, the homunculus and the mercenary",
     {{0x010e, 0x010e}, {0x010f, 0x010f}, {0x0235, 0x0235}, {0x0239, 0x0239}, {0x029d, 0x029d}, {0x029e, 0x029e},
      {0x07e1, 0x07e1}}},
    {"quest list",
     {{0x02b1, 0x02b3}, {0x02b5, 0x02b5}, {0x02b7, 0x02b7}}},
    {"rankings, mvp notices and the user count",
     {{0x00c2, 0x00c2}, {0x010a, 0x010d}, {0x0219, 0x021c}, {0x0224, 0x0224}, {0x0226, 0x0226}, {0x0280, 0x0280},
      {0x0282, 0x0282}}},
    {"battlefield notices, sign styles, progress bar and skill cooldowns",
     {{0x02d3, 0x02d3}, {0x02dd, 0x02e0}, {0x02ef, 0x02ef}, {0x02f0, 0x02f0}, {0x02f2, 0x02f2}, {0x043d, 0x043d},
      {0x043e, 0x043e}}},
    {"personal requests, announcement balloons and target stats",
     {{0x01e2, 0x01e2}, {0x01f6, 0x01f6}, {0x020e, 0x020e}, {0x0214, 0x0214}, {0x0253, 0x0253}, {0x0285, 0x0285}}},
    {"name replies",
     {{0x0095, 0x0095}, {0x00cd, 0x00cd}, {0x0194, 0x0194}, {0x0195, 0x0195}}},
    {"named actor entries with an object type",
     {{0x07f8, 0x07f8}, {0x07f9, 0x07f9}}},
    {"action failures, skill-use texts and resurrection",
     {{0x0110, 0x0110}, {0x011e, 0x011e}, {0x0139, 0x013c}, {0x0148, 0x0148}, {0x0189, 0x0189}, {0x018b, 0x018b},
      {0x0215, 0x0215}, {0x0216, 0x0216}, {0x07e6, 0x07e6}}},
    {"actor status, skill units and map rules",
     {{0x0119, 0x0119}, {0x011f, 0x011f}, {0x0120, 0x0120}, {0x0191, 0x0191}, {0x0192, 0x0192}, {0x0199, 0x0199},
      {0x019a, 0x019a}, {0x01ab, 0x01ab}, {0x01ac, 0x01ac}, {0x01b0, 0x01b0}, {0x01b1, 0x01b1}, {0x01b4, 0x01b4},
      {0x01b9, 0x01b9}, {0x01d6, 0x01d6}, {0x0229, 0x0229}, {0x02e7, 0x02e7}, {0x081d, 0x081d}, {0x081e, 0x081e}}},
    {"party settings, member notices and party booking",
     {{0x0101, 0x0101}, {0x02b8, 0x02b8}, {0x02bb, 0x02bb}, {0x07d8, 0x07d8}, {0x07fc, 0x07fc}, {0x0803, 0x0803},
      {0x0805, 0x0805}, {0x0807, 0x0807}, {0x0809, 0x080b}}},
    {"cart and vending shops",
     {{0x0121, 0x0125}, {0x012b, 0x012d}, {0x0131, 0x0133}, {0x0135, 0x0137}, {0x01ef, 0x01ef}, {0x0297, 0x0297},
      {0x02d2, 0x02d2}, {0x02e9, 0x02e9}, {0x0800, 0x0800}}},
    {"buying stores",
     {{0x0810, 0x0810}, {0x0812, 0x0814}, {0x0816, 0x0816}, {0x0818, 0x0818}, {0x081a, 0x081c}, {0x0824, 0x0824}}},
    {"guild information, members, positions and expulsions",
     {{0x014c, 0x014c}, {0x014e, 0x014e}, {0x0150, 0x0150}, {0x0152, 0x0152}, {0x0154, 0x0154}, {0x0156, 0x0156},
      {0x0158, 0x0158}, {0x015a, 0x015a}, {0x015c, 0x015c}, {0x015e, 0x0160}, {0x0162, 0x0164}, {0x0166, 0x0166},
      {0x016c, 0x016c}, {0x016d, 0x016d}, {0x0174, 0x0174}, {0x0182, 0x0182}, {0x0184, 0x0184}, {0x0185, 0x0185},
      {0x01b6, 0x01b6}, {0x01f2, 0x01f2}}},
    {"guild requests, alliances, notices, chat and zell",
     {{0x0167, 0x0167}, {0x0169, 0x0169}, {0x016a, 0x016a}, {0x016f, 0x016f}, {0x0171, 0x0171}, {0x0173, 0x0173},
      {0x017f, 0x017f}, {0x0181, 0x0181}, {0x01b8, 0x01b8}}},
    {"npc dialog extras, compass marks and coloured talk",
     {{0x011c, 0x011c}, {0x0142, 0x0142}, {0x0144, 0x0144}, {0x0145, 0x0145}, {0x018c, 0x018c}, {0x01b3, 0x01b3},
      {0x02c1, 0x02c1}}},
    {"item identification, composition, refining, making and repair",
     {{0x0177, 0x0177}, {0x0179, 0x0179}, {0x017b, 0x017b}, {0x017d, 0x017d}, {0x0188, 0x0188}, {0x018d, 0x018d},
      {0x018f, 0x018f}, {0x01ad, 0x01ad}, {0x01fc, 0x01fc}, {0x01fe, 0x01fe}, {0x0221, 0x0221}, {0x0223, 0x0223},
      {0x025a, 0x025a}, {0x07e3, 0x07e3}}},
    {"pet information, feeding, states and talk",
     {{0x01a2, 0x01a4}, {0x01a6, 0x01a6}, {0x01aa, 0x01aa}, {0x022f, 0x022f}}},
    {"homunculus and mercenary status",
     {{0x022e, 0x022e}, {0x0230, 0x0230}, {0x029b, 0x029b}, {0x02a2, 0x02a2}, {0x07db, 0x07db}}},
    {"friends, manner points, player-kill records and rankings",
     {{0x014a, 0x014a}, {0x014b, 0x014b}, {0x0205, 0x0207}, {0x0209, 0x0209}, {0x020a, 0x020a}, {0x0210, 0x0210},
      {0x021f, 0x021f}, {0x0220, 0x0220}, {0x0227, 0x0227}, {0x0236, 0x0236}, {0x0238, 0x0238}, {0x027a, 0x027a},
      {0x0283, 0x0283}}},
    {"mail and auction",
     {{0x0240, 0x0240}, {0x0242, 0x0242}, {0x0245, 0x0245}, {0x0249, 0x0249}, {0x024a, 0x024a}, {0x0250, 0x0250},
      {0x0252, 0x0252}, {0x0255, 0x0257}, {0x025d, 0x025d}, {0x025f, 0x025f}, {0x0260, 0x0260}, {0x0274, 0x0274}}},
    {"server notices, message texts and announcements",
     {{0x01c3, 0x01c3}, {0x027b, 0x027b}, {0x0291, 0x0291}, {0x0293, 0x0293}, {0x02c2, 0x02c2}, {0x02c9, 0x02c9},
      {0x040c, 0x0435}, {0x07e2, 0x07e2}, {0x07f6, 0x07f6}, {0x07fd, 0x07fd}, {0x081f, 0x081f}}},
    {"item lists with time limits, item gains and equipment views",
     {{0x0295, 0x0295}, {0x0296, 0x0296}, {0x0298, 0x029a}, {0x02d0, 0x02d0}, {0x02d1, 0x02d1}, {0x02d4, 0x02d4},
      {0x02d7, 0x02d7}, {0x07fa, 0x07fa}}},
    {"billing notices, cash shop and book reader",
     {{0x01c1, 0x01c1}, {0x01c2, 0x01c2}, {0x0287, 0x0287}, {0x0289, 0x0289}, {0x0294, 0x0294}}},
    {"instance dungeon status and equipment-window publicity",
     {{0x02cb, 0x02ce}, {0x02d5, 0x02d5}, {0x02d9, 0x02d9}, {0x02da, 0x02da}}},
    {"skill grants, stat bonuses and shortcut lists",
     {{0x0111, 0x0111}, {0x0141, 0x0141}, {0x0147, 0x0147}, {0x02b9, 0x02b9}, {0x0441, 0x0441}, {0x07d9, 0x07d9}}},
    {"quest removal, npc quest marks, event music and define check",
     {{0x02b4, 0x02b4}, {0x0446, 0x0446}, {0x07fe, 0x07fe}, {0x07ff, 0x07ff}}},
    {"skill used on a target",
     {{0x011a, 0x011a}}},
    {"skill damage and ground-skill casts",
     {{0x0114, 0x0114}, {0x0115, 0x0115}, {0x0117, 0x0117}, {0x01de, 0x01de}}},
    {"recovery numbers and skill casting",
     {{0x013d, 0x013d}, {0x013e, 0x013e}, {0x0284, 0x0284}, {0x07fb, 0x07fb}}},
    {"effect states and small actor-effect packets",
     {{0x019b, 0x019b}, {0x019e, 0x019e}, {0x01a0, 0x01a0}, {0x01d0, 0x01d0}, {0x01d1, 0x01d1}, {0x01e1, 0x01e1},
      {0x01e4, 0x01e4}, {0x01e6, 0x01e6}, {0x01ea, 0x01ea}, {0x01f3, 0x01f3}, {0x01f8, 0x01f8}, {0x028a, 0x028a},
      {0x0440, 0x0440}}},
    {"state icons and state notices",
     {{0x0196, 0x0196}, {0x043f, 0x043f}}},
};
// clang-format on

std::set<int> IndexIds() {
    // Expands the ranges into one set. An id listed in two groups, or twice in one, fails the
    // running test at its second insertion, but the set is still returned so that the other checks
    // can go on.
    std::set<int> ids;
    for (const IndexGroup& g : kPacketIndex)
        for (const auto& r : g.ranges)
            for (int id = r.first; id <= r.second; ++id) EXPECT_TRUE(ids.insert(id).second) << std::hex << id;
    return ids;
}

// The ids the server may send for one packet: they must behave alike.
const std::pair<int, int> kFamilies[] = {
    {0x0301, 0x0307}, {0x0389, 0x03b2}, {0x035f, 0x0388}, {0x02fa, 0x0300},
    {0x02f3, 0x02f9}, {0x03b3, 0x03dc}, {0x03e2, 0x040b}, {0x040c, 0x0435},
};

// Walks the whole id range of the table and holds it against the index in both directions: an
// indexed id must be handled, and a handled id must be indexed.
TEST(ZoneDispatchTable, EveryIndexedIdHasOneEntryAndNoOtherIdIsHandled) {
    const std::set<int> index = IndexIds();
    // Set sizes ignore duplicates, so this counts distinct ids. An id added to the index or taken
    // from it needs this number and the count at the end of the test changed together.
    EXPECT_EQ(index.size(), 640u);
    const CPacketLengthTable& lengths = CPacketLengthTable::Instance();
    int handled = 0;
    for (int id = kZoneFirstId; id <= kZoneLastId; ++id) {
        SCOPED_TRACE(testing::Message() << std::hex << "id 0x" << id);
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        // Inside the range even an unhandled id has an entry, marked by its kind; a null result is
        // kept for ids outside the range. The assertion stops the test before the entry is read.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind != ZoneEntryKind::Unhandled, index.count(id) == 1);
        // The remaining checks concern entries that take a packet, and an unhandled id may well be
        // unknown to the framing.
        if (e->kind == ZoneEntryKind::Unhandled) continue;
        ++handled;
        // One row at most names an id: two handler sources never claim the same packet.
        EXPECT_LE(e->rowCount, 1);
        // These three lines tie the kind to the contents both ways: an ignored entry has no row, a
        // handler entry is the only kind with a handler, and a reader entry the only kind with a
        // reader. A row whose kind and pointer disagree fails here.
        EXPECT_EQ(e->kind == ZoneEntryKind::Ignored, e->rowCount == 0);
        EXPECT_EQ(e->kind == ZoneEntryKind::Handler, e->handler != nullptr);
        EXPECT_EQ(e->kind == ZoneEntryKind::Reader, e->reader != nullptr);
        // The framing knows every handled id, and a fixed packet holds what its handler reads.
        const int length = lengths.Lookup(id);
        // A length of 0 means that the framing does not know the id, a positive one is fixed and a
        // negative one marks a variable packet. Only a fixed length can be compared with what the
        // handler reads.
        EXPECT_NE(length, 0);
        if (length > 0) {
            EXPECT_LE(e->fixedSize, length);
        }
    }
    EXPECT_EQ(handled, 640);
    // 0x0072 and 0x0825 lie directly outside the two ends of the range. The negative values are
    // what a 16-bit id with its top bit set becomes when read as signed, as 0x8000 turns into
    // -0x8000; the lookup must refuse them and not index with them.
    for (int id : {0x0000, 0x0072, 0x0825, 0x7fff, -1, -0x8000}) EXPECT_EQ(FindZoneDispatchEntry(id), nullptr) << id;
}

// Compares each member with the first id of its family, so a family extended in only some places
// of the table is caught at the id that differs.
TEST(ZoneDispatchTable, EveryFamilyMemberHasTheSameEntry) {
    for (const auto& family : kFamilies) {
        const ZoneDispatchEntry* first = FindZoneDispatchEntry(family.first);
        ASSERT_NE(first, nullptr);
        for (int id = family.first; id <= family.second; ++id) {
            const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
            EXPECT_EQ(e->kind, first->kind) << std::hex << id;
            EXPECT_TRUE(e->handler == first->handler) << std::hex << id;
            EXPECT_EQ(e->reader, first->reader) << std::hex << id;
            EXPECT_EQ(e->fixedSize, first->fixedSize) << std::hex << id;
            // The length table is separate from the dispatch table and has to agree for each
            // member. An id with a fixed length there would be cut from the stream at the wrong
            // place, although its handler is the right one.
            EXPECT_EQ(CPacketLengthTable::Instance().Lookup(id), CPacketLengthTable::kVariable) << std::hex << id;
        }
    }
}

// The only ids the protocol leaves without a handler: the dispatcher takes
// them from the queue and drops them (0x0075, whose length it states, 0x0076,
// 0x0077, 0x007a, the two 2-byte notices 0x0083 and 0x0084, and 0x0187).
const std::set<int> kReadAndIgnored = {0x0075, 0x0076, 0x0077, 0x007a, 0x0083, 0x0084, 0x0187};

// Two characters of prefix, four digits and the closing zero need 7 of the 8 bytes, which suits
// the ids of the index. snprintf would cut a longer number short and not write past the end.
std::string ToHex(int id) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", id);
    return text;
}

// Checks both sides of kReadAndIgnored: its members must have no handler, and each other indexed
// id must have one. Giving a handler to one of the seven therefore means taking it out of that set
// as well.
TEST(ZoneDispatchTable, NoIndexedIdIsOnlyReadAndIgnoredButTheUnhandledOnes) {
    std::string left;
    for (int id : IndexIds()) {
        const ZoneDispatchEntry* e = FindZoneDispatchEntry(id);
        ASSERT_NE(e, nullptr);
        const bool ignored = e->kind == ZoneEntryKind::Ignored;
        // Collected whatever the outcome, so the printed list also names an id that fails the
        // check below.
        if (ignored) left += (left.empty() ? "" : " ") + ToHex(id);
        if (kReadAndIgnored.count(id)) {
            EXPECT_TRUE(ignored) << ToHex(id) << " has a handler";
        } else {
            EXPECT_FALSE(ignored) << ToHex(id) << " is only read and ignored";
        }
    }
    std::printf("ids without a handler: %s\n", left.c_str());
}

// The same bytes behind every id of an entry family give the same lines, with
// or without spare bytes behind the fixed part.
TEST_F(ZoneEntryTest, EntryFamiliesBehaveAlikeUnderEveryId) {
    // The version selects the layout the packet is built with, and first to last are the ids it is
    // then sent under. The layout stays the same while only the id changes, so a difference in the
    // lines comes from the id.
    const struct {
        int version, first, last;
    } families[] = {{0x0301, 0x0301, 0x0307}, {0x0389, 0x0389, 0x03b2}, {0x035f, 0x035f, 0x0388},
                    {0x02fa, 0x02fa, 0x0300}};
    for (const auto& f : families) {
        // One reference serves both tails. It is taken from the first id without spare bytes, and
        // the runs with ten spare bytes must match it too.
        std::vector<std::string> reference;
        for (const std::string tail : {"", "0123456789"}) {
            for (int id = f.first; id <= f.last; ++id) {
                // Each packet names actor 7, so an actor left from the previous id would already
                // be known and the packet would no longer be a first sighting.
                World().ClearObjects();
                RecorderLines().clear();
                Dispatch(BuildEntry(f.version, id, {{"id", 7}, {"job", 1002}, {"level", 5}, {"accessory3", 3}},
                                    WireCells{4, 5, 6, 7, 8, 9, 10, 3, 4}, tail, true));
                RecordActors();
                if (reference.empty()) reference = RecorderLines();
                EXPECT_EQ(RecorderLines(), reference) << std::hex << id << " tail " << tail.size();
            }
        }
        // Without a lower bound the test would pass if no id produced a line at all, since empty
        // lists are equal.
        EXPECT_GE(reference.size(), 3u);
    }
}

// Builds a 19-byte drop whose length is stated in byte 2, with the object id in bytes 4 to 7 and
// the item id in 8 and 9, low byte first. For 0x02f3, 900 and 512 the packet starts f3 02 13 00 84
// 03 00 00 00 02. The other bytes are fixed, so equal arguments give equal packets.
std::vector<std::uint8_t> Drop(int id, std::uint32_t objectId, int itemId) {
    std::vector<std::uint8_t> p(19, 0);
    p[0] = static_cast<std::uint8_t>(id), p[1] = static_cast<std::uint8_t>(id >> 8), p[2] = 19;
    std::memcpy(&p[4], &objectId, 4);
    p[8] = static_cast<std::uint8_t>(itemId), p[9] = static_cast<std::uint8_t>(itemId >> 8);
    p[10] = 1, p[11] = 20, p[13] = 30, p[15] = 4, p[16] = 12, p[17] = 2;
    return p;
}

TEST_F(ZoneEntryTest, DroppedItemFamiliesMakeTheSameGroundItemUnderEveryId) {
    for (const auto& family : {std::make_pair(0x02f3, 0x02f9), std::make_pair(0x03b3, 0x03dc)}) {
        for (int id = family.first; id <= family.second; ++id) {
            // The same object id is used for each packet id. Without the clearing, the next drop
            // would count as a repeat, and the checks would pass on the item made by the id before
            // it.
            World().ClearObjects();
            Dispatch(Drop(id, 900, 512));
            Dispatch(Drop(id, 900, 512));  // the same object again: no second item
            // An assertion, because the next line reads the front of the list.
            ASSERT_EQ(World().m_groundItems.size(), 1u) << std::hex << id;
            EXPECT_EQ(World().m_groundItems.front()->m_objectId, 900) << std::hex << id;
            // The item is also in the general object list, and the repeated packet must not add a
            // second one there either.
            EXPECT_EQ(World().m_objects.size(), 1u) << std::hex << id;
        }
    }
}

// Sends a move for a known actor, one for an unknown actor and one for the user, then compares the
// complete record. The exact list of two lines also proves that the unknown actor's packet moved
// nobody.
TEST_F(ZoneEntryTest, MovePacketsWalkTheActorOrTheUser) {
    AddKnown(7, 1002);
    // The user is put into the world by hand, as the player and as an object but not as an actor.
    // That is why the actor count at the end is 1 and not 2.
    auto* user = new RecordingActor<CUserPlayer>("user");
    user->m_id = 1;
    World().m_player = user;
    World().m_objects.push_back(user);
    // Actor 7 is named in bytes 2 to 5, the packed cells start at byte 6 and the start tick at
    // byte 12. The tick bytes 0x10 and 0x27 make 0x2710, the 10000 expected in the recorded line.
    std::vector<std::uint8_t> actorMove = {0x86, 0x00, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x10, 0x27, 0, 0};
    WireCells cells;
    cells.srcX = 10, cells.srcY = 11, cells.dstX = 12, cells.dstY = 13, cells.subX = 8, cells.subY = 8;
    PackMove(&actorMove[6], cells);
    Dispatch(actorMove);
    std::vector<std::uint8_t> unseen = actorMove;
    unseen[2] = 99;
    unseen[12] = 0x20;  // a later tick, for an actor not in sight: the clock only
    Dispatch(unseen);
    // The user's own move names no actor, so the tick moves up to byte 2: 0x30 and 0x75 make
    // 0x7530, or 30000. The cells start at byte 6 here too.
    std::vector<std::uint8_t> ownMove = {0x87, 0x00, 0x30, 0x75, 0, 0, 0, 0, 0, 0, 0, 0};
    cells.subX = 0, cells.subY = 0;
    PackMove(&ownMove[6], cells);
    Dispatch(ownMove);
    EXPECT_EQ(RecorderLines(), std::vector<std::string>({
                                   "npc#7 AM_MOVE start 10000 from 10,11 sub 8,8 to 12,13",
                                   "user#1 AM_MOVE start 30000 from 10,11 sub 0,0 to 12,13",
                               }));
    // A move for an actor not in sight must not create one.
    EXPECT_EQ(World().m_actors.size(), 1u);
}

TEST_F(ZoneEntryTest, IgnoredIdsAreConsumedAndUnhandledOnesRefused) {
    // The first seven ids are those of kReadAndIgnored. The last three do have handlers, and a
    // packet of zeros must be accepted by them as well without leaving a line.
    for (int id : {0x0075, 0x0076, 0x0077, 0x007a, 0x0083, 0x0084, 0x0187, 0x008a, 0x040c, 0x013e}) {
        const int length = CPacketLengthTable::Instance().Lookup(id);
        // Fixed packets get the size the table names; variable ones get 40 bytes and state that
        // size themselves in byte 2.
        std::vector<std::uint8_t> p(static_cast<std::size_t>(length > 0 ? length : 40), 0);
        p[0] = static_cast<std::uint8_t>(id), p[1] = static_cast<std::uint8_t>(id >> 8);
        if (length < 0) p[2] = static_cast<std::uint8_t>(p.size());
        EXPECT_TRUE(m_mode.DispatchZonePacket(reinterpret_cast<const char*>(p.data()), static_cast<int>(p.size())))
            << std::hex << id;
    }
    EXPECT_TRUE(RecorderLines().empty());
    // Three of these lie outside the table and 0x0085 lies inside it without a handler. 0x8079
    // must not be mistaken for 0x0079, nor 0xffff be used as an index. The two bytes of the id are
    // all that is passed, so the refusal has to rest on the id alone.
    for (int id : {0x0000, 0x0072, 0x0825, 0x0085, 0x8079, 0xffff}) {
        const std::uint8_t p[2] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
        EXPECT_FALSE(m_mode.DispatchZonePacket(reinterpret_cast<const char*>(p), 2)) << std::hex << id;
    }
}

// Every handled id of the entry family fed its packet cut at each byte, and
// variable packets whose stated length is not what arrived: nothing happens
// until the fixed part is whole, and the whole packet still works.
TEST_F(ZoneEntryTest, TruncatedAndLyingEntryPacketsChangeNothing) {
    // For each wire version there are three stages: the packet cut at each length, then for
    // variable ones a stated length that does not fit, and at last the packet whole.
    for (const WireVersion& v : kWireVersions) {
        const bool variable = CPacketLengthTable::Instance().Lookup(v.id) == CPacketLengthTable::kVariable;
        const auto packet = BuildEntry(v.id, v.id, {{"id", 7}, {"job", 5}}, {}, "", variable);
        RecorderLines().clear();
        for (std::size_t n = 0; n < packet.size(); ++n) {
            std::vector<std::uint8_t> cut(packet.begin(), packet.begin() + static_cast<long>(n));
            // The stated length is made to match the cut. Otherwise a variable packet would be
            // turned away for the mismatch, and the check that the fixed part is complete would go
            // untested. Below four bytes there is no whole length field to adjust.
            if (variable && n >= 4) cut[2] = static_cast<std::uint8_t>(n);
            // The return value is left alone on purpose of the check that follows: what counts is
            // that no actor was created or changed. The first round passes a length of 0.
            m_mode.DispatchZonePacket(reinterpret_cast<const char*>(cut.data()), static_cast<int>(n));
        }
        EXPECT_TRUE(RecorderLines().empty()) << std::hex << v.id;
        if (variable) {
            // 0 and 3 are less than the id and length fields take up, 4 leaves nothing behind
            // them, and the last two claim more than has arrived, one of them by a single byte.
            for (std::uint16_t stated : {0, 3, 4, 0xFFFF, static_cast<int>(packet.size()) + 1}) {
                std::vector<std::uint8_t> lying = packet;
                lying[2] = static_cast<std::uint8_t>(stated), lying[3] = static_cast<std::uint8_t>(stated >> 8);
                m_mode.DispatchZonePacket(reinterpret_cast<const char*>(lying.data()), static_cast<int>(lying.size()));
            }
            EXPECT_TRUE(RecorderLines().empty()) << std::hex << v.id;
        }
        // The whole packet has to work after all the broken ones. This shows that the silence
        // before came from the cuts and not from a packet that does nothing anyway.
        Dispatch(packet);
        EXPECT_FALSE(RecorderLines().empty()) << std::hex << v.id;
        World().ClearObjects();
    }
}

// ---- the packet loop over a real connection

class ZoneLoop : public ZoneEntryTest {
protected:
    // Sockets are started once for the whole suite and not for each test.
    static void SetUpTestSuite() { ASSERT_TRUE(InitWinsock()); }
    static void TearDownTestSuite() { ExitWinsock(); }
    // The client closes first: the peer's script ends by waiting for that.
    void TearDown() override {
        CConnection::GetInstance()->Disconnect();
        // The connection is a single shared instance, so bytes still queued here would be read by
        // the next test as the start of its own stream.
        CConnection::GetInstance()->ResetQueues();
        m_peer.reset();
        ZoneEntryTest::TearDown();
    }
    // Closes the client side before the old peer is replaced, as TearDown does. A test can
    // therefore call this several times, once for each stream it wants to send.
    ScriptedPeer& NewPeer() {
        CConnection::GetInstance()->Disconnect();
        m_peer = std::make_unique<ScriptedPeer>("zone", 65536);
        return *m_peer;
    }
    std::unique_ptr<ScriptedPeer> m_peer;
    // Connects and polls (without dispatching) until n bytes are queued.
    // Only a hang runs into the guard; no verdict rests on how soon bytes come.
    bool ConnectAndReceive(ScriptedPeer& peer, int n) {
        CConnection* c = CConnection::GetInstance();
        if (!c->Connect(peer.Address())) return false;
        // The unsigned difference stays right when the tick count wraps around. A refused
        // connection and a minute without enough bytes both return false, which the callers assert
        // on.
        const DWORD start = GetTickCount();
        while (c->RecvQueued() < n) {
            if (GetTickCount() - start > 60000) return false;
            c->Poll();
            Sleep(1);
        }
        return true;
    }
};

// A small variable entry packet that adds one actor with the given id, so the loop tests can tell
// by the actors which packets were handled.
PeerBytes Stand6(std::uint32_t id) { return BuildEntry(0x0389, 0x0389, {{"id", id}, {"job", 1002}}, {}, "", true); }

TEST_F(ZoneLoop, EveryWholePacketInOneCallAndAPartStaysQueued) {
    ScriptedPeer& peer = NewPeer();
    PeerBytes stream;
    for (std::uint32_t id : {1, 2, 3}) {
        const PeerBytes p = Stand6(id);
        stream.insert(stream.end(), p.begin(), p.end());
    }
    const PeerBytes fourth = Stand6(4);
    // Twenty bytes hold the id and the length of the fourth packet but not all of it, so the
    // framing knows how much is still to come and has to wait.
    stream.insert(stream.end(), fourth.begin(), fourth.begin() + 20);
    peer.Run(PeerScript().Accept().Send(stream).WaitForClose());
    ASSERT_TRUE(ConnectAndReceive(peer, static_cast<int>(stream.size())));
    // A single call must take all three whole packets. The 20 bytes left in the queue show that
    // the part was neither handled nor dropped.
    m_mode.DispatchZonePackets();
    EXPECT_EQ(World().m_actors.size(), 3u);
    EXPECT_EQ(CConnection::GetInstance()->RecvQueued(), 20);
}

TEST_F(ZoneLoop, AnUnhandledIdDropsWhatArrivedAndTheUnsentRequests) {
    ScriptedPeer& peer = NewPeer();
    const PeerBytes first = Stand6(1), second = Stand6(2);
    PeerBytes stream(first);
    stream.insert(stream.end(), {0x72, 0x00});  // below the table
    stream.insert(stream.end(), second.begin(), second.end());
    peer.Run(PeerScript().Accept().Send(stream).WaitForClose());
    ASSERT_TRUE(ConnectAndReceive(peer, static_cast<int>(stream.size())));
    CConnection* c = CConnection::GetInstance();
    // With hold on, the request stays in the hold queue and is not sent, so the test can see
    // whether the broken stream clears it as well.
    c->SetHold(true);
    const std::uint8_t request[2] = {0x89, 0x00};
    c->Send(2, request);
    ASSERT_EQ(c->HoldQueued(), 2);
    m_mode.DispatchZonePackets();
    // The entry ahead of the bad id is handled; the one behind it is lost although it is well
    // formed, because all received bytes are thrown away and not just the two of the bad id.
    ASSERT_EQ(World().m_actors.size(), 1u);
    EXPECT_EQ(World().m_actors.front()->m_id, 1u);
    EXPECT_EQ(c->RecvQueued(), 0);
    EXPECT_EQ(c->HoldQueued(), 0);
    EXPECT_EQ(c->SendQueued(), 0);
}

TEST_F(ZoneLoop, AStatedLengthNoPacketCanHaveDropsTheReceivedBytes) {
    // 2 and 3 are smaller than the four bytes of id and length. 20481 and 65535 must be refused as
    // too long: waiting for that many bytes would leave the queue standing still.
    for (std::uint16_t stated : {2, 3, 20481, 65535}) {
        ScriptedPeer& peer = NewPeer();
        PeerBytes stream = Stand6(1);
        stream.insert(stream.end(), {0x89, 0x03, static_cast<std::uint8_t>(stated), static_cast<std::uint8_t>(stated >> 8)});
        const PeerBytes after = Stand6(2);
        stream.insert(stream.end(), after.begin(), after.end());
        peer.Run(PeerScript().Accept().Send(stream).WaitForClose());
        ASSERT_TRUE(ConnectAndReceive(peer, static_cast<int>(stream.size())));
        m_mode.DispatchZonePackets();
        EXPECT_EQ(World().m_actors.size(), 1u) << stated;
        EXPECT_EQ(CConnection::GetInstance()->RecvQueued(), 0) << stated;
        // Each round sends actor 1 again, and one left over would make the count right even if the
        // next round handled nothing.
        World().ClearObjects();
    }
}

// The account id comes as four raw bytes with no packet id or length in front, so only the
// g_expectAccountId flag tells the loop to take them that way.
TEST_F(ZoneLoop, TheRawAccountIdWaitsForAllFourBytes) {
    ScriptedPeer& peer = NewPeer();
    const PeerBytes entry = Stand6(1);
    PeerBytes rest = {0x04};
    rest.insert(rest.end(), entry.begin(), entry.end());
    // The peer sends three of the four bytes and then waits for Go(), so the split falls at the
    // same place in each run and does not depend on timing.
    peer.Run(PeerScript().Accept().SendRaw({0x01, 0x02, 0x03}).WaitForGo().Send(rest).WaitForClose());
    g_expectAccountId = 1;
    ASSERT_TRUE(ConnectAndReceive(peer, 3));
    m_mode.DispatchZonePackets();
    // With three bytes queued the call must take none of them and leave the flag set, or the
    // fourth byte would later be read as the start of a packet.
    EXPECT_EQ(g_expectAccountId, 1);
    EXPECT_EQ(CConnection::GetInstance()->RecvQueued(), 3);
    peer.Go();
    const DWORD start = GetTickCount();
    // Waits for the three bytes already queued plus the rest. If the minute runs out, the loop
    // just ends and the checks below fail.
    while (CConnection::GetInstance()->RecvQueued() < 3 + static_cast<int>(rest.size()) &&
           GetTickCount() - start < 60000) {
        CConnection::GetInstance()->Poll();
        Sleep(1);
    }
    // This call takes the four raw bytes and clears the flag, then stops; the entry packet is
    // handled by the call after it.
    m_mode.DispatchZonePackets();
    EXPECT_EQ(g_expectAccountId, 0);
    EXPECT_TRUE(World().m_actors.empty()) << "packets behind the id wait for the next call";
    m_mode.DispatchZonePackets();
    EXPECT_EQ(World().m_actors.size(), 1u);
}

// ---- the play-time notices

class PlayTime : public ::testing::Test {
protected:
    // The service type and the last announced hour are globals. An hour left at 1 would keep the
    // next Korean test from seeing its first notice.
    void TearDown() override {
        g_serviceType = kServiceKorea;
        g_lastNoticedPlayHour = 0;
    }
    // The balloon's lines joined.
    std::string Text() const {
        std::string text;
        if (m_mode.m_broadcastBalloon)
            for (const std::string& line : m_mode.m_broadcastBalloon->m_lines) text += line;
        return text;
    }
    // Declared before the mode, so the fake time is in place when the mode is built and is still
    // there when it is destroyed.
    FakeClock m_clock{1000};
    CGameMode m_mode;
};

constexpr std::uint32_t kHour = 3600000;

// The hours are counted from g_loginTime, so with a login at 1000 the first notice is due at
// 3601000 and not a millisecond earlier. The notices come out of DispatchZonePackets itself; no
// packet is needed.
TEST_F(PlayTime, KoreaAnnouncesEachNewWholeHourOnce) {
    g_serviceType = kServiceKorea;
    g_loginTime = 1000;
    m_clock.Set(1000 + kHour - 1);
    m_mode.DispatchZonePackets();
    EXPECT_EQ(m_mode.m_broadcastBalloon, nullptr);
    m_clock.Set(1000 + kHour);
    m_mode.DispatchZonePackets();
    ASSERT_NE(m_mode.m_broadcastBalloon, nullptr);
    // The space belongs to the comparison: it keeps a text starting with 10 or 12 from passing as
    // hour 1.
    EXPECT_EQ(Text().substr(0, 2), "1 ");
    EXPECT_EQ(m_mode.m_broadcastTime, 1000 + kHour);
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_textColor, 0x62B0FFu);
    EXPECT_EQ(m_mode.m_broadcastBalloon->m_y, 51);
    const std::string shortText = Text();
    m_clock.Advance(60000);
    m_mode.DispatchZonePackets();
    EXPECT_EQ(m_mode.m_broadcastTime, 1000 + kHour) << "not rebuilt within the hour";
    // Jumps from the first hour to the third. The notice names the hour reached, and the second is
    // not made up for.
    m_clock.Set(1000 + 3 * kHour);
    m_mode.DispatchZonePackets();
    EXPECT_EQ(Text().substr(0, 2), "3 ");
    EXPECT_GT(Text().size(), shortText.size()) << "the rest advice";

    // Logged in again: the hours count from the new login, but the hour last announced is not repeated.
    g_loginTime = 1000 + 3 * kHour;
    // One hour after the new login the count is back at 1, while the hour last announced is 3. The
    // two differ, so the short text appears again.
    m_clock.Set(g_loginTime + kHour);
    m_mode.DispatchZonePackets();
    EXPECT_EQ(Text(), shortText);
    g_loginTime = 1000 + 4 * kHour;
    m_clock.Set(g_loginTime + kHour);
    // The login moves on by an hour and the clock with it, which gives hour 1 a second time in a
    // row. It equals the hour last announced, so the balloon keeps its earlier time.
    const std::uint32_t shown = m_mode.m_broadcastTime;
    m_mode.DispatchZonePackets();
    EXPECT_EQ(m_mode.m_broadcastTime, shown);
}

// Unlike the Korean notice, this one is shown again on a later call within the same hour: both
// 10800000 and 10800005 count as shown. The hour memory takes no part and must still be 0 at the
// end.
TEST_F(PlayTime, VietnamRefillsAtThreeAndFiveHoursOnly) {
    g_serviceType = kServiceVietnam;
    g_loginTime = 0;
    const struct {
        std::uint32_t at;
        bool shown;
    } cases[] = {{2 * kHour, false}, {3 * kHour, true}, {3 * kHour + 5, true}, {4 * kHour, false}, {5 * kHour, true}};
    for (const auto& c : cases) {
        // Set to 0, which is none of the times in the table, so a match with the current time can
        // only come from the call below.
        m_mode.m_broadcastTime = 0;
        m_clock.Set(c.at);
        m_mode.DispatchZonePackets();
        EXPECT_EQ(m_mode.m_broadcastTime == c.at, c.shown) << c.at;
    }
    EXPECT_EQ(g_lastNoticedPlayHour, 0u);
}

// Three hours is a time at which both Korea and Vietnam show a notice, so a missing balloon here
// is due to the service and not to the hour.
TEST_F(PlayTime, OtherServicesShowNone) {
    g_loginTime = 0;
    for (int service : {kServiceAmerica, kServiceJapan, kServiceThai, kServiceUae}) {
        g_serviceType = service;
        m_clock.Set(3 * kHour);
        m_mode.DispatchZonePackets();
        EXPECT_EQ(m_mode.m_broadcastBalloon, nullptr) << service;
    }
}

}  // namespace
