/*
 * Checks the guild record in g_guildInfo: shares and position names of members, searches, the
 * window refreshes that changes cause, relations, and what the two resets keep. All tests work on
 * that one global, so the fixture resets it before and after each. Member builds the records they
 * add, and a LinkRecorder collects the window messages where refreshes matter.
 */
#include "LinkRecorder.h"

#include "session/GuildInfo.h"
#include "session/Session.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class GuildInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_guildInfo.Reset();
    }
    void TearDown() override {
        g_guildInfo.Reset();
    }
    static GuildMemberInfo Member(int account, int character, const char* name, int tribute, int position = 0) {
        GuildMemberInfo member;
        member.m_accountId = account;
        member.m_characterId = character;
        member.m_name = name;
        member.m_tributeExp = tribute;
        member.m_positionId = position;
        return member;
    }
};

TEST_F(GuildInfoTest, SharesAndPositionNames) {
    CGuildInfo& g = g_guildInfo;
    g.m_positionNames[1] = "Master";
    g.AddMember(Member(100, 200, "Ansel", 1, 1));
    g.AddMember(Member(101, 201, "Brisa", 1, 5));
    g.AddMember(Member(102, 202, "Corvin", 2, 1));
    g.UpdateMemberShares();
    // Each share is a percentage of the summed tribute, in the order of adding: 1, 1 and 2 of 4
    // give 25, 25 and 50.
    const float shares[] = {25.0f, 25.0f, 50.0f};
    int i = 0;
    for (const GuildMemberInfo& member : g.m_members) EXPECT_EQ(member.m_share, shares[i++]);
    EXPECT_EQ(g.GetMember(100).m_positionName, "Master");
    EXPECT_EQ(g.GetMember(101).m_positionName, "");
    // Position 5 had no name, and using it left an empty entry in the map. count must be asked
    // first, since operator[] on the next line would itself create the entry.
    ASSERT_EQ(g.m_positionNames.count(5), 1u);
    EXPECT_EQ(g.m_positionNames[5], "");

    // With a total of 0 the shares must be 0; a plain 0 / 0 would give NaN.
    for (GuildMemberInfo& member : g.m_members) member.m_tributeExp = 0;
    g.UpdateMemberShares();
    for (const GuildMemberInfo& member : g.m_members) EXPECT_EQ(member.m_share, 0.0f);
}

TEST_F(GuildInfoTest, MemberSearchesAndRefreshes) {
    CGuildInfo& g = g_guildInfo;
    LinkRecorder windows;
    g.AddMember(Member(100, 200, "Ansel", 0));
    g.AddMember(Member(101, 201, "Brisa", 0));
    EXPECT_TRUE(windows.sent.empty());

    // The whole name must match, and a removal that finds nobody refreshes nothing.
    EXPECT_EQ(g.RemoveMemberByName("Ans"), 0);
    EXPECT_TRUE(windows.sent.empty());
    g.UpdateMemberLooks(999, 1, 201, 1, 7, 3);  // matched by the character id
    const GuildMemberInfo looks = g.GetMember(101);
    EXPECT_EQ(looks.m_sex, 1);
    EXPECT_EQ(looks.m_headStyle, 7);
    EXPECT_EQ(looks.m_headColor, 3);
    EXPECT_EQ(looks.m_online, 1);
    EXPECT_EQ(windows.To(61), std::vector<int>{60});
    EXPECT_EQ(windows.sent.size(), 7u);  // pages 60 to 66

    g.SetMemberOnline(100, 1);
    g.SetMemberOnline(555, 1);  // nobody: no refresh
    // Here the account and the character must both match; for the looks above the character id
    // alone was enough.
    g.SetMemberPosition(100, 999, 3);
    EXPECT_EQ(g.GetMember(100).m_positionId, 0);
    g.SetMemberPosition(100, 200, 3);
    EXPECT_EQ(g.GetMember(100).m_positionId, 3);
    // One each from the looks, the online change and the matching position change. The calls that
    // matched nobody added none.
    EXPECT_EQ(windows.To(66).size(), 3u);

    EXPECT_EQ(g.FindMemberIdByName("Brisa"), 101);
    // The search by name is case-sensitive and answers -1 when nobody matches.
    EXPECT_EQ(g.FindMemberIdByName("brisa"), -1);
    EXPECT_EQ(g.RemoveMemberByName("Ansel"), 1);
    // A member that is gone reads as an empty record with account 0.
    EXPECT_EQ(g.GetMember(100).m_accountId, 0);
    EXPECT_EQ(g.m_members.size(), 1u);
}

TEST_F(GuildInfoTest, PositionsRelationsAndExpulsions) {
    CGuildInfo& g = g_guildInfo;
    GuildPositionInfo position;
    position.m_positionId = 2;
    position.m_name = "Scout";
    g.m_positions.push_back(position);
    position.m_name = "Warden";
    position.m_values[0] = 17;
    g.UpdatePosition(position);
    position.m_positionId = 9;
    // UpdatePosition replaces only a position already in the list; id 9 is unknown and is not
    // added.
    g.UpdatePosition(position);
    ASSERT_EQ(g.m_positions.size(), 1u);
    EXPECT_EQ(g.m_positions.front().m_name, "Warden");
    EXPECT_EQ(g.m_positions.front().m_values[0], 17);

    g.m_relations = {{7, 0, "Ally"}, {8, 1, "Foe"}, {9, 1, "Rival"}};
    EXPECT_EQ(g.CountRelationsOfKind(1), 2);
    // A relation is removed only when both id and kind match: 8 is of kind 1, so asking for kind 0
    // leaves all three.
    g.RemoveRelation(8, 0);
    EXPECT_EQ(g.m_relations.size(), 3u);
    g.RemoveRelation(8, 1);
    EXPECT_EQ(g.CountRelationsOfKind(1), 1);
    EXPECT_EQ(g.CountRelationsOfKind(0), 1);
    g.AddExpelInfo({"Drifter", "drift01", "idle"});
    EXPECT_EQ(g.m_expelled.back().m_reason, "idle");
}

TEST_F(GuildInfoTest, ResetKeepsTheOnlineCount) {
    CGuildInfo& g = g_guildInfo;
    g.m_guildName = "Vale";
    g.m_onlineCount = 6;
    g.m_guildId = 77;
    g.m_emblemVersion = 3;
    g.m_canInvite = g.m_canExpel = g.m_isMaster = 1;
    g.m_money = 500;
    // Set to something other than -1, so that the check after Reset cannot pass on a leftover
    // value.
    g.m_masterCheck = 4;
    g.m_memberPageAsked = 1;
    g.AddMember(Member(1, 2, "A", 0));
    g.m_pendingMemberPositions[2] = {1, 2, 2};

    // The lighter reset keeps the guild id, the emblem version and the master mark but clears the
    // money; Reset below clears those three too.
    g.ResetKeepingIds();
    EXPECT_EQ(g.m_guildId, 77);
    EXPECT_EQ(g.m_emblemVersion, 3);
    EXPECT_EQ(g.m_isMaster, 1);
    EXPECT_EQ(g.m_money, 0);

    g.Reset();
    // Reset sets this field to -1, not 0, so a cleared record can be told from one that holds 0.
    EXPECT_EQ(g.m_masterCheck, -1);
    EXPECT_EQ(g.m_onlineCount, 6);
    for (int value : {g.m_guildId, g.m_emblemVersion, g.m_canInvite, g.m_canExpel, g.m_isMaster, g.m_money,
                      g.m_memberPageAsked, g.m_level, g.m_memberCount})
        EXPECT_EQ(value, 0);
    EXPECT_TRUE(g.m_guildName.empty());
    EXPECT_TRUE(g.m_members.empty());
    EXPECT_TRUE(g.m_pendingMemberPositions.empty());
}

}  // namespace
