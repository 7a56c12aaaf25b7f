// Every single-packet request of the game mode, sent through its message
// handler and compared byte for byte with layouts written out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "game/GameMode.h"
#include "game/GameRequests.h"
#include "session/ModeMsgId.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "tests/support/FakeClock.h"
#include "tests/support/NoBoxes.h"
#include "ui/UIWindowMgr.h"

namespace {

// Drives the game mode's message handler and checks the raw packets that come out of it. A sink
// collects each outgoing packet, and a box maker collects the texts of message boxes, so both
// effects can be read after a call. Expected packets are short text layouts which Bytes expands
// and Hex prints for comparison. One test walks the whole request table in step with the golden
// rows; the others cover clamped values, refused sends, state flags and ids that send nothing. The
// fixture sets the shared globals before each test, because the expected bytes depend on them.
std::vector<std::vector<std::uint8_t>> g_sent;
std::vector<std::string> g_boxTexts;

// Copies the bytes, so a recorded packet stays valid whatever happens to the sender's buffer
// afterwards.
void Record(const std::uint8_t* data, int length) { g_sent.emplace_back(data, data + length); }

// Stands in for the modal box maker: it keeps the text and returns no window, so a refusal can be
// counted without any UI.
UIWindow* RecordBox(const char* text, int, int, std::uint32_t, const char*) {
    g_boxTexts.emplace_back(text);
    return nullptr;
}

const char kName[] = "hero";
// Thirteen different values, so a lost, repeated or swapped byte in the copied record shows up in
// the comparison.
const std::uint8_t kRecord13[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// The bytes differ from one another, so a wrong width, order or argument changes the packet. A
// 16-bit field filled from kB, for example, reads 55 66.
constexpr std::intptr_t kA = 0x44332211, kB = 0x08776655, kC = 0x1234;
// Message arguments are integers, so text travels as its address; the text has to outlive the
// SendMsg call.
std::intptr_t Text(const char* text) { return reinterpret_cast<std::intptr_t>(text); }

// Hex bytes written as in the layouts: "cc00 11223344" (bytes in order),
// N24 / M16 the name "hero" in a 24- / 16-byte field, zeroN n zero bytes,
// fillN an n-byte filler run at clock 0 ('0' digits, the last byte 0).
std::vector<std::uint8_t> Bytes(const std::string& layout) {
    // Tokens are separated by whitespace and appended in order, so the spaces in a layout are for
    // reading and add no bytes.
    std::vector<std::uint8_t> out;
    std::istringstream in(layout);
    std::string token;
    while (in >> token) {
        if (token == "N24" || token == "M16") {
            // The name takes 4 bytes and zeros pad the rest: 20 of them for N24, 12 for M16.
            const std::size_t field = token == "N24" ? 24 : 16;
            out.insert(out.end(), kName, kName + 4);
            out.insert(out.end(), field - 4, 0);
        } else if (token.rfind("zero", 0) == 0) {
            // The count follows the four-letter prefix in decimal, so zero11 gives eleven zero
            // bytes.
            out.insert(out.end(), std::stoul(token.substr(4)), 0);
        } else if (token.rfind("fill", 0) == 0) {
            // The count includes the closing zero: fill5 gives four '0' characters and one zero
            // byte, fill1 just the zero. It must be at least 1, since n - 1 is unsigned and would
            // wrap.
            const std::size_t n = std::stoul(token.substr(4));
            out.insert(out.end(), n - 1, '0');
            out.push_back(0);
        } else {
            // Two hex digits make one byte, so 11223344 becomes 11 22 33 44. A token needs an even
            // number of digits; a single one left at the end is ignored.
            for (std::size_t i = 0; i + 1 < token.size(); i += 2)
                out.push_back(static_cast<std::uint8_t>(std::stoul(token.substr(i, 2), nullptr, 16)));
        }
    }
    return out;
}

// One expected request: the message id, its three arguments and the layout it must produce. Rows
// stand in the same order as the request table, because the test pairs them by index.
struct Golden {
    int message;
    std::intptr_t a, b, c;
    const char* bytes;
};

// a = 11 22 33 44, b = 55 66 77 08, c = 34 12; inviter ids a4a3a2a1 and b4b3b2b1;
// shortcut slot 2 = kind 1, id 0x0A0B0C0D, level 0x0E0F.
const Golden kGolden[] = {
    {14, kA, kB, kC, "cc00 11223344"},
    {15, kA, kB, kC, "ce00"},
    {22, kA, kB, kC, "b900 11223344"},
    {23, kA, kB, kC, "b800 55667708 11"},
    {25, kA, kB, kC, "b200 11"},
    {29, kA, kB, kC, "ba00"},
    {30, kA, kB, kC, "bb00 1122 55"},
    {32, kA, kB, kC, "c100"},
    {37, kA, kB, kC, "c500 11223344 01"},
    {38, kA, kB, kC, "c500 11223344 00"},
    {46, Text(kName), kB, kC, "e000 55667708 N24"},
    {47, Text(kName), kB, kC, "e200 N24"},
    {52, kA, kB, kC, "eb00"},
    {53, kA, kB, kC, "ed00"},
    {54, kA, kB, kC, "ef00"},
    {55, kA, kB, kC, "9400 fill1 1122 fill10 55667708"},
    {56, kA, kB, kC, "f700 fill1 1122 fill8 55667708"},
    {57, kA, kB, kC, "9301"},
    {59, Text(kName), kB, kC, "c402 N24"},
    {61, kA, kB, kC, "0001"},
    {67, kA, kB, kC, "1201 1122"},
    {73, kA, kB, kC, "1801"},
    {74, Text(kName), kB, kC, "1b01 5566 M16"},
    {75, kA, kB, kC, "1d01"},
    {76, kA, kB, kC, "2601 1122 55667708"},
    {77, kA, kB, kC, "2701 1122 55667708"},
    {78, kA, kB, kC, "2801 1122 55667708"},
    {79, kA, kB, kC, "2901 1122 55667708"},
    {80, kA, kB, kC, "2a01"},
    {81, kA, kB, kC, "2e01"},
    {91, Text(kName), kB, kC, "3f01 N24"},
    {92, Text(kName), kB, kC, "4001 M16 5566 3412"},
    {96, kA, kB, kC, "0201 11223344"},
    {102, Text(kName), 4, kC, "5301 0800 6865726f"},
    {105, kA, kB, kC, "4d01"},
    {107, kA, kB, kC, "4f01 11223344"},
    {109, kA, kB, kC, "5701 11223344"},
    {117, kA, kB, kC, "4901 11223344 55 3412"},
    {120, kA, kB, kC, "7201 11223344 55667708"},
    {121, kA, kB, kC, "7801 1122"},
    {123, kA, kB, kC, "7a01 1122"},
    {124, kA, kB, kC, "7c01 5566 1122"},
    {125, kA, kB, kC, "8001 11223344"},
    {127, kA, kB, kC, "8301 11223344 55667708"},
    {128, kA, kB, kC, "8a01 0000"},
    {132, kA, kB, kC, "2a01"},
    {133, kA, kB, kC, "2a01"},
    {136, kA, kB, kC, "f500 fill5 11223344"},
    {137, kA, kB, kC, "3704 55667708 11"},
    {139, kA, kB, kC, "8500 fill2 5566 fill3 11"},
    {142, kA, kB, kC, "9701 0000"},
    {143, kA, kB, kC, "9801 1122 5566 0100"},
    {144, kA, kB, kC, "9d01 11223344"},
    {145, Text(kName), kB, kC, "a501 N24"},
    {146, kA, kB, kC, "a701 1122"},
    {147, kA, kB, kC, "a801 1122"},
    {149, kA, kB, kC, "9f01 11223344"},
    {150, kA, kB, kC, "a101 11"},
    {153, kA, kB, kC, "ae01 1122"},
    {154, kA, kB, kC, "af01 1122"},
    {156, Text(kName), kB, kC, "ba01 N24"},
    {157, Text(kName), kB, kC, "bb01 N24"},
    {158, Text(kName), kB, kC, "bc01 N24"},
    {159, Text(kName), kB, kC, "bd01 N24"},
    {162, kA, kB, kC, "c001"},
    {164, kA, kB, kC, "ce01 11223344"},
    {167, kA, kB, kC, "df01 11223344"},
    {168, kA, kB, kC, "e301 a4a3a2a1 b4b3b2b1 55667708"},
    {170, kA, kB, kC, "e701"},
    {174, kA, kB, kC, "f701 a4a3a2a1 b4b3b2b1 55667708"},
    {175, reinterpret_cast<std::intptr_t>(kRecord13), kB, kC, "fd01 01020304 05060708 090a0b0c 0d"},
    {177, kA, kB, kC, "0302 11223344 55667708"},
    {179, Text(kName), kB, kC, "1202 N24"},
    {180, kA, kB, kC, "f901 11223344"},
    {181, kA, kB, kC, "1702"},
    {182, kA, kB, kC, "1802"},
    {183, kA, kB, kC, "2202 11223344"},
    {184, kA, kB, kC, "2502"},
    {185, kA, kB, kC, "2d02 0000 11"},
    {186, Text(kName), kB, kC, "3102 N24"},
    {187, kA, kB, kC, "9f02 11"},
    {188, kA, kB, kC, "3702"},
    {191, kA, kB, kC, "5402 11"},
    {192, kA, kB, kC, "3f02"},
    {194, kA, kB, kC, "4602 1122"},
    {195, kA, kB, kC, "4102 11223344"},
    {196, kA, kB, kC, "4702 1122 55667708"},
    {197, kA, kB, kC, "4302 11223344"},
    {198, kA, Text(kName), kC, "7302 11223344 N24"},
    {199, kA, kB, kC, "4402 11223344"},
    {200, kA, kB, kC, "4b02 1122"},
    {201, kA, kB, kC, "4c02 1122 55667708"},
    {202, kA, kB, kC, "4d02 11223344 55667708 3412"},
    {203, kA, kB, kC, "4e02 11223344"},
    {204, kA, kB, kC, "4f02 11223344 55667708"},
    {205, 4, Text(kName), kC, "5102 0400 zero4 N24 3412"},
    {206, kA, kB, kC, "5c02 1122"},
    {207, kA, kB, kC, "5d02 11223344"},
    {208, kA, kB, kC, "5b02 5566 1122"},
    {247, kA, kB, kC, "7902"},
    {248, kA, kB, kC, "8102 d20f"},
    {249, kA, kB, kC, "8102 d30f"},
    {251, kA, kB, kC, "9202"},
    {252, kA, kB, kC, "8102 d40f"},
    {253, 2, kB, kC, "ba02 0200 01 0d0c0b0a 0f0e"},
    {254, kA, kB, kC, "d802 00000000 11223344"},
    {257, kA, kB, kC, "4304 55667708 1122"},
    {260, kA, kB, kC, "d707 11223344 55 34"},
    {261, kA, kB, kC, "da07 11223344"},
    {266, kA, kB, kC, "1508"},
};

// Gives each test a new game mode and known globals, with packets and boxes going to the
// recorders.
class GameRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_sent.clear();
        g_boxTexts.clear();
        SetGamePacketSink(Record);
        windowMgr.SetModalBoxMaker(RecordBox);
        g_serviceType = 0;
        g_serverType = 0;
        // Message 102 sends nothing while the guild id is 0, so its golden row needs a nonzero id
        // here.
        g_guildInfo.m_guildId = 7;
        // Read by the row of message 253, whose first argument 2 picks this slot.
        g_session.m_shortcutSlots[2] = ShortcutSlot{1, 0x0A0B0C0D, 0x0E0F};
        // The two ids appear low byte first in the rows of messages 168 and 174, so this one is
        // written a4a3a2a1.
        m_mode.m_inviterIds[0] = 0xA1A2A3A4;
        m_mode.m_inviterIds[1] = 0xB1B2B3B4;
    }
    void TearDown() override {
        // The sink and the box maker are global, so they are replaced here to keep later tests
        // from reaching these recorders.
        SetGamePacketSink(nullptr);
        ConnectNoBoxMakers();
    }
    // The packets one message sends from a fresh state.
    std::vector<std::vector<std::uint8_t>> Send(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
        g_sent.clear();
        // A status-point request leaves this flag set, and the next one is then dropped. Clearing
        // it lets neighbouring rows such as 29 and 30 both send.
        m_mode.m_statUpPending = 0;
        m_mode.SendMsg(message, a, b, c);
        return g_sent;
    }
    // Declared ahead of the mode, so it is constructed first and destroyed last. Its start at 0
    // gives the '0' digits expected in filler runs.
    FakeClock m_clock{0};
    CGameMode m_mode;
};

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Room for two digits, the space and the terminating zero. Comparing text instead of vectors
    // makes a mismatch readable as hex.
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x ", b);
        out += two;
    }
    return out;
}

}  // namespace

TEST_F(GameRequestsTest, EveryRequestSendsItsLayout) {
    std::size_t rows = 0;
    const SingleRequest* table = SingleRequests(&rows);
    // Has to stop the test on a mismatch, because the loop indexes both tables with the same i. A
    // new request therefore needs a golden row at the same position.
    ASSERT_EQ(rows, sizeof kGolden / sizeof kGolden[0]) << "one golden layout per request of the table";
    for (std::size_t i = 0; i < rows; ++i) {
        const Golden& golden = kGolden[i];
        SCOPED_TRACE("message " + std::to_string(golden.message));
        EXPECT_EQ(table[i].message, golden.message);
        const auto sent = Send(golden.message, golden.a, golden.b, golden.c);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Hex(sent[0]), Hex(Bytes(golden.bytes)));
    }
}

TEST_F(GameRequestsTest, ValueRulesOfSingleRows) {
    std::string name23(23, 'n'), name24(24, 'n');
    // One byte more than message 102 accepts; the same buffer serves the refused length 2045, the
    // accepted 2044 and the short send at the end.
    std::vector<std::uint8_t> guildBytes(2045, 0x5a);
    const struct {
        const char* what;
        int message;
        std::intptr_t a, b, c;
        int serverType;
        // Clamping example: 40000 is cut to 30000, which is 0x7530 and so travels as 30 75, while
        // -5 becomes 0. For message 205, kind 5 fills the number and zeroes the name, where kind 4
        // does the reverse; both packets are 34 bytes long.
        const char* bytes;  // null: nothing is sent
    } cases[] = {
        {"142 with exactly 1", 142, 1, 0, 0, 0, "9701 0100"},
        {"142 with 2", 142, 2, 0, 0, 0, "9701 0000"},
        {"117 above 30000", 117, kA, kB, 40000, 0, "4901 11223344 55 3075"},
        {"117 negative", 117, kA, kB, -5, 0, "4901 11223344 55 0000"},
        {"117 on server type 3", 117, kA, kB, kC, 3, nullptr},
        {"175 with -1", 175, -1, 0, 0, 0, "fd01 ffff zero11"},
        {"205 by kind 5", 205, 5, kB, kC, 0, "5102 0500 55667708 zero24 3412"},
        {"59 with 24 characters", 59, Text(name24.c_str()), 0, 0, 0, nullptr},
        {"91 without a name", 91, 0, 0, 0, 0, nullptr},
        {"102 past 2048 bytes", 102, reinterpret_cast<std::intptr_t>(guildBytes.data()), 2045, 0, 0, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Set for each row, so the server type 3 of one case does not carry over into the next.
        g_serverType = row.serverType;
        const auto sent = Send(row.message, row.a, row.b, row.c);
        if (!row.bytes) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Hex(sent[0]), Hex(Bytes(row.bytes)));
    }
    // Send clears the packets but not the box texts, so this counts over all the cases: the other
    // refused rows must stay silent.
    EXPECT_EQ(g_boxTexts.size(), 1u) << "the over-long name opens one box";

    // A 23-character name fills the field with one zero behind it; 145 keeps 23 of a longer one.
    auto sent = Send(59, Text(name23.c_str()), 0, 0);
    ASSERT_EQ(sent.size(), 1u);
    // The name field covers offsets 2 to 25, behind the two-byte id. The range ends before 25,
    // which gives 23 characters.
    EXPECT_EQ(std::string(sent[0].begin() + 2, sent[0].begin() + 25), name23);
    EXPECT_EQ(sent[0][25], 0);
    sent = Send(145, Text(name24.c_str()), 0, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][25], 0);
    // Offset 24 holds the 23rd character, the last one before the closing zero.
    EXPECT_EQ(sent[0][24], 'n');
    // The guild packet takes up to 2044 bytes behind its head.
    sent = Send(102, reinterpret_cast<std::intptr_t>(guildBytes.data()), 2044, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 2048u);
    // The length word sits at offset 2, low byte first, and counts the 4-byte head too: 2044 + 4 =
    // 2048.
    EXPECT_EQ(sent[0][2] | (sent[0][3] << 8), 2048);
    g_guildInfo.m_guildId = 0;
    EXPECT_TRUE(Send(102, reinterpret_cast<std::intptr_t>(guildBytes.data()), 4, 0).empty());
}

// Calls SendMsg directly, because the Send helper would clear the pending flag and the recorded
// packets between steps. The packet count therefore stays at 1 from the first request on.
TEST_F(GameRequestsTest, PendingAndDeadGuards) {
    // A status-point request waits for its answer; a dead user sends nothing and keeps the flag.
    g_sent.clear();
    m_mode.m_statUpPending = 0;
    m_mode.SendMsg(MM_REQ_PKT_00BA, 0, 0, 0);
    m_mode.SendMsg(MM_REQ_PKT_00BB, 1, 1, 0);
    EXPECT_EQ(g_sent.size(), 1u);
    m_mode.m_statUpPending = 0;
    m_mode.m_isDead = 1;
    m_mode.SendMsg(MM_REQ_PKT_00BA, 0, 0, 0);
    m_mode.SendMsg(MM_REQ_PKT_00C5_37, kA, 0, 0);
    EXPECT_EQ(g_sent.size(), 1u);
    // The flag was cleared before the user died and is 1 again, although no packet went out.
    EXPECT_EQ(m_mode.m_statUpPending, 1);
    // Lifts the death guard, so the service type alone can hold back the next message.
    m_mode.m_isDead = 0;
    g_serviceType = -1;
    m_mode.SendMsg(MM_REQ_WHO, 0, 0, 0);
    EXPECT_EQ(g_sent.size(), 1u);
    m_mode.SendMsg(MM_REQ_SKILL_UP, 5, 0, 0);
    m_mode.SendMsg(MM_REQ_PKT_017A, 9, 0, 0);
    // These two messages are checked by the state they leave behind: a raised flag, and the first
    // argument 9 kept as the index.
    EXPECT_EQ(m_mode.m_skillUpPending, 1);
    EXPECT_EQ(m_mode.m_itemListSourceIndex, 9);
}

TEST_F(GameRequestsTest, BaseAndEmptyMessages) {
    // Ids outside the table and the no-op ids send nothing and answer 0.
    for (int message : {0, 36, 85, 98, 160, 161, 270, 230})
        EXPECT_EQ(Send(message, kA, kB, kC).size(), 0u) << message;
    // The integer answer carries a text address here, so it is cast back before comparing; a null
    // answer would fail the check.
    EXPECT_STREQ(reinterpret_cast<const char*>(m_mode.SendMsg(MM_ID_9, 0, 0, 0)), "");
}
