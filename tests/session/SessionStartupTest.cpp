// The session's whole start-up order over generated data files, and the
// reloads and list resets that follow it.
#include "app/config/ClientInfo.h"
#include "platform/file/Registry.h"
#include "session/GameOptionFlags.h"
#include "session/tables/WordList.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestIsolation.h"
#include "tools/writers/SessionDataWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

void WriteFile(std::string name, const std::string& bytes) {
    // Table names use backslashes; turning them into slashes lets the path split into folders,
    // which are then created. The name is taken by value so it can be changed.
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::filesystem::path path(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the line ends as given, and the temporary stream closes the file before
    // the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Failures come back as marker texts instead of an empty string. They do not end in a backslash,
// so the caller's check fails and prints which step went wrong.
std::string ReadClientPath(const char* valueName) {
    void* key = OpenRegistryKey(RegistryRoot::kCurrentUser, "Software\\Vornetz\\QuorvaleOnline", RegistryAccess::kRead,
                                false);
    if (!key) return "<no key>";
    char data[300] = {};
    // The size goes in as the room available and comes back as the length read. One byte is held
    // back, so the zeroed buffer keeps a terminator.
    std::uint32_t size = sizeof data - 1, type = 0;
    const bool read = QueryRegistryValue(key, valueName, &type, data, &size) == RegistryStatus::kOk;
    // Closed before the result is looked at, so both ways out release the key.
    CloseRegistryKey(key);
    if (!read) return "<no value>";
    std::string text(data, size);
    while (!text.empty() && text.back() == 0) text.pop_back();  // the system may add a terminator
    return text;
}

class SessionStartupTest : public SessionFixture {
protected:
    // The data files have to be on disk before a test calls Init, which reads them from there.
    void SetUp() override {
        SessionFixture::SetUp();
        for (const auto& file : SampleSessionFiles("jellop")) WriteFile("data\\" + file.first, file.second);
        ProhibitionLogEntry entry;
        entry.account = "acct1";
        entry.character = "Brisk";
        entry.server = "Vale";
        entry.actorId = entry.foundActorId = 11;
        entry.minutes = 30;
        // The same entry is written twice, and a later count of 2 shows that equal entries are not
        // merged.
        const std::vector<std::uint8_t> log = WriteProhibitionLog({entry, entry});
        WriteFile("ProhibitionLog.gd", std::string(log.begin(), log.end()));
        m_serverType = g_serverType;
    }
    void TearDown() override {
        g_serverType = m_serverType;
        SessionFixture::TearDown();
    }
    int m_serverType = 0;
};

TEST_F(SessionStartupTest, StartUpLoadsEveryTableFromTheDataFiles) {
    WriteFile("data\\ChatWndInfo_U.lua", "SavedLayout = 1\r\n");  // no ChatSubWnd_1: the shipped layout follows
    // The client paths are stored under a registry key of the current user, outside this process,
    // so the lock is held while the test writes and reads them.
    SharedSettingsKeyLock lock;
    ASSERT_TRUE(lock.Held());
    g_serverType = 1;
    // Emptied first, so the two entries found below come from RecordClientPaths, before Init has
    // run.
    g_session.m_prohibitionLog.clear();
    g_session.RecordClientPaths();
    const std::string folder = ReadClientPath("VaskelPath");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\') << folder;
    EXPECT_EQ(g_session.m_prohibitionLog.size(), 2u);
    EXPECT_EQ(g_session.GetPetReaction(3, 4, 4), 30);

    g_session.AddIgnoreName("kept");
    g_session.Init();
    EXPECT_EQ(g_mannerWordList.Count(), 2u);
    EXPECT_TRUE(g_mannerWordList.ContainsListedWord("what an ogrespeak!"));
    std::string line;
    g_session.GetPetTalk(1002, 0, 0, line);
    // This talk key has two lines and either may be chosen, so the test accepts both.
    EXPECT_TRUE(line == "Yum!" || line == "More please.") << line;
    g_session.GetPetTalk(1002, 3, 4, line);
    EXPECT_EQ(line, "Full & happy.");
    EXPECT_EQ(g_session.m_partyBookingList.m_regionNames, (std::vector<std::string>{"Northreach", "Saltmere"}));
    ASSERT_EQ(g_session.m_partyBookingList.m_regionMaps.at(2).size(), 2u);
    // The bytes from lowest to highest are 200, 220 and 255, in the order the script returns them.
    EXPECT_EQ(g_session.m_partyBookingList.m_regionMaps.at(2)[0].second, 0xFFDCC8u);
    EXPECT_EQ(g_session.m_canDragWnd, 1);
    EXPECT_EQ(g_session.m_emotionCommands.size(), 10u);
    EXPECT_EQ(g_session.m_isLoginOut, 1);
    EXPECT_EQ(g_session.IsIgnoredName("kept"), 1);  // the ignore lists outlive start-up

    // Each reload replaces the words instead of adding them again.
    g_session.ReloadTextTables();
    // The second call starts from lists the first one has just filled, so words added twice would
    // raise the count.
    g_session.ReloadTextTables();
    EXPECT_EQ(g_mannerWordList.Count(), 2u);
}

// Start-up resets the player's values that the server sends later, so the windows show these until then:
// each one is spoilt first.
TEST_F(SessionStartupTest, StartUpResetsThePlayerState) {
    CSession& s = g_session;
    struct Value {
        const char* name;
        // Returns a reference, so one entry serves for spoiling the value and for reading it after
        // Init.
        std::function<int&()> at;
        int expected;
    };
    std::vector<Value> values = {
        {"base experience", [&]() -> int& { return s.m_statusValues[1]; }, 0},
        {"job experience", [&]() -> int& { return s.m_statusValues[2]; }, 0},
        {"status points", [&]() -> int& { return s.m_statusValues[9]; }, 0},
        {"base experience needed", [&]() -> int& { return s.m_statusValues[22]; }, 999999},
        {"job experience needed", [&]() -> int& { return s.m_statusValues[23]; }, 999999},
        {"arrow", [&]() -> int& { return s.m_arrowIndex; }, 0},
        {"cart count", [&]() -> int& { return s.m_cartCount; }, 0},
        {"cart most", [&]() -> int& { return s.m_cartMaxCount; }, 0},
        {"cart weight", [&]() -> int& { return s.m_cartWeight; }, 0},
        {"cart most weight", [&]() -> int& { return s.m_cartMaxWeight; }, 0},
        {"shop rows", [&]() -> int& { return s.m_shopMaxItems; }, 13},
        {"buying store rows", [&]() -> int& { return s.m_buyingStoreMaxItems; }, 5},
        {"attack range", [&]() -> int& { return s.m_attackRange; }, 20},
        {"item snap", [&]() -> int& { return s.m_isItemSnap; }, 0},
        {"skill snap", [&]() -> int& { return s.m_monsterSnapOn_Skill; }, 1},
        {"snap without skill", [&]() -> int& { return s.m_monsterSnapOn_NoSkill; }, 0},
        {"monster snap", [&]() -> int& { return s.m_monsterSnapOn; }, 1},
        {"miss effect", [&]() -> int& { return s.m_bMakeMissEffect; }, 1},
        {"/noctrl", [&]() -> int& { return s.m_isNoCtrl; }, 0},
        {"/aura", [&]() -> int& { return g_optionFlags.m_isAuraOn; }, 1},
        {"/noshift", [&]() -> int& { return g_optionFlags.m_isNoShift; }, 0},
        {"/skillfail", [&]() -> int& { return s.m_isShowSkillFailMsg; }, 1},
        {"/loginout", [&]() -> int& { return s.m_isLoginOut; }, 1},
        {"/shopping", [&]() -> int& { return g_optionFlags.m_isOneClickShopping; }, 0},
        {"/quickspell", [&]() -> int& { return g_optionFlags.m_isQuickSpell; }, 0},
        {"/quickspell2", [&]() -> int& { return g_optionFlags.m_isQuickSpell2; }, 0},
        {"/notalkmsg", [&]() -> int& { return s.m_isHideTalkMsg; }, 0},
        {"/notalkmsg2", [&]() -> int& { return s.m_isHideTalkMsg2; }, 0},
        {"/notrade", [&]() -> int& { return s.m_isTradeRefused; }, 0},
        {"party experience", [&]() -> int& { return s.m_partyExpShare; }, 0},
        {"party pick-up", [&]() -> int& { return s.m_partyItemPickup; }, 0},
        {"party sharing", [&]() -> int& { return s.m_partyItemShare; }, 0},
    };
    for (int row = 0; row < 6; ++row) {
        // The row is captured by value because the function runs after the loop has ended. The six
        // raise costs are status values 32 to 37.
        values.push_back({"raise cost", [&s, row]() -> int& { return s.m_statusValues[32 + row]; }, 2});
        values.push_back({"stat bonus", [&s, row]() -> int& { return s.m_statBonus[row]; }, 0});
    }
    // Covers both ends, so 14 derived values, 41 to 54, are added.
    for (int id = 41; id <= 54; ++id)
        values.push_back({"derived value", [&s, id]() -> int& { return s.m_statusValues[id]; }, 0});
    s.m_battleSide = 2;
    s.m_signBoxStyle = 3;
    // Adding 7 makes each value differ from its expected one, 0 becoming 7 and 999999 becoming
    // 1000006. A check below can pass only if Init wrote the value.
    for (const Value& v : values) v.at() = v.expected + 7;
    s.Init();
    for (const Value& v : values) EXPECT_EQ(v.at(), v.expected) << v.name;
    EXPECT_EQ(s.m_battleSide, 0);
    EXPECT_EQ(s.m_signBoxStyle, 0);
    // The status window's raise costs and the experience gauge's need read these.
    EXPECT_EQ(s.GetStatusValue(32), 2);
    EXPECT_EQ(s.GetStatusValue(22), 999999);
}

TEST_F(SessionStartupTest, SavedChatLayoutWithItsTableStandsAlone) {
    // This saved file defines ChatSubWnd_1, so the shipped layout is not loaded over it. The
    // shipped one would set CanDragWnd to 1, as the first start-up test shows, so 0 proves the
    // saved file stood alone.
    WriteFile("data\\ChatWndInfo_U.lua", "ChatSubWnd_1 = {}\r\nCanDragWnd = 0\r\n");
    g_session.Init();
    EXPECT_EQ(g_session.m_canDragWnd, 0);
}

TEST_F(SessionStartupTest, ListResetsOfTheLoginAndTheShops) {
    CSession& s = g_session;
    s.m_isPartyLeader = 1;
    s.m_partyName = "Wanderers";
    GroupMemberInfo member;
    member.name = "Ardent";
    // The same record goes into both the party and the friend list, so the final reset can be
    // checked on each.
    s.AddOrUpdatePartyMember(member);
    s.AddOrUpdateFriend(member);
    s.AddToPurchaseBasket(Item(1, 1));
    s.m_playerShopBasket.push_back(Item(2, 1));
    s.m_playerShopItems.push_back(Item(3, 1));
    s.m_statBonus[2] = 5;
    s.ClearPlayerShopLists();
    EXPECT_TRUE(s.m_playerShopBasket.empty() && s.m_playerShopItems.empty());
    // The purchase basket belongs to the NPC shops, so clearing the player shop lists must leave
    // its one item.
    EXPECT_EQ(s.GetPurchaseBasketCount(), 1);
    s.ClearNpcTradeLists();
    EXPECT_EQ(s.GetPurchaseBasketCount(), 0);
    s.ResetSixStatusWords();
    EXPECT_EQ(s.m_statBonus[2], 0) << "the bonus 0x0141 set on the last map";
    // Despite the name, this also empties the party and friend lists and drops the party's name
    // and leadership.
    s.ResetItemLists();
    EXPECT_EQ(s.GetPartyMemberCount(), 0);
    EXPECT_EQ(s.GetFriendCount(), 0);
    EXPECT_EQ(s.m_isPartyLeader, 0);
    EXPECT_EQ(s.m_partyName, "");
}

}  // namespace
