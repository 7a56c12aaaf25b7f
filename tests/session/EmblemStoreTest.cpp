/*
 * Checks how the session keeps guild emblems as files named server_guild_version.ebm in
 * kEmblemFolder, and how it reloads the common sprites. The emblem tests plant files with Put,
 * call StoreGuildEmblem and compare the folder through Files and Read. The store works on two
 * globals: the server name in g_session, which goes into the file names, and g_guildInfo, whose
 * version moves only when the emblem belongs to the own guild.
 */
#include "engine/EngineSettings.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "session/tables/EmblemStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

class EmblemStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_guildInfo.Reset();
        g_session.m_serverName = "Vale";
    }
    void TearDown() override {
        g_session.m_serverName.clear();
        g_guildInfo.Reset();
        // Leftover files would show in the next test's Files(). remove_all accepts a missing
        // folder, so a test that writes nothing is fine.
        fs::remove_all(kEmblemFolder);
    }
    static void Put(const std::string& name, const std::string& bytes) {
        fs::create_directories(kEmblemFolder);
        // Binary mode keeps every byte as given. The temporary stream closes at the end of the
        // statement, so the file is complete before the store looks at it.
        std::ofstream(fs::path(kEmblemFolder) / name, std::ios::binary) << bytes;
    }
    static std::set<std::string> Files() {
        std::set<std::string> names;
        // directory_iterator throws when the folder is missing, so a Put or a successful store
        // must come first.
        for (const auto& entry : fs::directory_iterator(kEmblemFolder)) names.insert(entry.path().filename().string());
        return names;
    }
    static std::string Read(const std::string& name) {
        std::ifstream in(fs::path(kEmblemFolder) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(EmblemStoreTest, ANewVersionReplacesTheGuildsOlderFiles) {
    g_guildInfo.m_guildId = 7;
    Put("Vale_7_1.ebm", "old");
    Put("Vale_7_3.ebm", "older");
    // An old file without write permission has to go as well: the list below no longer holds it.
    fs::permissions(fs::path(kEmblemFolder) / "Vale_7_3.ebm", fs::perms::owner_write, fs::perm_options::remove);
    Put("Vale_8_2.ebm", "other guild");
    // This name also starts with Vale_7_, so deleting by that prefix alone would take another
    // server's emblem.
    Put("Vale_7_5_2.ebm", "guild 5 of the server Vale_7");
    Put("Other_7_2.ebm", "other server");
    // The 0 and 0xFF bytes show that the emblem is written by its length, not as text that ends at
    // the first zero.
    const std::uint8_t emblem[] = {'E', 0, 'B', 0xFF};
    g_session.StoreGuildEmblem(7, 4, emblem, sizeof emblem);
    EXPECT_EQ(Files(), (std::set<std::string>{"Vale_7_4.ebm", "Vale_8_2.ebm", "Vale_7_5_2.ebm", "Other_7_2.ebm"}));
    EXPECT_EQ(Read("Vale_7_4.ebm"), std::string("E\0B\xFF", 4));
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 4);

    g_session.StoreGuildEmblem(9, 2, emblem, 2);  // another guild: the own version stays
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 4);
    EXPECT_EQ(Read("Vale_9_2.ebm"), std::string("E\0", 2));
}

TEST_F(EmblemStoreTest, ServerNamesAreCleanedAlikeForEveryUse) {
    EXPECT_EQ(EmblemServerName("Vale"), "Vale");
    EXPECT_EQ(EmblemServerName("a*b?c:d\\e/f\"g<h>i|j\x01k"), "a_b_c_d_e_f_g_h_i_j_k");
    // Bytes from 0x80 up are negative in a signed char; a plain test for control characters below
    // 0x20 would replace them, but they must stay.
    EXPECT_EQ(EmblemServerName("\xB0\xA1 Server"), "\xB0\xA1 Server");

    g_session.m_serverName = "..\\Mid*gard";
    // The old file has the cleaned name. It is replaced only if the search for old versions, the
    // writing and GetEmblemFileName all clean the name alike.
    Put(".._Mid_gard_3_1.ebm", "old");
    const std::uint8_t emblem[] = {1, 2, 3};
    g_session.StoreGuildEmblem(3, 2, emblem, sizeof emblem);
    char name[CSession::kPathSize];
    g_session.GetEmblemFileName(name, 3, 2);
    EXPECT_STREQ(name, ".._Mid_gard_3_2.ebm");
    EXPECT_EQ(Files(), std::set<std::string>{name});
    EXPECT_FALSE(fs::exists("Mid*gard_3_2.ebm"));
}

TEST_F(EmblemStoreTest, ANegativeLengthIsRefused) {
    g_guildInfo.m_guildId = 7;
    g_guildInfo.m_emblemVersion = 3;
    Put("Vale_7_3.ebm", "kept");
    const std::uint8_t emblem[] = {1};
    g_session.StoreGuildEmblem(7, 4, emblem, -1);
    // Null with a positive length is refused like a negative length, before any old file is
    // deleted or the version changes.
    g_session.StoreGuildEmblem(7, 4, nullptr, 5);
    EXPECT_EQ(Files(), std::set<std::string>{"Vale_7_3.ebm"});
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 3);
    g_session.StoreGuildEmblem(7, 5, nullptr, 0);  // an empty emblem is still an emblem
    EXPECT_EQ(Files(), std::set<std::string>{"Vale_7_5.ebm"});
}

TEST_F(EmblemStoreTest, MissingCommonSpritesAreSkippedAndTheHalvingStays) {
    EngineSettings& settings = GetEngineSettings();
    // Two different values, so that swapping them on the way back would show.
    settings.sprHalveWidth = 1;
    settings.sprHalveHeight = 0;
    g_session.ReloadCommonSprites();
    EXPECT_TRUE(g_session.m_commonSprites.empty());
    EXPECT_EQ(settings.sprHalveWidth, 1);
    EXPECT_EQ(settings.sprHalveHeight, 0);
    // The settings are global, so the halving must not reach later tests.
    settings.sprHalveWidth = 0;
}

}  // namespace
