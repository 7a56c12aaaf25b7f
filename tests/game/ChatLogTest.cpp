// The chat log switch and its files: one file per on-period, numbered after
// "Chat.txt"; lines are appended as shown, so nothing written is ever lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "session/WindowState.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "tests/game/CommandFixture.h"
#include "tests/support/DiskFile.h"

namespace {

class ChatLog : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        // A folder of the test's own stands for the program's folder.
        const std::string folder =
            CurrentFolder() + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        MakeFolder(folder.c_str());
        std::snprintf(g_curDir, sizeof g_curDir, "%s", folder.c_str());
        g_session.m_developerAccounts = {{static_cast<std::uint32_t>(g_session.m_userActorId), {7}}};
        CGameMode::m_isChatLogOn = 0;
        CGameMode::m_chatLogPath.clear();
    }
    static std::string Folder() { return std::string(g_curDir) + "\\Chat"; }
    static std::string Read(const std::string& path) { return ReadDiskFile(path); }
    static void Touch(const std::string& path) { WriteDiskFile(path, ""); }
};

}  // namespace

TEST_F(ChatLog, EachPeriodWritesItsOwnFileAndKeepsEveryLine) {
    // Three sessions of the program (the switch starts off with each run), the last after a crash.
    const char* const lines[] = {"Ann : hello", "Bob : 100% sure %s %d", "Cid : bye"};
    std::vector<std::string> paths;
    for (int run = 0; run < 3; ++run) {
        CGameMode::m_isChatLogOn = 0;
        m_rec.ToggleChatAutoSave();
        EXPECT_EQ(LastLine(), "Chatting Auto Save Start..");
        paths.push_back(CGameMode::m_chatLogPath);
        for (int i = 0; i <= run; ++i) m_rec.WriteChatLog(lines[i]);
    }
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], Folder() + "\\Chat.txt");
    EXPECT_EQ(paths[1], Folder() + "\\Chat001.txt");
    EXPECT_EQ(paths[2], Folder() + "\\Chat002.txt");
    EXPECT_EQ(Read(paths[0]), "Ann : hello\r\n");
    EXPECT_EQ(Read(paths[2]), "Ann : hello\r\nBob : 100% sure %s %d\r\nCid : bye\r\n");
    m_rec.ToggleChatAutoSave();
    EXPECT_EQ(LastLine(), "Chatting Auto Save END");
    m_rec.WriteChatLog("not logged");
    EXPECT_EQ(Read(paths[2]).find("not logged"), std::string::npos);
}

TEST_F(ChatLog, APeriodWithoutLinesLeavesNoFileAndTheNameIsTakenAgain) {
    m_rec.ToggleChatAutoSave();
    const std::string first = CGameMode::m_chatLogPath;
    m_rec.ToggleChatAutoSave();
    m_rec.ToggleChatAutoSave();
    EXPECT_EQ(CGameMode::m_chatLogPath, first);
    EXPECT_EQ(Read(first), "");
    // With "Chat.txt" and 001 present the next name is 002.
    Touch(Folder() + "\\Chat.txt");
    Touch(Folder() + "\\Chat001.txt");
    m_rec.ToggleChatAutoSave();
    m_rec.ToggleChatAutoSave();
    EXPECT_EQ(CGameMode::m_chatLogPath, Folder() + "\\Chat002.txt");
}

TEST_F(ChatLog, AFileWrittenBeforeIsNeverTruncated) {
    m_rec.ToggleChatAutoSave();
    const std::string path = CGameMode::m_chatLogPath;
    m_rec.WriteChatLog("first");
    // Another program (or a crash mid-line) leaves a partial line: the next line goes after it.
    {
        CSystemFile other;
        ASSERT_TRUE(other.Open(path.c_str(), CSystemFile::kAppend));
        EXPECT_TRUE(other.Write("partial", 7));
    }
    m_rec.WriteChatLog("second");
    EXPECT_EQ(Read(path), "first\r\npartialsecond\r\n");
}

TEST_F(ChatLog, OnlyForPrivilege7) {
    g_session.m_developerAccounts.clear();
    m_rec.ToggleChatAutoSave();
    EXPECT_EQ(CGameMode::m_isChatLogOn, 0);
    EXPECT_EQ(LastLine(), Msg(95));
    EXPECT_EQ(LastColour(), 0x00FFFFu);
    // Typed as a command, the same.
    Run(104);
    EXPECT_EQ(CGameMode::m_isChatLogOn, 0);
}
