// The party: making, the member list, invitations and their results, member
// records, leaving, HP and map marks; options, the leader, pick-up and damage
// notices and the booking answers.
#include <algorithm>
#include <map>
#include <set>

#include "session/ModeMsgId.h"
#include "tests/support/NoBoxes.h"
#include "tests/zone/PeopleFixture.h"
#include "wnd/community/PartyBookingShared.h"
#include "wnd/community/UIPartyBookingRegWnd.h"
#include "wnd/community/UIPartyBookingWnd.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Feeds hand-built zone packets to the party, guild-position and booking handlers of CGameMode and
// checks what they leave in g_session, in the mode's position maps and in the recorded window
// messages. The small builders here lay out packet bytes, and the fixture clears the party state
// that would otherwise carry over in the global session. Tests about messages give RunRows a
// handler, a packet, a preparation and the expected log. Tests about state call Feed and then read
// the session or the maps. Where both are mixed, Take drops or compares the lines recorded so far.
std::vector<std::uint8_t> MemberInfo(std::uint16_t id, std::uint32_t account, int role, int state,
                                     const std::string& name, const std::string& map, int pickup = 0, int share = 0) {
    Packet p(id);
    // The order and widths are the wire layout: 4+4+4+1 bytes, then text fields of 24, 24 and 16,
    // so 77 bytes follow the id.
    p.U32(account).U32(static_cast<std::uint32_t>(role)).U32(0).U8(state).Text("Crew", 24).Text(name, 24).Text(map, 16);
    // Only the 0x01e9 form ends with these two bytes. For 0x0104 the pickup and share arguments
    // are silently ignored.
    if (id == 0x01e9) p.U8(pickup).U8(share);
    return p.bytes;
}
std::vector<std::uint8_t> Left(std::uint32_t account, const std::string& name, int kind) {
    return Packet(0x0105).U32(account).Text(name, 24).U8(kind).bytes;
}
// Builds a record as the session stores it, so the map ends in .rsw although packets bring .gat.
// Role 0 is the leader and the default 1 an ordinary member.
GroupMemberInfo Member(std::uint32_t id, const char* name, int role = 1) {
    GroupMemberInfo m;
    m.valid = 1;
    m.accountId = static_cast<std::int32_t>(id);
    m.name = name;
    m.mapName = "town.rsw";
    m.role = role;
    return m;
}

// Fixture for the party tests. g_session is global, so whatever party a former test left there
// must be removed before the next one starts.
class Party : public PeopleFixture {
protected:
    void SetUp() override {
        PeopleFixture::SetUp();
        g_session.ClearParty();
        g_session.m_partyName.clear();
        g_session.m_isPartyLeader = 0;
        // The user's own map, against which the member-info cases are judged: town.rsw and
        // town.gat count as the same map, field.gat as another.
        m_mode.m_mapName = "town.gat";
        m_mode.m_partyPositions.clear();
    }
    // Static and taking the fixture as its argument, so that it can stand in a row as the
    // preparation as well as be called directly. The user is the leader here and Ann (7) an
    // ordinary member, but m_isPartyLeader is left for the caller to set.
    static void WithMembers(Fx& f) {
        // Chat lines are recorded as messages to window 1, so a test that expects them needs this
        // probe.
        f.KeepProbes({1});
        g_session.AddOrUpdatePartyMember(Member(kUserId, "Me", 0));
        g_session.AddOrUpdatePartyMember(Member(7, "Ann"));
    }
};

}  // namespace

// Each result code must pick its own chat text and colour. Codes without a text, such as make
// result 4 or invite result 6, still log the kShown message but add no line.
TEST_F(Party, MakeAndInviteResults) {
    const auto chat = [](Fx& f) { f.KeepProbes({1}); };
    const auto make = [](int r) { return Packet(0x00fa).U8(r).bytes; };
    const auto invite = [](int r) { return Packet(0x00fd).Text("Bob", 24).U8(r).bytes; };
    // This form has a 32-bit result. The row with 0x102 guards its width: cut to a byte it would
    // be 2, which means accepted in the narrow form, and a wrong line would appear.
    const auto invite2 = [](std::uint32_t r) { return Packet(0x02c5).Text("Bob", 24).U32(r).bytes; };
    RunRows({
        {"made", &CGameMode::OnPartyMakeAck, make(0), chat, {kShown, ChatMsg(77, 0xffff00)}},
        {"name exists", &CGameMode::OnPartyMakeAck, make(1), chat, {kShown, ChatMsg(78, 0xff)}},
        {"not on this map", &CGameMode::OnPartyMakeAck, make(3), chat, {kShown, ChatMsg(1387, 0xff)}},
        {"make, other", &CGameMode::OnPartyMakeAck, make(4), chat, {kShown}},
        {"accepted", &CGameMode::OnPartyInviteResult, invite(2), chat, {kShown, ChatMsg(82, 0xffff00)}},
        {"refused", &CGameMode::OnPartyInviteResult, invite(1), chat, {kShown, ChatMsg(81, 0xff)}},
        {"result 6 shows nothing", &CGameMode::OnPartyInviteResult, invite(6), chat, {kShown}},
        {"same account, wide form", &CGameMode::OnPartyInviteResult, invite2(4), chat, {kShown, ChatMsg(608, 0xff)}},
        {"map refuses, named", &CGameMode::OnPartyInviteResult, invite2(8), chat,
         {kShown, Chat(FormatToString(GetMsgString(1388), "Bob"), 0xff)}},
        {"wide result past a byte", &CGameMode::OnPartyInviteResult, invite2(0x102), chat, {kShown}},
        {"invitation", &CGameMode::OnPartyInvitation, Packet(0x00fe).U32(55).Text("Crew", 24).bytes, chat,
         {"W35.56:55,Crew"}},
    });
    // SetUp cleared the name and only the invitation row carries "Crew", so the invitation itself
    // stores it, before any answer is sent.
    EXPECT_EQ(g_session.m_partyName, "Crew");
}

TEST_F(Party, ListSetsMembersAndLeader) {
    KeepProbes({34});
    // A list with no member records is valid: it names the party and leaves the member count at 0.
    Feed(&CGameMode::OnPartyList, Variable(0x00fb).Text("Crew", 24).Length().bytes);
    EXPECT_EQ(g_session.m_partyName, "Crew");
    EXPECT_EQ(g_session.GetPartyMemberCount(), 0);
    // Keeps the log of the empty list for comparison with the log of the filled one.
    const auto noRefresh = Take();
    // There is no count field, so the number of members follows from the packet length. Each
    // record is 4+24+16+1+1 = 46 bytes, the last two being role and offline state. Length() comes
    // last, when all the fields are in place.
    Feed(&CGameMode::OnPartyList, Variable(0x00fb)
                                      .Text("Crew", 24)
                                      .U32(kUserId).Text("Me", 24).Text("town.gat", 16).U8(0).U8(0)
                                      .U32(7).Text("Ann", 24).Text("field.gat", 16).U8(1).U8(1)
                                      .Length().bytes);
    EXPECT_EQ(g_session.GetPartyMemberCount(), 2);
    // The user's own record has role byte 0, and that alone makes the user leader; Ann's role 1
    // must not undo it.
    EXPECT_EQ(g_session.m_isPartyLeader, 1);
    // The list brings field.gat, but the session keeps map names with the .rsw ending.
    EXPECT_EQ(g_session.GetPartyMemberById(7).mapName, "field.rsw");
    EXPECT_EQ(g_session.GetPartyMemberById(7).offline, 1);
    EXPECT_NE(Take(), noRefresh);  // the party window was refreshed
}

// A map mark survives a member update only while the member is online and on the user's map. Both
// packet forms must follow this rule, and the member record is updated whether or not the mark
// goes.
TEST_F(Party, MemberInfoKeepsOrDropsMapMarks) {
    const struct {
        const char* name;
        std::uint16_t id;
        std::uint32_t account;
        int state;
        const char* map;
        bool markKept;
    } cases[] = {
        {"same map, other ending", 0x0104, 7, 0, "town.rsw", true},
        {"other map", 0x0104, 7, 0, "field.gat", false},
        {"offline", 0x0104, 7, 1, "town.gat", false},
        {"same map, second form", 0x01e9, 7, 0, "town.gat", true},
        {"other map, second form", 0x01e9, 7, 0, "field.gat", false},
    };
    for (const auto& c : cases) {
        m_mode.m_partyPositions.clear();
        // Every case starts with a mark for member 7, so a count of 0 afterwards means that the
        // handler removed it.
        m_mode.SendMsg(MM_SET_PARTY_POS, 7, 3, 4);
        Feed(c.id == 0x0104 ? &CGameMode::OnPartyMemberInfo : &CGameMode::OnPartyMemberInfo2,
             MemberInfo(c.id, c.account, 1, c.state, "Ann", c.map, 1, 0));
        EXPECT_EQ(m_mode.m_partyPositions.count(7), c.markKept ? 1u : 0u) << c.name;
        EXPECT_EQ(g_session.GetPartyMemberById(7).name, "Ann") << c.name;
    }
    // These come from the 0x01e9 cases, built with pickup 1 and share 0; the 0x0104 form has no
    // such bytes.
    EXPECT_EQ(g_session.m_partyItemPickup, 1);
    EXPECT_EQ(g_session.m_partyItemShare, 0);
    // An update of the user's own record with role 0 must also set the leader flag, which the
    // updates for Ann had no reason to touch.
    Feed(&CGameMode::OnPartyMemberInfo, MemberInfo(0x0104, kUserId, 0, 0, "Me", "town.gat"));
    EXPECT_EQ(g_session.m_isPartyLeader, 1);
}

// One actor is followed through party and guild updates. Its tracked flag goes on when a member is
// reported on the user's map and off when that member leaves the party or is reported on another
// map.
TEST_F(Party, TrackedFlags) {
    RecActor* ann = AddActor(7);
    Feed(&CGameMode::OnPartyMemberInfo2, MemberInfo(0x01e9, 7, 1, 0, "Ann", "town.gat"));
    EXPECT_EQ(ann->m_tracked, 1);
    Feed(&CGameMode::OnPartyMemberLeft, Left(7, "Ann", 0));
    EXPECT_EQ(ann->m_tracked, 0);
    Feed(&CGameMode::OnGuildMemberMap, Packet(0x01ec).U32(0).U32(7).Text("town.gat", 16).bytes);
    EXPECT_EQ(ann->m_tracked, 1);
    // Places a guild mark first, so that the move to field.gat has something to erase.
    m_mode.SendMsg(MM_SET_GUILD_POS, 7, 1, 1);
    Feed(&CGameMode::OnGuildMemberMap, Packet(0x01ec).U32(0).U32(7).Text("field.gat", 16).bytes);
    EXPECT_EQ(ann->m_tracked, 0);
    EXPECT_EQ(m_mode.m_guildPositions.count(7), 0u);
    // The user's own guild position is ignored, since no mark for the user may appear; the same
    // packet for account 7 is stored.
    Feed(&CGameMode::OnGuildMemberPos, Packet(0x01eb).U32(kUserId).U16(1).U16(2).bytes);
    EXPECT_EQ(m_mode.m_guildPositions.count(static_cast<std::int32_t>(kUserId)), 0u);
    Feed(&CGameMode::OnGuildMemberPos, Packet(0x01eb).U32(7).U16(1).U16(2).bytes);
    EXPECT_EQ(m_mode.m_guildPositions[7].y, 2);
    Feed(&CGameMode::OnPartyMemberPos, Packet(0x0107).U32(7).U16(5).U16(6).bytes);
    EXPECT_EQ(m_mode.m_partyPositions[7].x, 5);
}

// Whose account leaves decides how much is cleared. For another member, kinds 0 and 1 drop the
// record, while kind 2 keeps it and drops only the mark. For the user, kinds 0 and 2 both end the
// whole party.
TEST_F(Party, LeavingByKindAndByWhom) {
    const struct {
        const char* name;
        std::uint32_t account;
        const char* who;
        int kind;
        int membersAfter;
        bool partyGone;
    } cases[] = {
        {"member left", 7, "Ann", 0, 1, false},
        {"member put out", 7, "Ann", 1, 1, false},
        {"member, kind 2 keeps the record", 7, "Ann", 2, 2, false},
        {"the user, kind 2", kUserId, "Me", 2, 0, true},
        {"the user left", kUserId, "Me", 0, 0, true},
    };
    for (const auto& c : cases) {
        // The cases share one session, so the party is rebuilt each time; otherwise the counts
        // would depend on the case before.
        g_session.ClearParty();
        WithMembers(*this);
        g_session.m_partyName = "Crew";
        g_session.m_isPartyLeader = 1;
        m_mode.SendMsg(MM_SET_PARTY_POS, 7, 3, 4);
        // Account 8 is not a member. Its mark tells clearing one mark from clearing them all: it
        // stays when Ann leaves and goes when the party ends.
        m_mode.SendMsg(MM_SET_PARTY_POS, 8, 3, 4);
        // Drops lines recorded during the preparation, so the search below sees only what the
        // leave packet caused.
        Take();
        Feed(&CGameMode::OnPartyMemberLeft, Left(c.account, c.who, c.kind));
        EXPECT_EQ(g_session.GetPartyMemberCount(), c.membersAfter) << c.name;
        EXPECT_EQ(g_session.m_partyName.empty(), c.partyGone) << c.name;
        EXPECT_EQ(m_mode.m_partyPositions.count(8), c.partyGone ? 0u : 1u) << c.name;
        if (std::string(c.who) == "Ann") {
            EXPECT_EQ(m_mode.m_partyPositions.count(7), 0u) << c.name;
        }
        const auto lines = Take();
        // Searches for the one notice instead of comparing the whole log, because other messages
        // may be recorded beside it.
        const bool noticed = std::find(lines.begin(), lines.end(), ChatMsg(84, 0xffff00)) != lines.end();
        EXPECT_EQ(noticed, c.partyGone) << c.name;
    }
}

// HP goes to the member's actor and to window 34, but nothing is passed on for the user's own
// mercenary. The wide row uses 70000 and 90000, which do not fit in 16 bits, so a narrowed read
// would show.
TEST_F(Party, MemberHp) {
    RunRows({
        {"member in sight", &CGameMode::OnPartyMemberHp, Packet(0x0106).U32(7).U16(50).U16(100).bytes,
         [](Fx& f) { f.AddActor(7), f.KeepProbes({34}); }, {"A7.34:50,100", "W34.6:34,7,50"}},
        {"own mercenary", &CGameMode::OnPartyMemberHp, Packet(0x0106).U32(9).U16(50).U16(100).bytes,
         [](Fx& f) { f.AddActor(9), f.KeepProbes({34}), g_session.m_merId = 9; }, {}},
        {"wide form", &CGameMode::OnPartyMemberHp2, Packet(0x080e).U32(7).U32(70000).U32(90000).bytes,
         [](Fx& f) { f.AddActor(7); }, {"A7.34:70000,90000"}},
    });
    // The mercenary row left 9 here, and the global session would carry it into later tests.
    g_session.m_merId = -1;
}

TEST_F(Party, OptionsAndLeader) {
    // Builds the expected settings line from three text numbers: heading, option and value.
    const auto line = [](int a, int b, int c) {
        return Chat(FormatToString("%s - %s : %s", GetMsgString(a), GetMsgString(b), GetMsgString(c)), 0xffff, 11);
    };
    const auto settings = [](Fx& f) { f.KeepProbes({1, 53}); };
    const auto options = [](std::uint32_t e, int p, int s) { return Packet(0x07d8).U32(e).U8(p).U8(s).bytes; };
    // Window 53 hears of each settings packet, even one with an unknown value, but an unknown
    // value adds no chat line. With options(2, 5, 1), experience 2 gives the line with the
    // bracketed text, pickup 5 gives none and share 1 gives the last line. A new leader who is not
    // a member causes no message.
    RunRows({
        {"shared equally", &CGameMode::OnGroupInfoChange, Packet(0x0101).U32(1).bytes, settings,
         {"W53.60:0,0,0", kShown, line(291, 292, 288)}},
        {"cannot be changed", &CGameMode::OnGroupInfoChange, Packet(0x0101).U32(2).bytes, settings,
         {"W53.60:0,0,0", kShown, ChatMsg(373, 0xffff, 11)}},
        {"unknown value", &CGameMode::OnGroupInfoChange, Packet(0x0101).U32(9).bytes, settings, {"W53.60:0,0,0", kShown}},
        {"three lines in order", &CGameMode::OnPartyOptionsChange, options(0, 1, 0), settings,
         {"W53.60:0,0,0", kShown, line(291, 292, 287), line(291, 293, 290), line(291, 738, 287)}},
        {"fixed experience, unknown pickup", &CGameMode::OnPartyOptionsChange, options(2, 5, 1), settings,
         {"W53.60:0,0,0", kShown,
          Chat(FormatToString("%s - %s : %s(%s)", GetMsgString(291), GetMsgString(292), GetMsgString(287),
                              GetMsgString(1535)),
               0xffff, 11),
          line(291, 738, 288)}},
        {"leader changed", &CGameMode::OnPartyLeaderChanged, Packet(0x07fc).U32(kUserId).U32(7).bytes, WithMembers,
         {Chat(FormatToString(GetMsgString(1552), "Ann"), 0xffff, 11)}},
        {"leader not in the party", &CGameMode::OnPartyLeaderChanged, Packet(0x07fc).U32(kUserId).U32(99).bytes,
         WithMembers, {}},
    });
    WithMembers(*this);
    // Set by hand because WithMembers does not do it; without it the check for 0 below would prove
    // nothing.
    g_session.m_isPartyLeader = 1;
    Feed(&CGameMode::OnPartyLeaderChanged, Packet(0x07fc).U32(kUserId).U32(7).bytes);
    EXPECT_EQ(g_session.m_isPartyLeader, 0);
    // The roles must swap as well as the flag: Ann becomes 0 and the user 1, so that the list
    // keeps one leader.
    EXPECT_EQ(g_session.GetPartyMemberById(7).role, 0);
    EXPECT_EQ(g_session.GetPartyMemberById(static_cast<int>(kUserId)).role, 1);
}

TEST_F(Party, PickupAndDamageNotices) {
    const auto pickup = [](std::uint32_t who) {
        return Packet(0x02b8).U32(who).U16(501).U8(1).U8(0).U8(0).U16(0).U16(0).U16(0).U16(0).U16(0).U8(0).bytes;
    };
    const auto damaged = [](int location, std::uint32_t who) { return Packet(0x02bb).U16(location).U32(who).bytes; };
    // The expected name comes from an item with the same id and identified state as the packet, so
    // the test does not depend on the wording of the item table.
    ItemInfo potion;
    potion.SetItemId(501);
    potion.m_isIdentified = 1;
    const std::string name = potion.GetDisplayName();
    // Notices are shown only for other members of the party, so the user's own pickup and
    // strangers give nothing. For damage, location 2 names the weapon, location 4 still gives a
    // line but with an empty part name, and location 0 gives no line.
    RunRows({
        {"member picked up", &CGameMode::OnPartyItemPickupNotice, pickup(7), WithMembers,
         {Chat(FormatToString(GetMsgString(1276), "Ann", name.c_str()), 0xffff00, 8)}},
        {"the user's own pickup", &CGameMode::OnPartyItemPickupNotice, pickup(kUserId), WithMembers, {}},
        {"not in the party", &CGameMode::OnPartyItemPickupNotice, pickup(99), WithMembers, {}},
        {"member's weapon", &CGameMode::OnEquipDamagedNotice, damaged(2, 7), WithMembers,
         {kShown, Chat(FormatToString(GetMsgString(1301), "Ann", GetMsgString(1302)), 0xff, 12)}},
        {"member, location 4", &CGameMode::OnEquipDamagedNotice, damaged(4, 7), WithMembers,
         {kShown, Chat(FormatToString(GetMsgString(1301), "Ann", ""), 0xff, 12)}},
        {"location 0", &CGameMode::OnEquipDamagedNotice, damaged(0, 7), WithMembers, {}},
        {"stranger", &CGameMode::OnEquipDamagedNotice, damaged(2, 99), WithMembers, {}},
    });
}

TEST_F(Party, BookingAnswers) {
    std::vector<std::string> boxes;
    // The box maker below captures nothing, so it reaches the local vector through this static
    // pointer.
    static std::vector<std::string>* s_boxes;
    s_boxes = &boxes;
    windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
        s_boxes->push_back(text);
        // Returning null means no box window is made; only its text is kept.
        return nullptr;
    });
    g_session.m_partyBookingList.m_searched = 0;
    // An empty search result still marks the search as done, though no box may appear yet.
    Feed(&CGameMode::OnBookingSearchResult, Variable(0x0805).U8(0).Length().bytes);
    EXPECT_EQ(g_session.m_partyBookingList.m_searched, 1);
    EXPECT_TRUE(boxes.empty());  // the list window is closed
    KeepProbes({169});
    // The same answer again, now with window 169 present, must report that nothing was found.
    Feed(&CGameMode::OnBookingSearchResult, Variable(0x0805).U8(0).Length().bytes);
    EXPECT_EQ(boxes, (std::vector<std::string>{"검색된 조건의 리스트가 없습니다."}));
    EXPECT_EQ(g_session.m_partyBookingList.m_moreResults, 0) << "no further results";
    boxes.clear();
    Feed(&CGameMode::OnBookingRegisterResult, Packet(0x0803).U16(1).bytes);
    EXPECT_EQ(boxes, (std::vector<std::string>{"파티등록실패"}));
    KeepProbes({168});
    Feed(&CGameMode::OnBookingRegisterResult, Packet(0x0803).U16(0).bytes);
    EXPECT_NE(windowMgr.GetWindow(WID_PARTYBOOKING), nullptr);
    EXPECT_NE(g_session.m_partyBookingRegTime, 0u);
    boxes.clear();
    // The boxes are compared only after results 2, 4 and 0, so the three answers together must
    // give exactly one failure box. The booking window has to remain after each of them.
    Feed(&CGameMode::OnBookingDeleteResult, Packet(0x0807).U16(2).bytes);
    EXPECT_NE(windowMgr.GetWindow(WID_PARTYBOOKING), nullptr);
    Feed(&CGameMode::OnBookingDeleteResult, Packet(0x0807).U16(4).bytes);
    EXPECT_NE(windowMgr.GetWindow(WID_PARTYBOOKING), nullptr);
    Feed(&CGameMode::OnBookingDeleteResult, Packet(0x0807).U16(0).bytes);
    EXPECT_EQ(boxes, (std::vector<std::string>{"광고삭제에 실패했습니다."}));
    // s_boxes points to a vector that dies with this test, so the recording maker must be replaced
    // before the end.
    ConnectNoBoxMakers();
}

// The register answer carries only a result code, so the recruit jobs must come from the record in
// the open register window.
TEST_F(Party, RegisteredBookingTakesTheChosenJobsAsItsRecruitJobs) {
    const struct {
        std::vector<std::int16_t> chosen;
        // Each chosen job is expected as a key with value 1. A repeated job stays one entry: 9, 9
        // gives {9: 1}, not 2.
        std::map<std::int16_t, std::int32_t> jobs;
    } cases[] = {
        {{4, 7, 12, -1, -1, -1}, {{4, 1}, {7, 1}, {12, 1}}},
        {{1, 2, 3, 4, 5, 6}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {{-1, 4, -1, -1, -1, -1}, {}},  // the first negative word ends the set
        {{9, 9, -1, -1, -1, -1}, {{9, 1}}},
    };
    for (const auto& c : cases) {
        // The case before left the booking window open, which would let the check for it pass
        // without the handler doing anything.
        windowMgr.RemoveAllWindows();
        auto* reg = dynamic_cast<UIPartyBookingRegWnd*>(windowMgr.MakeWindow(WID_PARTYBOOKINGREG));
        ASSERT_NE(reg, nullptr);
        std::copy(c.chosen.begin(), c.chosen.end(), reg->m_regRecord.jobs);
        Feed(&CGameMode::OnBookingRegisterResult, Packet(0x0803).U16(0).bytes);
        EXPECT_NE(windowMgr.GetWindow(WID_PARTYBOOKING), nullptr);
        // The jobs must be replaced, not added to: the third case expects an empty map right after
        // a case that stored six jobs.
        EXPECT_EQ(g_recruitJobs, c.jobs) << c.chosen.size();
        EXPECT_EQ(windowMgr.GetWindow(WID_PARTYBOOKINGREG), nullptr) << "the register window closes";
    }
}
