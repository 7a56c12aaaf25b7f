// The packet-length table: its size and make-up, spot values, and the
// lengths senders take from it.
#include "net/PacketLengthTable.h"

#include "net/PacketIds.h"
#include <gtest/gtest.h>

namespace {

// The scan rebuilds the table's totals from Lookup alone, so Count is checked against a figure the
// table did not supply. The totals tie together: 442 variable and 626 fixed ids make 1068.
TEST(PacketLengthTable, HoldsExactlyTheListedIds) {
    const CPacketLengthTable& table = CPacketLengthTable::Instance();
    // The start values mean nothing seen yet: 1 << 30 lies above the lengths expected here, so the
    // first fixed id replaces it, and -1 is no id, so the first listed id becomes lowest.
    int count = 0, variable = 0, fixed = 0, largest = 0, smallest = 1 << 30, lowest = -1, highest = -1, largestId = -1;
    for (int id = 0; id <= 0xFFFF; ++id) {
        const int length = table.Lookup(id);
        // Lookup answers 0 for an id that is not listed, so a zero is skipped before it can count
        // as a length.
        if (!length) continue;
        ++count;
        if (lowest < 0) lowest = id;
        highest = id;
        // Variable ids leave the loop here, because their mark is -1 and would otherwise win as
        // the smallest length.
        if (length == CPacketLengthTable::kVariable) {
            ++variable;
            continue;
        }
        // With 0 and the variable mark gone, only real byte lengths may remain; another negative
        // value ends the test at the id printed in hex.
        ASSERT_GT(length, 0) << std::hex << id;
        ++fixed;
        // The strict comparison keeps the lowest id if several share the largest length.
        if (length > largest) largest = length, largestId = id;
        if (length < smallest) smallest = length;
    }
    EXPECT_EQ(count, 1068);
    EXPECT_EQ(table.Count(), 1068);
    EXPECT_EQ(variable, 442);
    EXPECT_EQ(fixed, 626);
    EXPECT_EQ(largest, 284);
    EXPECT_EQ(largestId, 0x0282);
    EXPECT_EQ(smallest, 2);
    EXPECT_EQ(lowest, 0x0064);
    EXPECT_EQ(highest, 0x083E);
    // This is a hole inside the listed range: 0x044B is still listed with length 2, while 0x044C
    // up to 0x07CF must all be absent.
    for (int id = 0x044C; id < 0x07D0; ++id) ASSERT_EQ(table.Lookup(id), 0) << std::hex << id;
}

// Many cases sit at an edge: 0x0187 is listed but 0x0186 is not, and 0x0063 and 0x083F lie one
// step outside the lowest and highest listed ids.
TEST(PacketLengthTable, SpotValues) {
    const struct {
        int id, length;
    } cases[] = {
        {0x0064, 55},  {0x0069, -1},  {0x006F, 2},   {0x008F, 0},   {0x00AD, 0},   {0x0116, 17},
        {0x0187, 6},   {0x0186, 0},   {0x0219, 282}, {0x0282, 284}, {0x02A2, 8},   {0x02A3, 0},
        {0x02B0, 85},  {0x02BF, 0},   {0x02C0, 0},   {0x02C1, -1},  {0x02FF, -1},  {0x035C, 2},
        {0x035D, -1},  {0x03DD, 18},  {0x03DF, 0},   {0x03E2, -1},  {0x0436, 19},  {0x0442, -1},
        {0x0443, 8},   {0x044B, 2},   {0x044C, 0},   {0x07D9, 268}, {0x0814, 86},  {0x0826, 4},
        {0x0827, 0},   {0x0835, -1},  {0x0839, 66},  {0x083E, 26},  {0x083F, 0},   {0x0063, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CPacketLengthTable::Instance().Lookup(c.id), c.length) << std::hex << c.id;
}

// Senders get a usable size where Lookup has none. A variable id such as 0x0069 gives 2, and so do
// unknown and out-of-range ids such as -5 and 0x12345. The exceptions are 0x02BF and 0x02C0, which
// Lookup does not list but which send 12 and 4 bytes.
TEST(PacketLengthTable, SendLengths) {
    const struct {
        int id, size;
    } cases[] = {
        {0x0116, 17}, {0x02BF, 12}, {0x02C0, 4}, {0x0063, 2}, {0x0069, 2},
        {0x0442, 2},  {0x0443, 8},  {0x0282, 284}, {-5, 2},  {0x12345, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(GetPacketSize(c.id), c.size) << std::hex << c.id;
    // The id is stored low byte first: 0x16 | 0x01 << 8 is 0x0116. The trailing 0xFF must have no
    // effect on it.
    const std::uint8_t packet[] = {0x16, 0x01, 0xFF};
    EXPECT_EQ(GetPacketId(packet), 0x0116);
}

// The framing's per-id length: the length field's mark for variable ids, the
// senders' length for every other id, the unknown ones included.
TEST(PacketLengthTable, FrameLengthsAgreeWithLookupAndSendLengths) {
    const CPacketLengthTable& table = CPacketLengthTable::Instance();
    const struct {
        int id, length;
    } cases[] = {
        {0x0069, -1}, {0x0442, -1}, {0x0116, 17}, {0x0443, 8}, {0x0282, 284}, {0x02BF, 12},
        {0x02C0, 4},  {0x0063, 2},  {0x006F, 2},  {0x0066, 3}, {0x0000, 2},   {0xFFFF, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.FrameLength(static_cast<std::uint16_t>(c.id)), c.length) << std::hex << c.id;
    // The sweep covers every 16-bit id, so the three functions cannot drift apart on an id that
    // the short list above leaves out.
    for (int id = 0; id <= 0xFFFF; ++id) {
        // Variable ids need their own branch, since GetPacketSize answers 2 for them where framing
        // must answer -1.
        const int expected = table.Lookup(id) == CPacketLengthTable::kVariable ? -1 : GetPacketSize(id);
        ASSERT_EQ(table.FrameLength(static_cast<std::uint16_t>(id)), expected) << std::hex << id;
    }
}

// Each named id against the length its packet is documented with: a wrong id
// in the header shows as a wrong length.
TEST(PacketLengthTable, NamedIdsHaveTheirPacketsLengths) {
    const struct {
        PacketId id;
        int length;
    } cases[] = {
    {PACKET_CA_LOGIN, 55},
    {PACKET_CA_REPLY_PCROOM_SWITCH, 3},
    {PACKET_CA_REQ_HASH, 2},
    {PACKET_CA_LOGIN_HASH, 47},
    {PACKET_CA_LOGIN_HASH2, 48},
    {PACKET_CA_LOGIN_HASH3, 60},
    {PACKET_CA_LOGIN_ENC, 85},
    {PACKET_AC_ACCEPT_LOGIN, -1},
    {PACKET_AC_REFUSE_LOGIN, 23},
    {PACKET_AC_NOTIFY_BILLING, 18},
    {PACKET_AC_ASK_PCROOM_SWITCH, 2},
    {PACKET_AC_NO_ENCRYPTION, 2},
    {PACKET_AC_ACK_HASH, -1},
    {PACKET_AC_NOTICE_TEXT, -1},
    {PACKET_AC_EVENT_RESULT, 6},
    {PACKET_AC_REFUSE_LOGIN2, 26},
    {PACKET_CH_ENTER, 17},
    {PACKET_CH_SELECT_CHAR, 3},
    {PACKET_CH_MAKE_CHAR, 37},
    {PACKET_CH_DELETE_CHAR, 46},
    {PACKET_CH_DELETE_CHAR2, 56},
    {PACKET_CH_SELECT_INTEGRATION, 46},
    {PACKET_CH_REQ_CHANGE_NAME, 34},
    {PACKET_CH_CONFIRM_CHANGE_NAME, 6},
    {PACKET_HC_ACCEPT_ENTER, -1},
    {PACKET_HC_REFUSE_ENTER, 3},
    {PACKET_HC_ACCEPT_MAKECHAR, 114},
    {PACKET_HC_REFUSE_MAKECHAR, 3},
    {PACKET_HC_ACCEPT_DELETECHAR, 2},
    {PACKET_HC_REFUSE_DELETECHAR, 3},
    {PACKET_HC_NOTIFY_ZONESVR, 28},
    {PACKET_HC_BLOCK_CHARACTER, -1},
    {PACKET_HC_CHARLIST_INTEGRATION, -1},
    {PACKET_HC_ACK_CHANGE_NAME_CHECK, 4},
    {PACKET_HC_ACK_CHANGE_NAME, 4},
    {PACKET_HC_REFUSE_SELECTCHAR, 3},
    {PACKET_HC_CHARLIST, -1},
    {PACKET_CZ_ENTER, 19},
    {PACKET_ZC_ACCEPT_ENTER, 11},
    {PACKET_ZC_REFUSE_ENTER, 3},
    {PACKET_ZC_ACCEPT_ENTER2, 13},
    {PACKET_SC_NOTIFY_BAN, 3},
    {PACKET_PING, 6},
    {PACKET_DEFINE_CHECK, -1},
    };
    // Lookup is used rather than GetPacketSize because it gives 0 for an unlisted id; the send
    // length would give 2 and let a wrong id pass as a two-byte packet.
    for (const auto& c : cases) EXPECT_EQ(CPacketLengthTable::Instance().Lookup(c.id), c.length) << std::hex << c.id;
}

}  // namespace
