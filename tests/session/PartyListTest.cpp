// Party, friend and ignore lists and the look-alike name test.
#include "app/config/MsgStringTable.h"
#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "session/GroupMemberInfo.h"
#include "session/GuildInfo.h"
#include "tests/session/SessionFixture.h"
#include "session/WindowLink.h"

#include <string>

namespace {

// The role and the valid mark are set to 1, and the member counts as online until a test changes
// the offline field.
GroupMemberInfo Member(const std::string& name, int accountId, const std::string& map = "", int charId = 0) {
    GroupMemberInfo m;
    m.valid = 1;
    m.name = name;
    m.accountId = accountId;
    m.charId = charId;
    m.mapName = map;
    m.role = 1;
    return m;
}

std::vector<std::string>& Whispers() {
    static std::vector<std::string> whispers;
    return whispers;
}

// The session is one global object, so each test first empties the party, friend and ignore lists
// that an earlier test may have filled.
class PartyListTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        g_session.ClearParty();
        g_session.ClearFriends();
        g_session.ClearIgnoreIds();
        g_session.ClearIgnoreNames();
        // Turns the log-in notices on, whatever value an earlier test left.
        g_session.m_isLoginOut = 1;
        WindowState().m_pendingChatLines.clear();
        Whispers().clear();
        SessionGameLink link = GetSessionGameLink();
        // The callback receives only the name; the text is read from the window state during the
        // call. The session therefore has to store the chat text before it whispers, and each
        // record reads "name:text".
        link.whisper = [](const char* name) { Whispers().push_back(name + (":" + WindowState().m_chatText)); };
        SetSessionGameLink(link);
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        SessionFixture::TearDown();
    }
};

TEST_F(PartyListTest, MapNamesEndInRswAndColoursFollowPositions) {
    g_session.AddOrUpdatePartyMember(Member("Ardent", 1, "marshend.gat"));
    // Too short to hold an extension of its own, so this map name has to stay as it is.
    g_session.AddOrUpdatePartyMember(Member("Brisk", 2, "gat"));
    for (int i = 3; i <= 17; ++i) g_session.AddOrUpdatePartyMember(Member("M" + std::to_string(i), i));
    EXPECT_EQ(g_session.GetPartyMemberAt(0).mapName, "marshend.rsw");
    EXPECT_EQ(g_session.GetPartyMemberAt(1).mapName, "gat");
    // Colours go by position counted from 0: after the two named members, M3 sits at 2 and M17 at
    // 16.
    EXPECT_EQ(g_session.GetPartyMemberAt(15).colour, 0xFF780000u);
    EXPECT_EQ(g_session.GetPartyMemberAt(16).colour, 0xFF323232u);
    // Updating the third member keeps its place and colour.
    GroupMemberInfo update = Member("M3", 300, "brenna.gat");
    update.offline = 1;
    // The entry is found by its name, not its account: M3 had account 3 and now carries 300, while
    // the count stays at 17.
    g_session.AddOrUpdatePartyMember(update);
    EXPECT_EQ(g_session.GetPartyMemberCount(), 17);
    EXPECT_EQ(g_session.GetPartyMemberAt(2).accountId, 300);
    EXPECT_EQ(g_session.GetPartyMemberAt(2).colour, 0xFF000000u);
    EXPECT_EQ(g_session.GetPartyMemberIdByName("M3"), 300);
    EXPECT_TRUE(g_session.IsPartyMember(300, false));
    // With true as the second argument an offline member does not count; the update above set M3
    // offline.
    EXPECT_FALSE(g_session.IsPartyMember(300, true));
    // A position past the end and an unknown name both give an empty entry, so callers check valid
    // or the name.
    EXPECT_EQ(g_session.GetPartyMemberAt(99).valid, 0);
    EXPECT_EQ(g_session.GetPartyMemberByName("nobody").name, "");
    g_session.RemovePartyMember("Ardent");
    // Removing a member moves the later ones up, so positions held from before no longer fit.
    EXPECT_EQ(g_session.GetPartyMemberAt(0).name, "Brisk");
    g_session.m_isPartyLeader = 1;
    g_session.ClearParty();
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
}

TEST_F(PartyListTest, FriendStateShowsANoticeOnlyWithLogInNoticesOn) {
    LoadMsgStringTable();
    g_session.AddOrUpdateFriend(Member("Ardent", 1, "", 10));
    // The account matches but the character id does not, so no friend is changed and no notice
    // appears.
    EXPECT_FALSE(g_session.SetFriendState(1, 11, 0));
    EXPECT_TRUE(g_session.SetFriendState(1, 10, 1));
    EXPECT_EQ(g_session.GetFriendAt(0).offline, 1);
    ASSERT_EQ(WindowState().m_pendingChatLines.size(), 1u);
    std::string notice = GetMsgString(1042);  // "%s ..." with the name in place of the "%s"
    notice.replace(notice.find("%s"), 2, "Ardent");
    EXPECT_EQ(WindowState().m_pendingChatLines[0].text, notice);
    EXPECT_EQ(WindowState().m_pendingChatLines[0].colour, 0xFFFF00u);
    g_session.m_isLoginOut = 0;
    // With notices off the state still changes, but the chat keeps the single line from before.
    EXPECT_TRUE(g_session.SetFriendState(1, 10, 0));
    EXPECT_EQ(g_session.GetFriendAt(0).offline, 0);
    EXPECT_EQ(WindowState().m_pendingChatLines.size(), 1u);
    // Removal goes by the character id, 10, not by the account, 1.
    EXPECT_TRUE(g_session.RemoveFriendById(10));
    EXPECT_FALSE(g_session.RemoveFriendById(10));
}

TEST_F(PartyListTest, GreetingGoesToEveryFriendAndTheCountStopsAtForty) {
    for (int i = 0; i < 45; ++i) g_session.AddOrUpdateFriend(Member("F" + std::to_string(i), i, "", i));
    // The counter is a global that the fixture does not reset, so it is zeroed here.
    g_pendingGreetingWhispers = 0;
    // A null text stands for the default greeting.
    g_session.WhisperAllFriends(nullptr);
    ASSERT_EQ(Whispers().size(), 45u);
    EXPECT_EQ(Whispers()[0], "F0:(Hi) *^_^*");
    // The limit applies to the counter only: all 45 friends were whispered to, and a second round
    // leaves it at 40.
    EXPECT_EQ(g_pendingGreetingWhispers, 40);
    g_session.WhisperAllFriends("hello");
    EXPECT_EQ(Whispers().back(), "F44:(Hi) hello");
    EXPECT_EQ(g_pendingGreetingWhispers, 40);
}

TEST_F(PartyListTest, FriendNamesAreExactWhileLookAlikesAreCaught) {
    g_session.AddOrUpdateFriend(Member("Ardent", 1, "", 10));
    EXPECT_TRUE(g_session.IsFriend("Ardent"));
    EXPECT_FALSE(g_session.IsFriend("ardent"));
    EXPECT_TRUE(g_session.IsLookAlikeFriend("ardent"));
    EXPECT_FALSE(g_session.IsLookAlikeFriend("Zylophant"));
}

TEST_F(PartyListTest, GuildNamesAreExactWhileLookAlikesAreCaught) {
    // The guild is global too and outside the fixture's care, so this test empties it before and
    // after use.
    g_guildInfo.Reset();
    g_guildInfo.m_masterName = "Velloran";
    GuildMemberInfo member;
    member.m_name = "Ardent";
    g_guildInfo.AddMember(member);
    EXPECT_EQ(g_session.IsGuildMemberName("Ardent"), 1);
    EXPECT_EQ(g_session.IsGuildMemberName("Velloran"), 1);  // the master need not be listed
    EXPECT_EQ(g_session.IsGuildMemberName("ardent"), 0);
    EXPECT_EQ(g_session.IsLookAlikeGuildMember("ardent"), 1);
    EXPECT_EQ(g_session.IsLookAlikeGuildMember("Zylophant"), 0);
    EXPECT_EQ(g_session.IsLookAlikeGuildMember("Velloran"), 0);  // only the member list is compared
    g_guildInfo.Reset();
}

// The result works like a string comparison, with 0 for alike, so using it directly as a condition
// would reverse its meaning. The session's own look-alike methods return true or 1 for a match
// instead.
TEST(LookAlikeName, TableOfCases) {
    struct Case {
        const char* a;
        const char* b;
        int expected;  // 0 alike
    };
    // In the last rows, Marisold changes one byte of Marigold's eight and still counts as alike,
    // while Marxsxld changes three and does not.
    const Case cases[] = {
        {"Ardent", "Ardent", 0},
        {"WiIIow", "Willow", 0},        // capital i against small L
        {"Wil", "Wilow", 0},            // three bytes against five that begin with them
        {"Abcdefghi", "Ab", 1},         // lengths differ by seven
        {"xArdent", "Ardent", 0},       // one leading byte added
        {"xyArdent", "Ardent", 0},      // two leading bytes added
        {"Ardxent", "Ardent", 0},       // one byte inserted
        {"Qwerty", "Zxcvbn", 1},
        {"Ab", "Zq", 0},                // two short names look alike
        {"", "", 0},
        {"Marigold", "Marisold", 0},    // one byte differs
        {"Marigold", "Marxsxld", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLookAlikeName(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(LookAlikeName, LongNamesAreCutNotCopiedPast) {
    const std::string longA(300, 'a');
    const std::string longB(300, 'a');
    // The long names share every byte, so they stay alike wherever they are cut. Two null names
    // are accepted and count as alike as well.
    EXPECT_EQ(IsLookAlikeName(longA.c_str(), longB.c_str()), 0);
    EXPECT_EQ(IsLookAlikeName(longA.c_str(), "b"), 1);
    EXPECT_EQ(IsLookAlikeName(nullptr, nullptr), 0);
}

// Adding does not check for an existing entry and removing takes out just one, so a name added
// twice stays ignored until its second removal. Names are compared with their case.
TEST_F(PartyListTest, IgnoreListsKeepDuplicatesAndRemoveOneAtATime) {
    g_session.AddIgnoreName("Brisk");
    g_session.AddIgnoreName("Brisk");
    g_session.RemoveIgnoreName("Brisk");
    EXPECT_EQ(g_session.IsIgnoredName("Brisk"), 1);
    EXPECT_EQ(g_session.IsIgnoredName("brisk"), 0);
    g_session.RemoveIgnoreName("Brisk");
    EXPECT_EQ(g_session.IsIgnoredName("Brisk"), 0);
    g_session.AddIgnoreId(5);
    g_session.AddIgnoreId(5);
    g_session.RemoveIgnoreId(5);
    EXPECT_EQ(g_session.IsIgnoredActor(5), 1);
    EXPECT_EQ(g_session.GetIgnoreIdCount(), 1);
    g_session.ClearIgnoreIds();
    EXPECT_EQ(g_session.IsIgnoredActor(5), 0);
}

}  // namespace
