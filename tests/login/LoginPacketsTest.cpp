// Every packet the login mode receives, at its exact length, one byte short
// and one byte long: only a packet of a length its id can have takes effect.
#include "app/config/MsgStringTable.h"
#include "session/GameOptionFlags.h"
#include "game/ZoneEntry.h"
#include "login/LoginMode.h"
#include "login/LoginText.h"
#include "net/PacketIds.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/PingLog.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "session/UIMessages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Feeds hand-built packets to CLoginMode through Dispatch and checks the visible results: the next
// sub mode, the box texts and the session globals. A parameterized suite walks a table of packet
// ids and sizes, and a second fixture tests what single packets do. Both reset the login globals
// in SetUp, since modes are short-lived objects while session, options and recorded boxes outlive
// them. Tests that need a packet to arrive while a box is open run a special mode whose update
// dispatches it from the box's own loop.
struct SizeCase {
    int id;
    // Checked against CPacketLengthTable before a case runs, because the result expected for the
    // long packet is worked out from it.
    int length;       // the table's length, -1 variable
    // A variable packet at this size has its fixed head and, for some ids, a first record; one
    // byte less must have no effect.
    int exact;        // bytes of the exact case (the head of a variable one)
    // False for packets that are accepted silently; for these the exact size must leave everything
    // Changed looks at untouched.
    bool hasEffect;   // whether the exact packet changes anything one can see
};

// Each id may stand here once, since the id alone makes the test name and gtest needs unique names
// within a suite.
const SizeCase kSizeCases[] = {
    {PACKET_AC_ACCEPT_LOGIN, -1, 47, true},
    {PACKET_AC_REFUSE_LOGIN, 23, 23, true},
    {PACKET_AC_REFUSE_LOGIN2, 26, 26, true},
    {PACKET_HC_ACCEPT_ENTER, -1, 27, true},
    {PACKET_HC_CHARLIST, -1, 4, true},
    {PACKET_HC_CHARLIST_INTEGRATION, -1, 24, true},
    {PACKET_HC_REFUSE_ENTER, 3, 3, true},
    {PACKET_HC_ACCEPT_MAKECHAR, 114, 114, true},
    {PACKET_HC_REFUSE_MAKECHAR, 3, 3, true},
    {PACKET_HC_ACCEPT_DELETECHAR, 2, 2, true},
    {PACKET_HC_REFUSE_DELETECHAR, 3, 3, true},
    {PACKET_HC_NOTIFY_ZONESVR, 28, 28, true},
    {PACKET_ZC_ACCEPT_ENTER, 11, 11, true},
    {PACKET_ZC_ACCEPT_ENTER2, 13, 13, true},
    {PACKET_ZC_REFUSE_ENTER, 3, 3, true},
    {PACKET_SC_NOTIFY_BAN, 3, 3, true},
    {PACKET_PING, 6, 6, false},
    {0x0283, 6, 6, false},
    {PACKET_AC_NOTIFY_BILLING, 18, 18, true},
    {PACKET_AC_ASK_PCROOM_SWITCH, 2, 2, true},
    {PACKET_AC_NO_ENCRYPTION, 2, 2, true},
    {PACKET_AC_ACK_HASH, -1, 4, false},
    {PACKET_AC_NOTICE_TEXT, -1, 4, true},
    {PACKET_HC_BLOCK_CHARACTER, -1, 28, true},
    {PACKET_AC_EVENT_RESULT, 6, 6, true},
    {PACKET_HC_ACK_CHANGE_NAME_CHECK, 4, 4, true},
    {PACKET_HC_ACK_CHANGE_NAME, 4, 4, true},
    {PACKET_HC_REFUSE_SELECTCHAR, 3, 3, true},
    {PACKET_DEFINE_CHECK, -1, 8, true},
};

// A packet of n bytes: the id, the length field of a variable id, then the
// body; the zone acceptance carries a start cell whose x is 4.
PeerBytes Sized(const SizeCase& c, int n) {
    // Bytes not set below stay zero, so a refusal carries code 0 and a list has no filled records.
    PeerBytes p(static_cast<std::size_t>(n), 0);
    if (n >= 1) p[0] = static_cast<std::uint8_t>(c.id);
    if (n >= 2) p[1] = static_cast<std::uint8_t>(c.id >> 8);
    // The length field holds the real byte count n, so a short or long variable packet is
    // consistent in itself and is judged by its size alone. With n of 3, the short case of a
    // 4-byte head, there is no room for the field.
    if (c.length == -1 && n >= 4) {
        p[2] = static_cast<std::uint8_t>(n);
        p[3] = static_cast<std::uint8_t>(n >> 8);
    }
    // A 1 in byte 6 with zeros after it is read back as start x 4, the value Changed looks for.
    if ((c.id == PACKET_ZC_ACCEPT_ENTER || c.id == PACKET_ZC_ACCEPT_ENTER2) && n > 6) p[6] = 1;
    return p;
}

class LoginPacketSizes : public ::testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override { ResetLoginGlobals(1); }
    void TearDown() override { EndLoginTest(); }

    // What a packet may change, seen from outside.
    bool Changed(const CLoginMode& mode, const BoxRecorder& system) const {
        // The sub mode of a new mode is expected to be -1, so another value means the packet asked
        // for a change. Start x counts only when it is 4, as Effect sets it to 0 beforehand.
        return mode.m_nextSubMode != -1 || !LoginBoxes::Texts().empty() || !system.Boxes().empty() ||
               g_session.m_startX == 4 || !g_session.m_blockedChars.empty();
    }
    // Runs one size against a fresh mode and tells whether it left a trace. The globals are
    // cleared first because a test calls this three times, and a trace of the exact packet would
    // otherwise count for the long one.
    bool Effect(int n) {
        g_session.m_startX = 0;
        g_session.m_blockedChars.clear();
        LoginBoxes::Texts().clear();
        // Must exist before the dispatch, so that a box raised by the packet is recorded.
        BoxRecorder system;
        CLoginMode mode;
        mode.m_subMode = LS_CHAR_SELECT;
        // Dispatch must return true for the wrong sizes too: such a packet is passed over and does
        // not make dispatching fail. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(Dispatch(mode, Sized(GetParam(), n))) << "n " << n;
        return Changed(mode, system);
    }
};

TEST_P(LoginPacketSizes, OnlyALengthTheIdCanHaveTakesEffect) {
    const SizeCase& c = GetParam();
    // Stops the case when the two tables disagree, as the checks below would then test the wrong
    // rule.
    ASSERT_EQ(CPacketLengthTable::Instance().Lookup(c.id), c.length);
    // For the fixed length 23 the sizes tried are 22, 23 and 24, and just 23 may act. For a
    // variable head of 47 they are 46, 47 and 48, and both 47 and 48 act.
    EXPECT_FALSE(Effect(c.exact - 1)) << "short";
    EXPECT_EQ(Effect(c.exact), c.hasEffect) << "exact";
    // A fixed packet one byte long is refused; a variable one may be longer.
    EXPECT_EQ(Effect(c.exact + 1), c.length == -1 && c.hasEffect) << "long";
}

INSTANTIATE_TEST_SUITE_P(Received, LoginPacketSizes, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& p) {
                             // gtest allows letters, digits and underscores in these names, so the
                             // id is printed as hex: 0x0283 gives Id0283. Two letters, at most
                             // eight hex digits and the terminator fit in 16 bytes.
                             char name[16];
                             std::snprintf(name, sizeof name, "Id%04X", static_cast<unsigned>(p.param.id));
                             return std::string(name);
                         });

class LoginPackets : public ::testing::Test {
protected:
    void SetUp() override { ResetLoginGlobals(1); }
    void TearDown() override { EndLoginTest(); }
};

TEST_F(LoginPackets, ListsAreCutToTheirCapacityAndAnUnevenListStillCounts) {
    CLoginMode mode;
    // The 47-byte head less the 4 bytes of id and length, then 101 server records of 32 bytes,
    // more than the mode keeps.
    PeerBytes servers(47 - 4 + 101 * 32, 0);
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_ACCEPT_LOGIN, servers)));
    EXPECT_EQ(mode.m_numServers, CLoginMode::kMaxServers);
    EXPECT_EQ(mode.m_nextSubMode, LS_SERVER_LIST);

    // The 27-byte head less its 4 bytes of id and length; 43 character records follow it.
    PeerBytes body(23, 0);
    for (int i = 0; i < 43; ++i) {
        const PeerBytes r = CharRecord(100 + i, static_cast<std::uint8_t>(i), "hero");
        body.insert(body.end(), r.begin(), r.end());
    }
    // 43 records of 112 bytes are 4816 bytes, so 4817 leaves a remainder of 1. That raises the
    // size error box, yet the records are still taken up to the capacity.
    body.push_back(0);  // one byte past the whole records
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_HC_ACCEPT_ENTER, body)));
    EXPECT_EQ(mode.m_numChars, CLoginMode::kMaxChars);
    EXPECT_EQ(g_session.m_charCount, CLoginMode::kMaxChars);
    ASSERT_EQ(LoginBoxes::Texts().size(), 1u);
    EXPECT_EQ(LoginBoxes::Texts()[0], "CHARACTER_INFO size error!! character num : 42  CHARACTER_INFO size : 112");
}

// With 3 records of 112 bytes the packet has 365 bytes, so reading from the end puts the first
// record at offset 29. Reading right after the 24-byte head would start 5 bytes early, and the ids
// and names checked here would be wrong.
TEST_F(LoginPackets, IntegrationRecordsComeFromTheEndAndDeletionKeepsTheOrder) {
    CLoginMode mode;
    PeerBytes body(20 + 5, 0);  // billing, then five surplus bytes
    for (int i = 0; i < 3; ++i) {
        const PeerBytes r = CharRecord(7 + i, static_cast<std::uint8_t>(i), "kept");
        body.insert(body.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_HC_CHARLIST_INTEGRATION, body)));
    ASSERT_EQ(mode.m_numChars, 3);
    EXPECT_EQ(mode.m_chars[0].charId, 7);
    EXPECT_STREQ(mode.m_chars[2].name, "kept");
    EXPECT_EQ(mode.m_nextSubMode, LS_RESELECT);

    // The acceptance has no body, so the character to remove comes from the pending request. Slot
    // 1 is the record with id 8; ids 7 and 9 must stay and close the gap.
    g_pendingCharInfo.slot = 1;
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_HC_ACCEPT_DELETECHAR)));
    ASSERT_EQ(mode.m_numChars, 2);
    EXPECT_EQ(mode.m_chars[0].charId, 7);
    EXPECT_EQ(mode.m_chars[1].charId, 9);
    g_pendingCharInfo.slot = 5;  // no such slot: the list stays
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_HC_ACCEPT_DELETECHAR)));
    EXPECT_EQ(mode.m_numChars, 2);
}

// The last four characters of the map name are cut by count, whatever they are: "abcd" becomes
// empty, while "abc" is too short to cut and stays whole.
TEST_F(LoginPackets, ZoneAddressAndMapNameAreKept) {
    struct Case {
        const char* map;
        // The fourth name fills the 16-byte field with no terminating zero, so the reader must
        // stop at the field's end; 12 characters remain.
        const char* kept;
    } const kCases[] = {{"marshend.gat", "marshend"}, {"abc", "abc"}, {"abcd", ""}, {"0123456789ab.gat", "0123456789ab"}};
    for (const Case& c : kCases) {
        CLoginMode mode;
        // Id 4, map 16, address 4 and port 2 make 26 bytes, which with the packet id give the
        // fixed length of 28.
        PeerBytes body;
        PutU32(body, 150001);
        body.resize(4 + 16, 0);
        std::memcpy(&body[4], c.map, std::strlen(c.map));
        body.insert(body.end(), {127, 0, 0, 1});
        PutU16(body, 5121);
        ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_HC_NOTIFY_ZONESVR, body)));
        EXPECT_STREQ(g_session.m_curMap, c.kept) << c.map;
        EXPECT_EQ(g_session.m_charId, 150001);
        EXPECT_STREQ(g_session.m_zoneServerAddr.ip, "127.0.0.1");
        EXPECT_EQ(g_session.m_zoneServerAddr.port, 5121);
        EXPECT_EQ(mode.m_nextSubMode, LS_CONNECT_ZONE);
    }
}

// Login refusals and bans add the code in brackets after the text; the character server's refusals
// show the text alone. The next state differs as well: a refused creation or deletion goes back to
// character selection, the others to the login window.
TEST_F(LoginPackets, RefusalsShowTheirTextWithTheCode) {
    struct Case {
        int id;
        int code;
        // Empty means that no box may appear, not a box with an empty text.
        std::string box;
        // The ban code 200 must print as 200, which fails if the byte is read as signed.
        int state;
    } const kCases[] = {
        {PACKET_AC_REFUSE_LOGIN, 0, std::string(GetMsgString(6)) + "(0)", LS_LOGIN_WND},
        {PACKET_AC_REFUSE_LOGIN, 12, std::string(GetMsgString(706)) + "(12)", LS_LOGIN_WND},
        {PACKET_AC_REFUSE_LOGIN, 77, std::string(GetMsgString(9)) + "(77)", LS_LOGIN_WND},
        {PACKET_AC_REFUSE_LOGIN2, 5013, std::string(GetMsgString(1789)) + "(5013)", LS_LOGIN_WND},
        {PACKET_SC_NOTIFY_BAN, 2, std::string(GetMsgString(5)) + "(2)", LS_LOGIN_WND},
        {PACKET_SC_NOTIFY_BAN, 200, std::string(GetMsgString(3)) + "(200)", LS_LOGIN_WND},
        {PACKET_HC_REFUSE_MAKECHAR, 0, GetMsgString(10), LS_CHAR_SELECT},
        {PACKET_HC_REFUSE_DELETECHAR, 1, GetMsgString(1356), LS_CHAR_SELECT},
        {PACKET_HC_REFUSE_ENTER, 1, GetMsgString(208), LS_LOGIN_WND},
        {PACKET_HC_REFUSE_SELECTCHAR, 9, "", LS_LOGIN_WND},  // no box; not connected: the login window
    };
    for (const Case& c : kCases) {
        LoginBoxes::Texts().clear();
        CLoginMode mode;
        PeerBytes body;
        // This id carries its code in four bytes, as 5013 does not fit in the single byte the
        // others use.
        if (c.id == PACKET_AC_REFUSE_LOGIN2) PutU32(body, static_cast<std::uint32_t>(c.code));
        else body.push_back(static_cast<std::uint8_t>(c.code));
        ASSERT_TRUE(Dispatch(mode, PeerPacket(c.id, body)));
        const std::vector<std::string> want = c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box};
        EXPECT_EQ(LoginBoxes::Texts(), want) << std::hex << c.id << std::dec << " code " << c.code;
        EXPECT_EQ(mode.m_nextSubMode, c.state) << std::hex << c.id << std::dec << " code " << c.code;
    }
}

// A new mode receives each refusal, so the count of wrong passwords has to live outside the mode.
// The first two leave the program running; the third stops it and opens one web page.
TEST_F(LoginPackets, ThirdWrongPasswordOfServiceZeroQuits) {
    // Replaces the setting made by SetUp, since this rule is tested for service 0.
    ResetLoginGlobals(0);
    PeerBytes wrong(21, 0);
    wrong[0] = 1;
    for (int i = 1; i <= 3; ++i) {
        CLoginMode mode;
        ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_REFUSE_LOGIN, wrong)));
        EXPECT_EQ(g_modeMgr.IsRunning(), i < 3) << i;
    }
    // rfind with position 0 can match at the start alone, so this is a prefix test; the last box
    // must be the one about three wrong passwords.
    EXPECT_EQ(LoginBoxes::Texts().back().rfind("비밀번호를 3회", 0), 0u);
    ASSERT_EQ(OpenedPages().size(), 1u);
    EXPECT_EQ(OpenedPages()[0].rfind("https://", 0), 0u);
}

TEST_F(LoginPackets, NoticeTextIsCopiedWithItsLength) {
    CLoginMode mode;
    // No terminating zero is sent, so the box text must end where the packet's length says, after
    // 11 characters.
    PeerBytes text = {'s', 'e', 'r', 'v', 'e', 'r', ' ', 'n', 'o', 't', 'e'};
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_NOTICE_TEXT, text)));
    ASSERT_EQ(LoginBoxes::Texts().size(), 1u);
    EXPECT_EQ(LoginBoxes::Texts()[0], "server note");
    EXPECT_EQ(mode.m_nextSubMode, LS_LOGIN_WND);
}

TEST_F(LoginPackets, SexByteOfElevenMeansOneAndTheAwayTextIsSet) {
    CLoginMode mode;
    PeerBytes body(43, 0);
    // Index 42 of the body is offset 46 of the packet, the last byte of the 47-byte head.
    body[42] = 11;
    // Emptied first, so that the text checked below can have come from the accepted login alone.
    g_session.m_autoReplyText.clear();
    ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_ACCEPT_LOGIN, body)));
    EXPECT_EQ(g_session.GetSex(), 1);
    EXPECT_EQ(g_session.m_autoReplyText, GetMsgString(940));
}

// The code depends on both numbers: service 1 gives 14 with server type 1 but 1 with type 0.
TEST_F(LoginPackets, ClientTypeCodes) {
    struct Case {
        int service, serverType, code;
    } const kCases[] = {{1, 1, 14}, {1, 0, 1}, {2, 5, 28}, {5, 5, 29}, {6, 3, 12}, {15, 5, 32}, {17, 2, 30},
                        {18, 0, 31}, {19, 1, 35}, {0, 1, 2}, {16, 0, 0}, {0, 5, 0}};
    for (const Case& c : kCases)
        EXPECT_EQ(GetClientTypeCode(c.service, c.serverType), c.code) << c.service << "/" << c.serverType;
}

// The unit depends on the type: for 100, 600 seconds are 10 minutes; for 400, the span from 3600
// to 14400 seconds is 3 hours; for 500, 7200 seconds are 2 hours. Type 300 has a text without a
// number, and 999 gets the text 100.
TEST_F(LoginPackets, BillingTextsFillOnlyTheirOneNumber) {
    CLoginMode mode;
    struct Case {
        std::uint32_t type, t1, t2;
        std::string text;
    } const kCases[] = {
        {100, 600, 0, FormatOneNumber(GetMsgString(533), 10)},
        {400, 3600, 4 * 3600, FormatOneNumber(GetMsgString(536), 3)},
        {500, 0, 7200, FormatOneNumber(GetMsgString(538), 2)},
        {300, 0, 0, GetMsgString(535)},
        {999, 0, 0, GetMsgString(100)},
    };
    for (const Case& c : kCases) {
        mode.m_billingInfo = BillingInfo{};
        mode.m_billingInfo.type = c.type;
        mode.m_billingInfo.time1 = c.t1;
        mode.m_billingInfo.time2 = c.t2;
        char out[kBillingTextSize];
        // The mode writes the text into the caller's buffer, whose address travels as an integer
        // argument, so the buffer must have kBillingTextSize bytes.
        mode.SendMsg(MM_GET_BILLING_TEXT, reinterpret_cast<std::intptr_t>(out), 0, 0);
        EXPECT_EQ(std::string(out), c.text) << c.type;
    }
    // One number goes into the first %d; the %s and the second %d stay as they are, and %% becomes
    // a single percent sign. A message text can therefore not make the formatter read arguments
    // that were not passed.
    EXPECT_EQ(FormatOneNumber("%s left: %d %d%%", 5), "%s left: 5 %d%");
    // A field width is kept, so 7 in %3d takes three places, and the colour codes around it are
    // left alone.
    EXPECT_EQ(FormatOneNumber("^ff0000%3d^000000", 7), "^ff0000  7^000000");
}

}  // namespace

namespace {

// Bits 0 and 1 must be set; further bits do not matter, as the case with all 32 set shows. With
// flags 2 bit 0 is missing, with flags 1 bit 1, and the box names that option and its mask.
TEST_F(LoginPackets, TheDefineCheckNamesTheFirstMissingOption) {
    struct Case {
        std::uint32_t flags;
        std::vector<std::string> boxes;
    } const kCases[] = {
        {3, {}},
        {0xFFFFFFFCu | 3u, {}},
        {2, {"*** define mismatch found ... (__BROADCASTING_SPECIAL_ITEM_OBTAIN)(0x00000001)"}},
        {1, {"*** define mismatch found ... (RENEWAL_ADD_2)(0x00000002)"}},
    };
    for (const Case& c : kCases) {
        // These boxes are read from the system recorder, not from LoginBoxes, so it has to be in
        // place before the dispatch.
        BoxRecorder system;
        CLoginMode mode;
        PeerBytes flags;
        PutU32(flags, c.flags);
        ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_DEFINE_CHECK, flags)));
        EXPECT_EQ(system.Texts(), c.boxes) << c.flags;
        for (const ModalBoxRequest& box : system.Boxes()) EXPECT_EQ(box.caption, "DEFINE MISMATCH FOUND");
    }
}

// Low bit of the sex byte decides: 11, 1 and 3 give sex 1, while 0, 10 and 12 give 0. Job 4046
// also differs by service, and job 4050 by sex alone.
TEST_F(LoginPackets, TheAcceptedLoginNamesTheJobsOfTheAccountsSex) {
    struct Case {
        int service;
        std::uint8_t sexByte;
        int sex;
        const char *job4046, *job4050;
    } const kCases[] = {
        {0, 11, 1, "태권소년", "Hopcorpse"},
        {0, 0, 0, "태권소녀", "Jiangshi_girl"},
        {1, 10, 0, "Kickfist Girl", "Jiangshi_girl"},
        {1, 1, 1, "Kickfist Boy", "Hopcorpse"},
        // Only the low bit counts, for the names as for the session.
        {1, 3, 1, "Kickfist Boy", "Hopcorpse"},
        {1, 12, 0, "Kickfist Girl", "Jiangshi_girl"},
    };
    // Built once for the whole loop, so a row passes only if its own login overwrites the names
    // left by the row before.
    g_session.InitJobNameTable();
    for (const Case& c : kCases) {
        g_serviceType = c.service;
        CLoginMode mode;
        PeerBytes body(47 - 4, 0);
        body[46 - 4] = c.sexByte;
        ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_ACCEPT_LOGIN, body)));
        EXPECT_EQ(g_session.GetSex(), c.sex);
        EXPECT_STREQ(g_session.m_jobNames[4046], c.job4046) << c.service << " " << int(c.sexByte);
        EXPECT_STREQ(g_session.m_jobNames[4050], c.job4050) << c.service << " " << int(c.sexByte);
    }
}

TEST_F(LoginPackets, TheServicesThatNameJobsFromMessageTextsGiveBothKickfistMastersOneText) {
    std::filesystem::create_directories("data");
    {
        std::ofstream table("data/msgStringTable.txt", std::ios::binary);
        // Each text contains its own number, so a job name shows which line it came from; 1200
        // lines cover the highest number used, 1122.
        for (int i = 0; i < 1200; ++i) table << "m" << i << "#\r\n";
    }
    struct Case {
        std::uint8_t sexByte;
        // Jobs 4047 and 4048 expect the same number within a row. The odd sex bytes 1, 3 and 11
        // share one set of numbers, and 0 has the other.
        int job4046, job4047, job4048, job4049, job13;
    } const kCases[] = {
        {0, 1118, 1120, 1120, 1122, 881},
        {1, 1117, 1119, 1119, 1121, 868},
        {11, 1117, 1119, 1119, 1121, 868},
        {3, 1117, 1119, 1119, 1121, 868},
    };
    // The table is reloaded and the names rebuilt for each service, so no service is tested with
    // names left by the one before.
    for (const int service : {5, 6, 12}) {
        g_serviceType = service;
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "service " << service << " sex byte " << int(c.sexByte));
            CLoginMode mode;
            PeerBytes body(47 - 4, 0);
            body[46 - 4] = c.sexByte;
            ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_ACCEPT_LOGIN, body)));
            EXPECT_STREQ(g_session.m_jobNames[4046], GetMsgString(c.job4046));
            EXPECT_STREQ(g_session.m_jobNames[4047], GetMsgString(c.job4047));
            EXPECT_STREQ(g_session.m_jobNames[4048], GetMsgString(c.job4048));
            EXPECT_STREQ(g_session.m_jobNames[4049], GetMsgString(c.job4049));
            EXPECT_STREQ(g_session.m_jobNames[13], GetMsgString(c.job13));
            // Comparing with GetMsgString alone would also pass if both sides gave the same
            // fallback; finding the number proves the text is from the file written above.
            EXPECT_NE(std::string(g_session.m_jobNames[4048]).find("m" + std::to_string(c.job4048)),
                      std::string::npos);
        }
    }
    // The service and the message table are global, so the table is loaded again for service 1
    // instead of staying as loaded for 12.
    g_serviceType = 1;
    LoadMsgStringTable();
}

TEST_F(LoginPackets, TheAcceptedLoginSetsTheNameLabelsFromTheNameDisplayOption) {
    // Services 6, 10 and 12 turn the option off first; only 0, 6, 10 and 12 take the flags.
    struct Case {
        int service;
        std::uint8_t option, optionAfter;
        // Both labels start as true. False therefore proves that the login wrote them, and true
        // for service 1 with the option off proves that it did not.
        bool labels;
    } const kCases[] = {
        {0, 1, 1, true}, {0, 0, 0, false}, {6, 1, 0, false}, {10, 1, 0, false},
        {12, 1, 0, false}, {1, 1, 1, true}, {1, 0, 0, true},
    };
    for (const Case& c : kCases) {
        g_serviceType = c.service;
        g_optionFlags.m_nameDisplayNormal = c.option;
        g_nameLabelFlags[0] = g_nameLabelFlags[1] = true;  // service 1 leaves them
        CLoginMode mode;
        // 43 zero bytes fill the 47-byte head, so this login carries no server records.
        ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_AC_ACCEPT_LOGIN, PeerBytes(43, 0))));
        EXPECT_EQ(g_optionFlags.m_nameDisplayNormal, c.optionAfter) << c.service;
        EXPECT_EQ(g_nameLabelFlags[0], c.labels) << c.service;
        EXPECT_EQ(g_nameLabelFlags[1], c.labels) << c.service;
    }
    // The last case leaves the option at 0.
    g_optionFlags.m_nameDisplayNormal = 1;
}

// A held box that keeps the texts later boxes give it in their place.
class HeldBox : public UIWindow {
public:
    // Static, so the texts can still be read after the box is gone; for the same reason they must
    // be cleared before each case.
    static std::vector<std::string>& Updates() {
        static std::vector<std::string> updates;
        return updates;
    }
    // Has the signature the window manager expects of a box maker; the arguments are ignored, as
    // just the later text updates matter here.
    static UIWindow* Make(const char*, int, int, std::uint32_t, const char*) {
        auto* box = new HeldBox;
        box->Create(8, 8);
        return box;
    }
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d) override {
        // The first argument carries the address of the text; it is copied at once into a string,
        // so the list does not depend on the sender's buffer.
        if (message == UM_SETMSGBOXTEXT) Updates().emplace_back(reinterpret_cast<const char*>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
};

// Dispatches one packet from inside the loop of a held box.
class PacketUnderABox : public AnsweringLogin {
public:
    // Static because RunAnswering creates the mode from its type, which leaves no object to hand
    // the packet to. It must stay unchanged while the reader made in OnUpdate uses it.
    static PeerBytes& Packet() {
        static PeerBytes packet;
        return packet;
    }
    void OnUpdate() override {
        if (!m_sent) {
            // Set before the dispatch: the packet may open a box whose loop calls OnUpdate again,
            // and the packet would then be sent a second time from inside itself.
            m_sent = true;
            DispatchPacket(ByteReader(Packet().data(), Packet().size()));
        }
        AnsweringLogin::OnUpdate();
    }

private:
    bool m_sent = false;
};

// The code matters as well as the id: an entry refusal with code 1 replaces the held text, and one
// with code 0 does not. The same holds for the name change answer with codes 3 and 0.
TEST_F(LoginPackets, OnlyTheBoxesMeantToRefreshAnOpenBoxChangeItsText) {
    struct Case {
        PeerBytes packet;
        std::vector<std::string> updates;
    } const kCases[] = {
        {PeerPacket(PACKET_AC_ASK_PCROOM_SWITCH), {}},
        {PeerPacket(PACKET_AC_NOTICE_TEXT, {'n', 'o', 't', 'e'}), {"note"}},
        {PeerPacket(PACKET_HC_REFUSE_ENTER, {1}), {GetMsgString(208)}},
        {PeerPacket(PACKET_HC_REFUSE_ENTER, {0}), {}},
        {PeerPacket(PACKET_HC_ACK_CHANGE_NAME, {3, 0}), {GetMsgString(1215)}},
        {PeerPacket(PACKET_HC_ACK_CHANGE_NAME, {0, 0}), {}},
    };
    for (const Case& c : kCases) {
        HeldBox::Updates().clear();
        PacketUnderABox::Packet() = c.packet;
        // The maker is set first, so that the box opened by ErrorMsg is a HeldBox. The packet
        // arrives while that call waits for its answer.
        RunAnswering<PacketUnderABox>({ID_OK}, [](CLoginMode&) {
            windowMgr.SetModalBoxMaker(HeldBox::Make);
            windowMgr.ErrorMsg("held", 0, 1, 0, 0, "message");
        });
        // The shift binds tighter than the or, so the two id bytes are joined low byte first.
        EXPECT_EQ(HeldBox::Updates(), c.updates) << std::hex << (c.packet[0] | c.packet[1] << 8);
    }
}

TEST_F(LoginPackets, TheSecondZoneAcceptanceKeepsTheUsersSignBoxStyle) {
    for (const int id : {PACKET_ZC_ACCEPT_ENTER, PACKET_ZC_ACCEPT_ENTER2}) {
        // A value neither packet carries, so 7 afterwards means untouched and 3 means taken from
        // the packet.
        g_session.m_signBoxStyle = 7;
        PeerBytes body(id == PACKET_ZC_ACCEPT_ENTER ? 9 : 11, 0);
        if (id == PACKET_ZC_ACCEPT_ENTER2) body[9] = 3;  // offset 11 of the packet
        CLoginMode mode;
        ASSERT_TRUE(Dispatch(mode, PeerPacket(id, body)));
        EXPECT_EQ(g_session.m_signBoxStyle, id == PACKET_ZC_ACCEPT_ENTER ? 7 : 3) << std::hex << id;
    }
}

TEST_F(LoginPackets, TheZoneEntryIsAppendedToThePingLogWhenItIsOn) {
    // The log is appended to, so an entry from an earlier run would break the checks on the file's
    // start and its number of entries.
    std::remove("PingLog.txt");
    // The run with the log off must clear the send times and the base too, but write nothing.
    for (int on : {0, 1}) {
        g_pingLogOn = on;
        g_session.m_serverName = "Aurel";
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "sample");
        std::snprintf(g_session.m_zoneServerAddr.ip, sizeof g_session.m_zoneServerAddr.ip, "10.1.2.3");
        // Filled again in each pass, because the zone entry empties the list.
        g_pingLog.sendTimes.assign(2, 5000u);
        g_pingLog.base = 5000;
        g_session.m_pingSamples.assign(1, 40u);
        CLoginMode mode;
        ASSERT_TRUE(Dispatch(mode, PeerPacket(PACKET_ZC_ACCEPT_ENTER, PeerBytes(9, 0))));
        // The ping log starts again; the keep-alive round trips are another list.
        EXPECT_TRUE(g_pingLog.sendTimes.empty());
        EXPECT_EQ(g_pingLog.base, 0u);
        EXPECT_EQ(g_session.m_pingSamples.size(), 1u);
    }
    // Switched off before the assertions below, since a failed ASSERT leaves the test at once and
    // would leave the log on.
    g_pingLogOn = 0;
    std::FILE* f = std::fopen("PingLog.txt", "rb");
    ASSERT_NE(f, nullptr);
    char text[256] = {};
    // One byte less than the buffer is read, which keeps a zero at the end.
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    std::string log;  // written in text mode: line ends as the system writes them
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] != '\r') log += text[i];
    // Found at position 0, the entry must open the file. The map name gets its .gat back, and the
    // text after "time:" is left unchecked because it changes with each run.
    EXPECT_EQ(log.find("\nserver:Aurel\nip:10.1.2.3\nmap:sample.gat\ntime:"), 0u) << log;
    // The first "server:" takes positions 1 to 7, so a search from 8 would find a second entry.
    EXPECT_EQ(log.find("server:", 8), std::string::npos);  // one entry: the run with the log on
}

}  // namespace
