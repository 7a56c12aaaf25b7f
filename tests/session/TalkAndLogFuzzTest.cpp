// Mutated chat prohibition logs and talk tables: no crash, no hang, and what
// is kept stays within its fields.
#include "app/startup/GameHooks.h"
#include "session/ChatBanLog.h"
#include "session/GameLink.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/ByteMutator.h"
#include "tools/writers/SessionDataWriter.h"

#include <cstring>

namespace {

FileBytes Bytes(const std::string& text) { return FileBytes(text.begin(), text.end()); }

// The seeds include an account of 31 characters, the longest that leaves room for the terminator
// in a 32-byte field, an empty character name, and a log without entries.
TEST(TalkAndLogFuzz, MutatedProhibitionLogsParseWithinTheirFields) {
    ProhibitionLogEntry a;
    a.account = "acct1";
    a.character = "Brisk";
    a.server = "Vale";
    a.actorId = 11;
    ProhibitionLogEntry b = a;
    b.account = std::string(31, 'x');
    b.character = "";
    const std::vector<FileBytes> seeds = {WriteProhibitionLog({a}), WriteProhibitionLog({a, b, a}),
                                          WriteProhibitionLog({})};
    int parsedWhole = 0;
    // An ASSERT inside the lambda ends only that call, not the surrounding test, which is why each
    // message carries the index i of the mutated file.
    ForEachMutatedFile(seeds, 20261215u, 100000, {32, 33, 31, 3, 1000000}, [&](const FileBytes& file, int i) {
        std::vector<ChatBanRecord> records;
        // Counts the files that parsed whole. Records are checked after a failed parse too, since
        // the parser may have kept some before it stopped.
        parsedWhole += ParseChatBanLog(file.data(), file.size(), records);
        // Each record must be backed by at least 16 bytes of input, so a 64-byte file may yield 4
        // at most. A damaged count field therefore cannot inflate the list.
        ASSERT_LE(records.size(), file.size() / 16) << i;
        for (const ChatBanRecord& r : records) {
            // strnlen stops at 32 and returns 32 if it meets no zero, so a result below 32 proves
            // that the terminator lies inside the field without reading past it.
            ASSERT_LT(strnlen(r.m_accountName, 32), 32u) << i;
            ASSERT_LT(strnlen(r.m_characterName, 32), 32u) << i;
            ASSERT_LT(strnlen(r.m_logServerName, 32), 32u) << i;
        }
        // What was kept writes back as a file that parses whole.
        if (i % 16 == 0) {
            const std::vector<std::uint8_t> again = WriteChatBanLog(records);
            std::vector<ChatBanRecord> reread;
            ASSERT_TRUE(ParseChatBanLog(again.data(), again.size(), reread)) << i;
            ASSERT_EQ(reread.size(), records.size()) << i;
        }
    });
    // If no mutated file parsed whole, the loop would have exercised nothing but the failure path.
    EXPECT_GT(parsedWhole, 0);
}

TEST(TalkAndLogFuzz, MutatedTalkTablesAnswerOrStayEmpty) {
    const auto files = SampleSessionFiles("jellop");
    const std::vector<FileBytes> seeds = {Bytes(files.at("PetTalkTable.xml")), Bytes(files.at("MonsterTalkTable.xml")),
                                          Bytes(files.at("MonsterSkillInfo.xml"))};
    // The current link is copied and only actorName is replaced, so the other hooks stay
    // connected.
    SessionGameLink link = GetSessionGameLink();
    // A speaker without a name gets no line at all, so every id is given one to let the formatting
    // run.
    link.actorName = [](int) { return std::string("Speaker"); };
    SetSessionGameLink(link);
    g_session.InitJobNameTable();
    CSession& s = g_session;
    ForEachMutatedFile(seeds, 7u, 100000, {}, [&](const FileBytes& file, int i) {
        const char* first = reinterpret_cast<const char*>(file.data());
        // The documents take a pointer range, so the data needs no terminator; an empty file gives
        // first equal to last.
        const char* last = first + file.size();
        std::string line;
        int action = 0, loopType = 0;
        switch (i % 3) {
        case 0:
            s.m_petTalkDoc.Load(first, last);
            s.GetPetTalk(1002, 0, 0, line);
            s.GetPetTalk(1002, 3, 4, line);
            break;
        case 1:
            s.m_monsterTalkDoc.Load(first, last);
            s.GetMonsterTalk(1002, 0, 0, line, 1);
            s.GetMonsterTalk(1002, 2, 28, line, 1);
            // rfind with position 0 tests for a prefix only. The line holds the result of the
            // second call, which may be empty.
            ASSERT_TRUE(line.empty() || line.rfind("Speaker : ", 0) == 0) << i;
            break;
        default:
            s.m_monsterSkillInfoDoc.Load(first, last);
            s.GetMonsterSkillInfo("JELLOP", 1, action, loopType);
            break;
        }
    });
    ConnectGameHooks();  // start-up's entries again
}

}  // namespace
