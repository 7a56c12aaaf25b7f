// The chat prohibition log: its file read field by field, appended to, a
// damaged file, deletions and the per-actor counts with their requests.
#include "app/startup/GameHooks.h"
#include "session/ChatBanLog.h"
#include "session/GameLink.h"
#include "res/file/File.h"
#include "tests/session/SessionFixture.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A log file made by hand, byte by byte, in the file's layout.
struct HandLog {
    Bytes bytes;
    // Writes the low byte first: the time in Record, 0x00100509, goes out as 09 05 10 00. Shifting
    // the value, instead of copying its memory, keeps this layout fixed whatever the machine's
    // byte order.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Text(const std::string& text) {
        // The stored length counts the closing zero, so "Vale" takes nine bytes: the number 5,
        // four letters and the zero.
        U32(static_cast<std::uint32_t>(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    // Appends one record in file order: three texts, then five numbers. The count at the head of
    // the file is not touched, so a test must write it first with U32, and may make it disagree
    // with the records on purpose.
    void Record(const std::string& account, const std::string& name, const std::string& server, int id,
                int minutes) {
        Text(account);
        Text(name);
        Text(server);
        // The id goes in twice because a record holds two of them, read back as m_actorId and
        // m_foundActorId.
        U32(static_cast<std::uint32_t>(id));
        U32(static_cast<std::uint32_t>(id));
        U32(static_cast<std::uint32_t>(minutes));
        // The date is packed into one number, with the year above bit 16 and the month and day in
        // a byte each. The time below is packed the same way from hour, minute and second.
        U32(2026u << 16 | 12u << 8 | 15u);
        U32(16u << 16 | 5u << 8 | 9u);
    }
};

Bytes ReadFileBytes(const char* path) {
    // Binary mode keeps "\r\n" as two bytes, which the check on the text log needs. A file that
    // can't be opened yields an empty vector, and SaveWritesBothFilesAndAnEmptyLogTouchesNeither
    // relies on that.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const char* path, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends, and the log
    // can be read straight afterwards. An existing file is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Held in a function static so that the lambdas in SetUp can reach it without a capture. It
// outlives each test, which is why SetUp clears it; Requests works the same way.
std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}
std::vector<int>& Requests() {
    static std::vector<int> requests;
    return requests;
}

class ChatBanLogTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // A ban is appended to the log already on disk, so a file left by an earlier test would
        // change the counts. It does not matter if there is nothing to remove.
        std::remove("ProhibitionLog.gd");
        std::remove("ProhibitionLog.txt");
        g_session.m_prohibitionLog.clear();
        g_session.m_accountNameRequests.clear();
        g_session.m_serverName = "Vale";
        Boxes().clear();
        Requests().clear();
        // Works on a copy of the current link, so the entries not replaced here keep their values.
        SessionGameLink link = GetSessionGameLink();
        // Every positive id counts as present, but only 7 has a name. So 8 and 99 are actors
        // without records, while -1 and -3 are not in the world.
        link.hasActor = [](int id) { return id > 0; };
        link.actorName = [](int id) { return id == 7 ? std::string("Ardent") : std::string(); };
        link.requestAccountName = [](int id) { Requests().push_back(id); };
        link.okBox = [](const char* text) { Boxes().push_back(text); };
        SetSessionGameLink(link);
    }
    void TearDown() override {
        // Without this the lambdas from SetUp would stay in the link for the tests that follow.
        ConnectGameHooks();  // start-up's entries again
        g_session.m_serverName.clear();
        SessionFixture::TearDown();
    }
};

TEST_F(ChatBanLogTest, HandMadeFileIsReadFieldByField) {
    HandLog log;
    log.U32(2);
    log.Record("acct1", "Brisk", "Vale", 11, 30);
    log.Record(kUnassignedAccountName, "Corvin", "Other", 12, 5);
    WriteFileBytes("ProhibitionLog.gd", log.bytes);
    g_session.ReadChatBanLog();
    const auto& records = g_session.m_prohibitionLog;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].m_accountName, "acct1");
    EXPECT_STREQ(records[0].m_characterName, "Brisk");
    EXPECT_STREQ(records[0].m_logServerName, "Vale");
    EXPECT_EQ(records[0].m_actorId, 11);
    EXPECT_EQ(records[0].m_foundActorId, 11);
    EXPECT_EQ(records[0].m_banMinutes, 30);
    EXPECT_EQ(records[0].m_logDate, 2026u << 16 | 12u << 8 | 15u);
    EXPECT_EQ(records[0].m_logTime, 16u << 16 | 5u << 8 | 9u);
    EXPECT_STREQ(records[1].m_logServerName, "Other");
    EXPECT_EQ(records[1].m_banMinutes, 5);
}

TEST_F(ChatBanLogTest, BanAppendsOneRecordKeepingTheOldBytes) {
    HandLog log;
    log.U32(1);
    log.Record("acct1", "Brisk", "Vale", 11, 30);
    WriteFileBytes("ProhibitionLog.gd", log.bytes);
    g_session.ReadChatBanLog();
    g_session.AddChatBanRecord(7, 60);

    const Bytes after = ReadFileBytes("ProhibitionLog.gd");
    // Also guards the comparison below, which would run past the end of a shorter file.
    ASSERT_GT(after.size(), log.bytes.size());
    EXPECT_EQ(after[0], 2);  // the count grew by one
    // The first four bytes are the count, which has to change; all the old record bytes after it
    // must be the same.
    EXPECT_TRUE(std::equal(log.bytes.begin() + 4, log.bytes.end(), after.begin() + 4));
    std::vector<ChatBanRecord> reread;
    ASSERT_TRUE(ParseChatBanLog(after.data(), after.size(), reread));
    ASSERT_EQ(reread.size(), 2u);
    // The account name is not known when the ban is made, so the record carries the placeholder.
    // The character name comes from the link's actorName and the server name from the session.
    EXPECT_STREQ(reread[1].m_accountName, kUnassignedAccountName);
    EXPECT_STREQ(reread[1].m_characterName, "Ardent");
    EXPECT_STREQ(reread[1].m_logServerName, "Vale");
    EXPECT_EQ(reread[1].m_banMinutes, 60);
}

TEST_F(ChatBanLogTest, FirstBanWithoutAFileCreatesItWithOneRecord) {
    g_session.ReadChatBanLog();
    EXPECT_TRUE(g_session.m_prohibitionLog.empty());
    g_session.AddChatBanRecord(7, 10);
    const Bytes file = ReadFileBytes("ProhibitionLog.gd");
    std::vector<ChatBanRecord> records;
    ASSERT_TRUE(ParseChatBanLog(file.data(), file.size(), records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].m_accountName, kUnassignedAccountName);
    // An actor the world does not hold is not logged.
    g_session.AddChatBanRecord(-3, 10);
    EXPECT_EQ(g_session.m_prohibitionLog.size(), 1u);
}

TEST_F(ChatBanLogTest, DamagedFileKeepsWhatItReadAndIsWrittenAgainFromMemory) {
    HandLog good;
    good.U32(3);  // claims three, holds one good record and a damaged one
    good.Record("acct1", "Brisk", "Vale", 11, 30);
    HandLog damaged = good;
    damaged.U32(40);  // a length above 32
    damaged.bytes.insert(damaged.bytes.end(), 40, 'x');
    WriteFileBytes("ProhibitionLog.gd", damaged.bytes);
    g_session.ReadChatBanLog();
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 1u);
    EXPECT_STREQ(g_session.m_prohibitionLog[0].m_characterName, "Brisk");

    // Appending behind the damaged bytes would leave the new record out of the parser's reach. The
    // file is written anew instead, with Brisk from memory and Ardent behind it, and a count of
    // two in place of the false three.
    g_session.AddChatBanRecord(7, 15);
    const Bytes file = ReadFileBytes("ProhibitionLog.gd");
    std::vector<ChatBanRecord> records;
    ASSERT_TRUE(ParseChatBanLog(file.data(), file.size(), records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].m_characterName, "Brisk");
    EXPECT_STREQ(records[1].m_characterName, "Ardent");
}

TEST(ChatBanLogFormat, TruncationAtEveryByteKeepsTheWholeRecordsBeforeIt) {
    HandLog log;
    log.U32(2);
    log.Record("a", "Brisk", "Vale", 1, 2);
    // The count takes 4 bytes and the first record 45, so this is 49. A cut at 48 must give no
    // record and a cut at 49 one, yet both parses return false because the count promises two.
    const std::size_t firstEnd = log.bytes.size();
    log.Record("bb", "Corvin", "Vale", 3, 4);
    for (std::size_t size = 0; size < log.bytes.size(); ++size) {
        std::vector<ChatBanRecord> records;
        EXPECT_FALSE(ParseChatBanLog(log.bytes.data(), size, records)) << size;
        EXPECT_EQ(records.size(), size >= firstEnd ? 1u : 0u) << size;
    }
    std::vector<ChatBanRecord> records;
    EXPECT_TRUE(ParseChatBanLog(log.bytes.data(), log.bytes.size(), records));
    // Writing the parsed records must give the same bytes back, so reader and writer agree on the
    // layout.
    EXPECT_EQ(WriteChatBanLog(records), log.bytes);
}

TEST(ChatBanLogFormat, TextLengthsOutsideOneToThirtyTwoOrWithoutTerminatorAreRefused) {
    struct Case {
        std::uint32_t length;
        bool terminated;
        bool accepted;
    };
    // The length includes the closing zero: 1 is an empty name and 32 holds 31 letters. The last
    // case has an allowed length, but five letters and no zero.
    const Case cases[] = {{0, true, false}, {1, true, true}, {32, true, true}, {33, true, false}, {5, false, false}};
    for (const Case& c : cases) {
        HandLog log;
        log.U32(1);
        log.U32(c.length);
        for (std::uint32_t i = 0; i < c.length; ++i)
            log.bytes.push_back(i + 1 == c.length && c.terminated ? 0 : 'n');
        log.Text("Brisk");
        log.Text("Vale");
        // Two ids, minutes, date and time. The rest of the record is well formed, so only the
        // account name can decide the result.
        for (int i = 0; i < 5; ++i) log.U32(1);
        std::vector<ChatBanRecord> records;
        EXPECT_EQ(ParseChatBanLog(log.bytes.data(), log.bytes.size(), records), c.accepted) << c.length;
        if (c.accepted) {
            EXPECT_EQ(std::strlen(records.at(0).m_accountName), c.length - 1);
        }
    }
}

TEST_F(ChatBanLogTest, LiftRemovesTheLaterRecordOnlyForEnoughMinutes) {
    g_session.AddChatBanRecord(7, 30);
    g_session.m_serverName = "Elsewhere";
    g_session.AddChatBanRecord(7, 50);
    // 49 would cover the older ban of 30 minutes, but only the latest record of the actor is
    // weighed, so neither goes.
    g_session.DeleteChatBanRecord(7, 49);  // fewer minutes than the later ban
    EXPECT_EQ(g_session.m_prohibitionLog.size(), 2u);
    g_session.DeleteChatBanRecord(7, 50);  // the later one, made on another server
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 1u);
    EXPECT_EQ(g_session.m_prohibitionLog[0].m_banMinutes, 30);
    // The link knows actor 99, but the log has no record for it, so this call ends in the third
    // box, the one for failure.
    g_session.DeleteChatBanRecord(99, 1000);
    ASSERT_EQ(Boxes().size(), 3u);
    // "...삭제 안함...", "...삭제 성공", "...삭제 실패..." in code page 949.
    EXPECT_NE(Boxes()[0].find("\xBE\xC8\xC7\xD4"), std::string::npos);
    EXPECT_NE(Boxes()[1].find("\xBC\xBA\xB0\xF8"), std::string::npos);
    EXPECT_NE(Boxes()[2].find("\xBD\xC7\xC6\xD0"), std::string::npos);
    // Deleting wrote nothing: the next start reads both records again.
    g_session.m_prohibitionLog.clear();
    g_session.ReadChatBanLog();
    EXPECT_EQ(g_session.m_prohibitionLog.size(), 2u);
}

TEST_F(ChatBanLogTest, CountsSkipOtherServersAndRequestTheAccountNameOnce) {
    g_session.AddChatBanRecord(7, 30);
    g_session.AddChatBanRecord(7, 40);
    g_session.m_serverName = "Other";
    g_session.AddChatBanRecord(7, 50);
    g_session.m_serverName = "Vale";
    EXPECT_EQ(g_session.FindChatBanRecords(-1), -1);
    // Two of the three records were made on "Vale"; the one from "Other" is left out.
    EXPECT_EQ(g_session.FindChatBanRecords(7), 2);
    EXPECT_EQ(g_session.FindChatBanRecords(7), 2);
    // Both counts met records without an account name, but the request goes out only the first
    // time, as the id is then remembered in m_accountNameRequests.
    EXPECT_EQ(Requests(), std::vector<int>{7});
    EXPECT_EQ(g_session.CountChatBanRecordsByName("Ardent"), 2);
    // Forgets the remembered request, so the check at the end can't pass merely because an old
    // entry holds a new request back.
    g_session.RemovePairsById(7);
    EXPECT_TRUE(g_session.m_accountNameRequests.empty());
    // A named record on this server: no more requests.
    SetChatBanText(g_session.m_prohibitionLog[0].m_accountName, "acct7");
    EXPECT_EQ(g_session.FindChatBanRecords(8), 0);
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ChatBanLogTest, SaveWritesBothFilesAndAnEmptyLogTouchesNeither) {
    g_session.SaveChatBanLog();
    EXPECT_TRUE(ReadFileBytes("ProhibitionLog.gd").empty());
    g_session.AddChatBanRecord(7, 30);
    // Changes the record in memory only; the file still holds the placeholder until SaveChatBanLog
    // writes it again.
    SetChatBanText(g_session.m_prohibitionLog[0].m_accountName, "acct7");
    g_session.SaveChatBanLog();
    const Bytes text = ReadFileBytes("ProhibitionLog.txt");
    const std::string line(text.begin(), text.end());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // What follows the minutes is not compared.
    EXPECT_EQ(line.rfind("acct7 - Ardent - Vale - 7 - 7 - 30", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    const Bytes file = ReadFileBytes("ProhibitionLog.gd");
    std::vector<ChatBanRecord> records;
    ASSERT_TRUE(ParseChatBanLog(file.data(), file.size(), records));
    EXPECT_STREQ(records.at(0).m_accountName, "acct7");
}

TEST(ChatBanLogNumber, EachNumberIsDecimalAndTheSeparator) {
    {
        // The inner block ends the file object's life before the bytes are read back.
        CFile file;
        ASSERT_TRUE(file.Open("numbers.txt", CFile::kWrite));
        // INT32_MIN is the awkward one, since its positive counterpart does not fit in 32 bits.
        // The separator follows the last number too.
        for (std::int32_t value : {0, 7, -30, INT32_MAX, INT32_MIN}) WriteLogNumber(file, value);
    }
    const Bytes bytes = ReadFileBytes("numbers.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0 - 7 - -30 - 2147483647 - -2147483648 - ");
}

}  // namespace
