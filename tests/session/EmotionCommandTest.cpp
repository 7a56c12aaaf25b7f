// The ten emotion shortcuts: message-text defaults and the registry's texts.
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "platform/file/Registry.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestIsolation.h"

#include <filesystem>
#include <fstream>

namespace {

const char kJoy[] = "/\xB1\xE2\xBB\xDD";  // /기쁨, the built-in text of entry 2

// Points g_settingsKey at a key of its own, so that stored texts neither come from nor reach the
// settings in use.
class EmotionCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedKey = g_settingsKey;
        g_settingsKey = TestSettingsKey("emotions");
    }
    void TearDown() override {
        // The inner key goes before its parent, and g_settingsKey is put back last because the
        // paths are built from it.
        DeleteRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\ShortCutList\\").c_str());
        DeleteRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\ShortCutList").c_str());
        DeleteRegistryKey(RegistryRoot::kLocalMachine, g_settingsKey.c_str());
        g_settingsKey = m_savedKey;
    }
    // ASSERT macros need a void function and leave only that function, so after a failure here the
    // calling test still goes on.
    static void Store(const char* name, const std::string& text) {
        void* key = OpenRegistryKey(RegistryRoot::kLocalMachine, (g_settingsKey + "\\ShortCutList\\").c_str(),
                                    RegistryAccess::kAll, true);
        ASSERT_NE(key, nullptr);
        // The size includes the terminating zero, as usual for a registry string.
        ASSERT_TRUE(SetRegistryValue(key, name, kRegistryString, text.c_str(),
                                     static_cast<std::uint32_t>(text.size() + 1)));
        CloseRegistryKey(key);
    }
    std::string m_savedKey;
};

TEST_F(EmotionCommandTest, WithoutTheKeyTheMessageTextsStand) {
    // Twelve stale entries show that the call rebuilds the list to ten and does not append to it.
    g_session.m_emotionCommands.assign(12, "x");
    g_session.InitEmotionCommands();
    ASSERT_EQ(g_session.m_emotionCommands.size(), 10u);
    EXPECT_EQ(g_session.m_emotionCommands[0], GetMsgString(544));
    EXPECT_EQ(g_session.m_emotionCommands[3], GetMsgString(547));
    // Message 548 is skipped: entries 0 to 3 use 544 to 547, and from entry 4 on the id is 545
    // plus the entry, so entry 9 uses 554.
    EXPECT_EQ(g_session.m_emotionCommands[4], GetMsgString(549));
    EXPECT_EQ(g_session.m_emotionCommands[9], GetMsgString(554));
}

TEST_F(EmotionCommandTest, StoredTextsReplaceTheDefaultsWithinTheirRoom) {
    Store("0", "/custom");
    Store("3", kJoy);  // not entry 3's default: kept as it stands
    // An empty stored text counts as none, and the default stays.
    Store("5", "");
    Store("6", std::string(49, 'a'));
    // The room is 50 bytes with the terminating zero: 49 characters fit, while 50 are refused as a
    // whole and the default stands, not a cut text.
    Store("7", std::string(50, 'b'));
    Store("8", std::string(52, 'c'));
    g_session.InitEmotionCommands();
    EXPECT_EQ(g_session.m_emotionCommands[0], "/custom");
    EXPECT_EQ(g_session.m_emotionCommands[3], kJoy);
    EXPECT_EQ(g_session.m_emotionCommands[5], GetMsgString(550));
    EXPECT_EQ(g_session.m_emotionCommands[6], std::string(49, 'a'));
    EXPECT_EQ(g_session.m_emotionCommands[7], GetMsgString(552));
    EXPECT_EQ(g_session.m_emotionCommands[8], GetMsgString(553));
}

TEST_F(EmotionCommandTest, AStoredBuiltInDefaultFollowsTheMessageTableInUse) {
    const int savedService = g_serviceType;
    std::filesystem::create_directories("data");
    {
        std::ofstream table("data/msgStringTable.txt", std::ios::binary);
        // Only message 546 differs; it is the one for entry 2, 544 + 2.
        for (int i = 0; i < 560; ++i) table << (i == 546 ? "/joy" : "text") << "#\r\n";
    }
    g_serviceType = 1;
    LoadMsgStringTable();
    // The stored text equals the built-in default of entry 2, so it counts as unchanged and
    // follows the loaded table. The same text under entry 3 is a custom one and stays.
    Store("2", kJoy);
    g_session.InitEmotionCommands();
    // Makes sure the table was really loaded; without it the next check could pass on the built-in
    // text.
    EXPECT_NE(std::string(GetMsgString(546)).find("/joy"), std::string::npos);
    EXPECT_EQ(g_session.m_emotionCommands[2], GetMsgString(546));
    // The service type goes back first, so that the reload runs under the saved service again.
    g_serviceType = savedService;
    LoadMsgStringTable();
}

}  // namespace
