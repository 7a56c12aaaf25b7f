// The guild store: figures and names, emblem, members, positions, relations,
// expulsions, guild skills, members leaving and the guild's end.
#include "app/script/ScriptMgr.h"
#include "session/ModeMsgId.h"
#include "session/GuildInfo.h"
#include "tests/zone/DealingsLines.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Feeds guild packets to the handlers and reads the result from the global guild store, the
// player's actor and the recorded window messages. Full lists are stored as they arrive, but
// additions, removals and changes count only after the matching page has set its asked flag, so
// several tests feed the same packet before and after setting it. Members carry position numbers
// whose names come from a separate packet. The store is global and is reset around each test, and
// the player is called Ardent, the name the master, leaving and expulsion checks compare with.
class GuildPages : public DealingsFixture {
protected:
    void SetUp() override {
        DealingsFixture::SetUp();
        g_guildInfo.Reset();
        g_guildInfo.m_onlineCount = 0;  // the reset keeps it
        g_playerGuildId = 0;
        g_session.SetPlayerName("Ardent");
    }
    void TearDown() override {
        g_guildInfo.Reset();
        g_playerGuildId = 0;
        DealingsFixture::TearDown();
    }
};

// The ten figures are 11, 22 and so on up to 110, all different, so two fields read in the wrong
// order show up at once. The 0x01b6 form ends with one more number, the money.
Packet GuildInfo(std::uint16_t id, const std::string& master) {
    Packet p(id);
    p.U32(77);
    for (std::uint32_t v = 1; v <= 10; ++v) p.U32(v * 11);  // level .. emblem version
    p.Text("Blue Lions", 24).Text(master, 24).Text("north keep", 16);
    if (id == 0x01b6) p.U32(123456);
    return p;
}

// A member record of 104 bytes.
Packet& Member(Packet& p, std::uint32_t account, std::uint32_t character, std::int32_t tribute, std::uint32_t position,
               const std::string& name) {
    // The five short values are head style, head colour, sex, job and level. The sizes add up as 8
    // for the ids, 10 for the shorts, 12 for the next three numbers and 74 for memo and name,
    // which makes 104.
    p.U32(account).U32(character).U16(11).U16(12).U16(1).U16(4001).U16(90);
    return p.U32(static_cast<std::uint32_t>(tribute)).U32(1).U32(position).Text("memo", 50).Text(name, 24);
}

}  // namespace

TEST_F(GuildPages, InformationFillsTheStoreAndTellsTheMasterByTheWholeName) {
    // Ardently is longer than the player's name and Arden is shorter, so a comparison of just the
    // beginning would fail in one direction or the other. The 0x0150 cases come first because the
    // reset between cases keeps the online count, which the 0x01b6 packet sets to 22.
    const struct {
        std::uint16_t id;
        void (CGameMode::*handler)(const char*);
        std::string master;
        int isMaster;
    } cases[] = {
        {0x0150, &CGameMode::OnGuildInfo, "Ardent", 1},
        {0x0150, &CGameMode::OnGuildInfo, "Ardently", 0},
        {0x01b6, &CGameMode::OnGuildInfo2, "Arden", 0},
        {0x01b6, &CGameMode::OnGuildInfo2, "Ardent", 1},
    };
    for (const auto& c : cases) {
        g_guildInfo.Reset();
        KeepProbes({60, 62});
        Feed(c.handler, GuildInfo(c.id, c.master).bytes);
        const CGuildInfo& g = g_guildInfo;
        EXPECT_EQ(g.m_isMaster, c.isMaster) << c.master;
        EXPECT_EQ(g.m_guildId, 77);
        EXPECT_EQ(g_playerGuildId, 77);
        EXPECT_EQ(g.m_level, 11);
        EXPECT_EQ(g.m_memberCount, 22);
        EXPECT_EQ(g.m_maxMemberCount, 33);
        EXPECT_EQ(g.m_averageLevel, 44);
        EXPECT_EQ(g.m_exp, 55);
        EXPECT_EQ(g.m_secondExp, 66);
        EXPECT_EQ(g.m_tributePoints, 77);
        EXPECT_EQ(g.m_tendencyX, 88);
        EXPECT_EQ(g.m_tendencyY, 99);
        EXPECT_EQ(g.m_emblemVersion, 110);
        EXPECT_EQ(g.m_guildName, "Blue Lions");
        EXPECT_EQ(g.m_masterName, c.master);
        EXPECT_EQ(g.m_territory, "north keep");
        // The older packet has no money field, so the value left by the reset has to stay.
        EXPECT_EQ(g.m_money, c.id == 0x01b6 ? 123456 : 0);
        EXPECT_EQ(g.m_onlineCount, c.id == 0x01b6 ? 22 : 0);
        EXPECT_EQ(Take(), (std::vector<std::string>{"W60.60:0,0,0", "W62.60:0,0,0"}));
    }
}

TEST_F(GuildPages, TheUsersGuildRightsAndEmblem) {
    // The third number is a set of rights: 0x01 allows inviting and 0x10 expelling. With 0x11 both
    // are on; the second packet sends 0x10 and must also switch inviting off again, not just add
    // to what was there.
    Feed(&CGameMode::OnMyGuildBasic, Packet(0x016c).U32(77).U32(3).U32(0x11).U8(1).Text("", 28).bytes);
    EXPECT_EQ(g_guildInfo.m_guildId, 77);
    EXPECT_EQ(g_guildInfo.m_canInvite, 1);
    EXPECT_EQ(g_guildInfo.m_canExpel, 1);
    EXPECT_EQ(g_guildInfo.m_isMaster, 1);
    EXPECT_EQ(m_user->GetGuildId(), 77);
    EXPECT_EQ(m_user->GetEmblemVersion(), 3);
    Feed(&CGameMode::OnMyGuildBasic, Packet(0x016c).U32(77).U32(3).U32(0x10).U8(0).Text("", 28).bytes);
    EXPECT_EQ(g_guildInfo.m_canInvite, 0);
    EXPECT_EQ(g_guildInfo.m_canExpel, 1);
    // One number from the packet lands in two fields of the store.
    Feed(&CGameMode::OnMyGuildRight, Packet(0x014e).U32(0xabcd).bytes);
    EXPECT_EQ(g_guildInfo.m_myGuildRight, 0xabcd);
    EXPECT_EQ(g_guildInfo.m_masterCheck, 0xabcd);

    KeepProbes({60});
    Feed(&CGameMode::OnGuildEmblem, Variable(0x0152).U32(78).U32(9).Raw("emblem").Length().bytes);
    EXPECT_TRUE(Take().empty()) << "another guild's emblem is only stored";
    EXPECT_EQ(m_user->GetEmblemVersion(), 3);
    // This is the player's own guild, 77, so the actor takes version 4 and window 60 is told.
    Feed(&CGameMode::OnGuildEmblem, Variable(0x0152).U32(77).U32(4).Raw("emblem").Length().bytes);
    EXPECT_EQ(m_user->GetEmblemVersion(), 4);
    EXPECT_EQ(Take(), std::vector<std::string>{"W60.60:0,0,0"});
}

TEST_F(GuildPages, RelationsChangeOnlyOnceTheInformationPageAsked) {
    Packet list = Variable(0x014c);
    // Two records of 32 bytes, each a kind, a guild id and a name, followed by a single stray
    // byte. The byte is too short for a third record and must be dropped.
    list.U32(0).U32(500).Text("Red Crows", 24).U32(1).U32(501).Text("Grey Owls", 24).U8(9);
    Feed(&CGameMode::OnGuildRelations, list.Length().bytes);
    ASSERT_EQ(g_guildInfo.m_relations.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_relations.back().m_guildId, 501);
    EXPECT_EQ(g_guildInfo.m_relations.back().m_kind, 1);
    EXPECT_EQ(g_guildInfo.m_relations.back().m_name, "Grey Owls");

    // The two packets order their fields differently: an addition gives the kind before the guild
    // id, a removal the guild id before the kind.
    const auto added = Packet(0x0185).U32(1).U32(502).Text("Green Bees", 24).bytes;
    const auto removed = Packet(0x0184).U32(500).U32(0).bytes;
    Feed(&CGameMode::OnGuildRelationAdded, added);
    Feed(&CGameMode::OnGuildRelationRemoved, removed);
    EXPECT_EQ(g_guildInfo.m_relations.size(), 2u) << "the page never asked: nothing changes";
    g_guildInfo.m_infoPageAsked = 1;
    Feed(&CGameMode::OnGuildRelationAdded, added);
    Feed(&CGameMode::OnGuildRelationRemoved, removed);
    // One relation came and one went, so the count is 2 again and proves little by itself; the ids
    // at both ends show that 500 left and 502 was appended.
    ASSERT_EQ(g_guildInfo.m_relations.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_relations.front().m_guildId, 501);
    EXPECT_EQ(g_guildInfo.m_relations.back().m_guildId, 502);
    EXPECT_EQ(g_guildInfo.m_relations.back().m_kind, 1);
}

TEST_F(GuildPages, MembersPositionsAndTheirNames) {
    Packet names = Variable(0x0166);
    names.U32(3).Text("Captain", 24).U32(4).Text("Scout", 24);
    // The member packet knows positions by number alone, so the names have to be in the store for
    // number 3 to read as Captain.
    Feed(&CGameMode::OnGuildPositionNames, names.Length().bytes);
    Packet members = Variable(0x0154);
    Member(members, 10, 100, 30, 3, "Ardent");
    Member(members, 11, 101, 10, 4, "Brisk");
    members.U8(1);  // a partial record
    Feed(&CGameMode::OnGuildMembers, members.Length().bytes);
    ASSERT_EQ(g_guildInfo.m_members.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_memberCount, 2);
    const GuildMemberInfo first = g_guildInfo.GetMember(10);
    EXPECT_EQ(first.m_name, "Ardent");
    EXPECT_EQ(first.m_positionName, "Captain");
    // A member's share is their part of all tribute in the list: 30 of 30 + 10 gives 75 percent.
    EXPECT_FLOAT_EQ(first.m_share, 75.0f);
    EXPECT_EQ(first.m_headStyle, 11);
    EXPECT_EQ(first.m_headColor, 12);
    EXPECT_EQ(first.m_sex, 1);
    EXPECT_EQ(first.m_job, 4001);
    EXPECT_EQ(first.m_level, 90);
    EXPECT_EQ(first.m_memo, "memo");

    Packet one(0x0182);
    Member(one, 12, 102, 0, 4, "Calm");
    Feed(&CGameMode::OnGuildMemberAdded, one.bytes);
    EXPECT_EQ(g_guildInfo.m_members.size(), 2u) << "the member page never asked";
    // The same bytes are fed again, so the flag is the one thing that makes the difference.
    g_guildInfo.m_memberPageAsked = 1;
    Feed(&CGameMode::OnGuildMemberAdded, one.bytes);
    EXPECT_EQ(g_guildInfo.GetMember(12).m_positionName, "Scout");

    Packet moved = Variable(0x0156);
    // A record is account, character and new position. Both ids have to match: account 11 with
    // character 101 moves to position 3, while account 12 belongs to character 102 and so stays a
    // Scout.
    moved.U32(11).U32(101).U32(3).U32(12).U32(999).U32(3);  // the second names a wrong character
    Feed(&CGameMode::OnGuildMemberPositions, moved.Length().bytes);
    EXPECT_EQ(g_guildInfo.GetMember(11).m_positionName, "Captain");
    EXPECT_EQ(g_guildInfo.GetMember(12).m_positionName, "Scout");

    Packet positions = Variable(0x0160);
    // A record is a position number, its rights and two values. The rights use the same bits as
    // the player's own: 0x11 gives position 3 both, 0x01 gives position 9 inviting alone. Position
    // 9 has no name in the store.
    positions.U32(3).U32(0x11).U32(5).U32(6).U32(9).U32(0x01).U32(7).U32(8);
    Feed(&CGameMode::OnGuildPositions, positions.Length().bytes);
    ASSERT_EQ(g_guildInfo.m_positions.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_positions.front().m_name, "Captain");
    EXPECT_EQ(g_guildInfo.m_positions.front().m_canExpel, 1);
    EXPECT_EQ(g_guildInfo.m_positions.back().m_name, "");
    EXPECT_EQ(g_guildInfo.m_positions.back().m_canInvite, 1);
    EXPECT_EQ(g_guildInfo.m_positions.back().m_canExpel, 0);
    EXPECT_EQ(g_guildInfo.m_positions.back().m_values[1], 8);
    EXPECT_EQ(g_guildInfo.m_positionNames.count(9), 0u) << "reading a name inserts nothing";

    Packet changed = Variable(0x0174);
    changed.U32(3).U32(0).U32(50).U32(60).Text("Marshal", 24);
    Feed(&CGameMode::OnGuildPositionsChanged, changed.Length().bytes);
    EXPECT_EQ(g_guildInfo.m_positions.front().m_name, "Captain") << "the position page never asked";
    g_guildInfo.m_positionPageAsked = 1;
    Feed(&CGameMode::OnGuildPositionsChanged, changed.bytes);
    EXPECT_EQ(g_guildInfo.m_positions.front().m_name, "Marshal");
    EXPECT_EQ(g_guildInfo.m_positions.front().m_values[0], 50);
    // The change has to reach the name table as well as the position record, because members take
    // their position names by number.
    EXPECT_EQ(g_guildInfo.m_positionNames[3], "Marshal");

    Packet expelled = Variable(0x0163);
    // Here the order is name, account name and reason; the expulsion notice 0x015c puts the reason
    // before the account.
    expelled.Text("Dour", 24).Text("dour01", 24).Text("rude", 40);
    Feed(&CGameMode::OnGuildExpelList, expelled.Length().bytes);
    ASSERT_EQ(g_guildInfo.m_expelled.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_expelled.front().m_accountName, "dour01");
    EXPECT_EQ(g_guildInfo.m_expelled.front().m_reason, "rude");
}

TEST_F(GuildPages, OnlineNoticesNameKnownMembersAndForgetTheirMarks) {
    Packet members = Variable(0x0154);
    Member(members, 10, 100, 1, 0, "Brisk");
    Feed(&CGameMode::OnGuildMembers, members.Length().bytes);
    m_mode.m_guildPositions[10] = {};
    // This form also brings sex, head style and head colour after the online state, and they
    // replace what the member list gave.
    Feed(&CGameMode::OnGuildMemberOnline2, Packet(0x01f2).U32(10).U32(100).U32(0).U16(0).U16(21).U16(22).bytes);
    const GuildMemberInfo member = g_guildInfo.GetMember(10);
    EXPECT_EQ(member.m_online, 0);
    EXPECT_EQ(member.m_sex, 0);
    EXPECT_EQ(member.m_headStyle, 21);
    EXPECT_EQ(member.m_headColor, 22);
    EXPECT_EQ(m_mode.m_guildPositions.count(10), 0u) << "an offline member's mark goes";
    m_mode.m_guildPositions[10] = {};
    // The shorter form carries the online state alone. The member is now online, so the mark put
    // back just before has to stay.
    Feed(&CGameMode::OnGuildMemberOnline, Packet(0x016d).U32(10).U32(100).U32(1).bytes);
    EXPECT_EQ(g_guildInfo.GetMember(10).m_online, 1);
    EXPECT_EQ(m_mode.m_guildPositions.count(10), 1u);
}

TEST_F(GuildPages, LeavingExpulsionAndDisbanding) {
    // Puts the player into guild 77 with one other member, Brisk, with the member page asked for
    // and the guild window 59 open. The message rows and the state checks further down start from
    // it.
    const auto inGuild = [](Fx& f) {
        f.KeepProbes({1, 59});
        g_guildInfo.m_guildId = g_playerGuildId = 77;
        g_guildInfo.m_guildName = "Blue Lions";
        g_guildInfo.m_memberPageAsked = 1;
        g_guildInfo.AddMember(GuildMemberInfo{10, 100, "Brisk"});
        f.m_user->SetGuildEmblem(77, 3);
    };
    const auto left = [](const char* name) { return Packet(0x015a).Text(name, 24).Text("bored", 40).bytes; };
    const auto expelled = [](const char* name) {
        return Packet(0x015c).Text(name, 24).Text("rude", 40).Text("acct", 24).bytes;
    };
    const auto disband = [](std::uint32_t r) { return Packet(0x015e).U32(r).bytes; };
    const std::uint32_t yellow = 0x00ffff;
    const auto fill = [](int msg, const char* arg) { return FormatMsgText(GetMsgString(msg), {arg}); };
    // What the notices say depends on whom they name. When it is the player, one red line replaces
    // the pair that gives a member's name and the reason. Of the disband answers, 0 to 2 have
    // their own texts and 3 is passed over in silence.
    RunRows({
        {"the user leaves", &CGameMode::OnGuildMemberLeft, left("Ardent"), inGuild, {MsgRec(489, 0xff, 4)}},
        {"a member leaves", &CGameMode::OnGuildMemberLeft, left("Brisk"), inGuild,
         {ChatRec(fill(364, "Brisk"), yellow, 4), ChatRec(fill(365, "bored"), yellow, 4)}},
        {"the user is expelled", &CGameMode::OnGuildMemberExpelled, expelled("Ardent"), inGuild,
         {MsgRec(490, 0xff, 4)}},
        {"a member is expelled", &CGameMode::OnGuildMemberExpelled, expelled("Brisk"), inGuild,
         {ChatRec(fill(370, "Brisk"), yellow, 4), ChatRec(fill(371, "rude"), yellow, 4)}},
        {"disbanded", &CGameMode::OnGuildDisbandResult, disband(0), inGuild, {MsgRec(400, yellow, 4)}},
        {"wrong identity", &CGameMode::OnGuildDisbandResult, disband(1), inGuild, {MsgRec(401, yellow, 0)}},
        {"members remain", &CGameMode::OnGuildDisbandResult, disband(2), inGuild, {MsgRec(402, yellow, 4)}},
        {"another result", &CGameMode::OnGuildDisbandResult, disband(3), inGuild, {}},
        {"disband reason", &CGameMode::OnGuildDisbandReason, Packet(0x015f).Text("done", 40).bytes, inGuild,
         {ChatRec(fill(367, "done"), yellow, 4)}},
    });
    // What stays after each.
    const struct {
        std::vector<std::uint8_t> packet;
        void (CGameMode::*handler)(const char*);
        // The last number is the guild id expected on the player's actor, not an emblem version.
        // Leaving clears it, while after an expulsion or a disbanding the actor still carries 77.
        int guildId, members, emblem;
        bool windowOpen;
    } after[] = {
        {left("Ardent"), &CGameMode::OnGuildMemberLeft, 0, 0, 0, false},
        {left("Brisk"), &CGameMode::OnGuildMemberLeft, 77, 0, 77, true},
        {expelled("Ardent"), &CGameMode::OnGuildMemberExpelled, 0, 1, 77, false},
        {expelled("Brisk"), &CGameMode::OnGuildMemberExpelled, 77, 0, 77, true},
        {disband(0), &CGameMode::OnGuildDisbandResult, 0, 0, 77, false},
    };
    for (const auto& a : after) {
        // Runs the fixture's own cycle by hand, so each case gets a new store and new windows. It
        // has to go down before it comes up; the test framework then takes down the last one.
        TearDown();
        SetUp();
        inGuild(*this);
        m_mode.m_guildPositions[10] = {};
        Feed(a.handler, a.packet);
        EXPECT_EQ(g_guildInfo.m_guildId, a.guildId);
        EXPECT_EQ(g_playerGuildId, a.guildId);
        EXPECT_EQ(static_cast<int>(g_guildInfo.m_members.size()), a.members);
        EXPECT_EQ(m_user->GetGuildId(), a.emblem);
        EXPECT_EQ(windowMgr.GetWindow(WID_GUILD) != nullptr, a.windowOpen);
        // The marks are gone once the player has left or been expelled, but not after a
        // disbanding. The first packet byte tells that case apart: ids are stored low byte first,
        // so 0x015e begins with 0x5e.
        EXPECT_EQ(m_mode.m_guildPositions.empty(), a.guildId == 0 && a.packet[0] != 0x5e);
    }
    inGuild(*this);
    // The last case of the loop was a disbanding in a new fixture, so the expelled list is empty
    // here and the one entry found comes from this notice, account name included.
    Feed(&CGameMode::OnGuildMemberExpelled, expelled("Brisk"));
    ASSERT_EQ(g_guildInfo.m_expelled.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_expelled.front().m_accountName, "acct");
}

TEST_F(GuildPages, GuildSkillsKeepOnlyTheGuildRange) {
    // Builds a name from the id, so GD_10000 shows that the name was asked for with the right
    // number. The length passed below leaves out the closing NUL.
    static const char kScripts[] = "function GetSkillIdName(id) return 'GD_' .. id end\n";
    g_session.GetScriptMgr()->Open();
    ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skills", kScripts, sizeof kScripts - 1));
    m_mode.m_isSkillUpPending = 1;
    // An old entry that the packet has to replace; if the handler only appended, the count below
    // would be 3.
    g_session.m_guildSkillList.push_back(SkillInfo{});
    KeepProbes({63});
    Packet p = Variable(0x0162).U16(7);
    // The ids sit on both sides of each limit: 10000 and 10015 are kept, 9999 and 10016 are
    // dropped. The unwanted 9999 stands between two good ones, so skipping a record must still
    // move on by its full size.
    for (int id : {10000, 9999, 10015, 10016}) p.U16(id).U32(4).U16(3).U16(20).U16(5).Text("", 24).U8(1);
    Feed(&CGameMode::OnGuildSkills, p.Length().bytes);
    EXPECT_EQ(m_mode.m_isSkillUpPending, 0);
    ASSERT_EQ(g_session.m_guildSkillList.size(), 2u);
    const SkillInfo first = g_session.GetGuildSkillAt(0);
    EXPECT_EQ(first.m_skillId, 10000);
    EXPECT_EQ(first.m_type, 4);
    EXPECT_EQ(first.m_level, 3);
    EXPECT_EQ(first.m_spCost, 20);
    EXPECT_EQ(first.m_attackRange, 5);
    EXPECT_EQ(first.m_upgradable, 1);
    EXPECT_EQ(first.m_skillName, "GD_10000");
    EXPECT_EQ(g_session.GetGuildSkillAt(1).m_skillId, 10015);
    EXPECT_EQ(g_session.m_guildSkillPoints, 7);
    const std::vector<std::string> lines = Take();
    ASSERT_FALSE(lines.empty());
    // Just the last message is compared: the refresh of window 63 has to come after the list is
    // filled, whatever was recorded before it.
    EXPECT_EQ(lines.back(), "W63.23:0,0,0");
}
