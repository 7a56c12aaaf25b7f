// Status words, job, emblem, marks, held effects, the two-bar gauge and the
// player-kill rank of actors in sight; skill units; map rules and the timer.
#include <cstring>

#include "actor/ActorRecords.h"
#include "actor/world/GroundItem.h"
#include "app/text/MsgFormat.h"
#include "app/config/ServiceType.h"
#include "platform/time/Clock.h"
#include "tests/zone/HandlerFixture.h"
#include "session/WindowLink.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Builds a 0x0119 status packet. The option travels in 16 bits here, so a case that needs a higher
// bit, such as 0x80008, has to build the 0x0229 form by hand with its 32-bit word.
std::vector<std::uint8_t> Status(std::uint32_t id, int body, int health, int option, int statusByte) {
    return Packet(0x0119)
        .U32(id)
        .U16(static_cast<std::uint32_t>(body))
        .U16(static_cast<std::uint32_t>(health))
        .U16(static_cast<std::uint32_t>(option))
        .U8(static_cast<std::uint32_t>(statusByte))
        .bytes;
}
// The cell is fixed at 3,4, which the expected texts repeat. The last byte, 9, is not the visible
// flag that reaches the unit: the tests below see 0 or 1 there for this same packet.
std::vector<std::uint8_t> UnitEntry(std::uint32_t unit, std::uint32_t creator, int type) {
    return Packet(0x011f).U32(unit).U32(creator).U16(3).U16(4).U8(static_cast<std::uint32_t>(type)).U8(9).bytes;
}
// Where `second` ends up depends on the actor: for the user it is stored as m_pkRankValue, for
// another actor it comes out as the first argument of message 114, ahead of the rank.
std::vector<std::uint8_t> Rank(std::uint32_t id, int rank, int second) {
    return Packet(0x019a).U32(id).U32(static_cast<std::uint32_t>(rank)).U32(static_cast<std::uint32_t>(second)).bytes;
}

// A skill unit that records the visible flag and cell of each entry record.
class RecUnit : public CGroundSkill {
public:
    // Stands in for the real drawing code: it writes each message to the test log and does not
    // call the base class. v1 may be read as a record pointer for AM_SKILL_UNIT_ENTRY alone; the
    // fields are turned into text at once, so no pointer to the record outlives the call.
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t, std::intptr_t) override {
        if (message == AM_SKILL_UNIT_ENTRY) {
            const auto* r = reinterpret_cast<const SkillUnitRecord*>(v1);
            Add("unit " + std::to_string(r->m_unitId) + " of " + std::to_string(r->m_creatorId) + " type " +
                std::to_string(r->m_job) + " at " + std::to_string(r->m_x) + "," + std::to_string(r->m_y) +
                " visible " + std::to_string(r->m_visible));
        } else {
            // Other messages leave just their number in the log, so a test sees that one arrived
            // but not its arguments.
            Add("unit." + std::to_string(message));
        }
        // The result is 0 for each message, so code that uses the answer sees the same value
        // whatever was sent.
        return 0;
    }
};

// Puts the session's map flags, map type table, companion id and user option into a known state
// before each test. The session is a global object, so values from an earlier test would otherwise
// leak into the checks.
class ActorStatus : public HandlerFixture {
public:
    void SetUp() override {
        // The base set-up runs first, so that the values assigned below are the ones the test
        // starts with.
        HandlerFixture::SetUp();
        // The default is cleared along with the flag because the map handlers put the flag back to
        // its default before they apply a map's own rules.
        g_session.m_mapInfoFlag15 = g_session.m_mapInfoFlag15Default = 0;
        g_session.m_mapInfoFlag16 = g_session.m_mapInfoFlag17 = g_session.m_mapInfoFlag18 = 0;
        // -1 means that no actor is the gauge target; a test that needs one sets the id itself or
        // feeds the target packet.
        g_session.m_thirdCompanionId = -1;
        g_session.m_mapType = 0;
        g_session.m_userOption = 0;
        // The whole table is zeroed, not just one row, since tests write to rows 4, 6 and 7 and
        // expect the neighbouring cells to be 0.
        std::memset(g_session.m_mapTypeProperties, 0, sizeof g_session.m_mapTypeProperties);
    }
    // Puts a recording unit into the world as if an entry packet had made it. The pointer goes
    // into both world lists, the general objects and the ground skills, and nothing here deletes
    // it. The job matters to the trap case, where types 139 and 154 are treated differently.
    RecUnit* AddUnit(std::uint32_t id, int job) {
        auto* unit = new RecUnit;
        unit->m_id = id;
        unit->m_baseJob = job;
        m_mode.GetWorld()->m_objects.push_back(unit);
        m_mode.GetWorld()->m_groundSkills.push_back(unit);
        return unit;
    }
};

}  // namespace

// Feeds both forms of the status packet. Words for another actor go to that actor as one message
// and leave the session alone; words for the user are copied into the session and also reach
// windows and the user's character.
TEST_F(ActorStatus, StatusWordsReachTheActorOrTheUser) {
    AddActor(7);
    Feed(&CGameMode::OnStatusChange, Status(7, 1, 2, 0xffff, 3));
    EXPECT_EQ(Take().size(), 1u);  // AM_SET_STATUS with the record
    EXPECT_EQ(g_session.m_userOption, 0) << "another actor's words stay its own";

    // The probes stand in for windows, so that messages sent to them show up in the log with a W
    // prefix.
    KeepProbes({1, 10, 40});
    // One item is put in the cart so that its count has something to fall from when the option
    // word arrives without a cart bit.
    g_session.AddCartItem(Held(2, 501, 1));
    // Empties the log, so that the first line read after the next packet comes from that packet.
    Take();
    Feed(&CGameMode::OnStatusChange, Status(kUserId, 1, 2, 0x0001, 3));
    EXPECT_EQ(g_session.m_userBodyState, 1);
    EXPECT_EQ(g_session.m_userHealthState, 2);
    EXPECT_EQ(g_session.m_userOption, 1);
    EXPECT_EQ(g_session.GetCartItemCount(), 0) << "no cart bits: the cart list empties";
    EXPECT_EQ(windowMgr.GetWindow(WID_MERCHANTITEM), nullptr);
    const auto lines = Take();
    // Stops the test here if the log is empty, because front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(lines.empty());
    // Just the first and last lines are fixed, the message to window 10 and message 43 to the
    // user. What happens between them is left open, and the arguments of message 43 are not
    // compared.
    EXPECT_EQ(lines.front(), "W10.60:0,0,0");
    EXPECT_EQ(lines.back().substr(0, 5), "U.43:");

    // 0x80008 has bits 3 and 19 set. Bit 19 does not fit the 16-bit option of the short form, so
    // this value shows that the long form's word is read in full width.
    Feed(&CGameMode::OnStatusChange2, Packet(0x0229).U32(kUserId).U16(0).U16(0).U32(0x80008).U8(0).bytes);
    EXPECT_EQ(g_session.m_userOption, 0x80008) << "the long form's option word, a cart bit among its bits";

    // As a signed 16-bit number 0x8000 is -32768, which widens to 0xffff8000.
    Feed(&CGameMode::OnStatusChange, Status(kUserId, 0, 0, 0x8000, 0));
    EXPECT_EQ(g_session.m_userOption, static_cast<std::int32_t>(0xffff8000)) << "sign-extended";
    // Drops what the two user packets logged, so that the empty list expected next speaks for id
    // 99 alone.
    Take();
    Feed(&CGameMode::OnStatusChange, Status(99, 0, 0, 0, 0));
    EXPECT_EQ(Take(), (std::vector<std::string>{})) << "no actor of the id";
}

// Checks the messages of each notice in a table first, then reads the stored fields directly,
// because the log does not show what an actor or the session keeps.
TEST_F(ActorStatus, ActorNotices) {
    const auto actor = [](Fx& f) { f.AddActor(7); };
    // clang-format off
    RunRows({
        // 4008 is no riding or mounted form: its own base job.
        {"job change", &CGameMode::OnActorJobChange, Packet(0x01b0).U32(7).U8(0).U32(4008).bytes, actor,
         {"A7.job=4008"}},
        {"mark of kind 3 does nothing", &CGameMode::OnActorMarkValue, Packet(0x01ab).U32(7).U16(3).U32(5).bytes,
         actor, {}},
        {"held effects of an actor", &CGameMode::OnHeldEffectsEnd, Packet(0x01b9).U32(7).bytes, actor,
         {"A7.84:0,0", "A7.87:0,0", "A7.83:0,0"}},
        {"held effects of the user", &CGameMode::OnHeldEffectsEnd, Packet(0x01b9).U32(kUserId).bytes, nullptr,
         {"U.84:0,0", "U.87:0,0", "U.83:0,0"}},
        {"gauge target", &CGameMode::OnGaugeTargetInfo,
         Packet(0x081d).U32(7).U32(10).U32(20).U32(30).U32(40).bytes, actor, {"A7.34:0,0"}},
        {"gauge parameter without a target", &CGameMode::OnGaugeTargetParam, Packet(0x081e).U16(5).U32(1).bytes,
         actor, {}},
        {"gauge parameter", &CGameMode::OnGaugeTargetParam, Packet(0x081e).U16(7).U32(33).bytes,
         [](Fx& f) {
             // This row needs the companion id as well as the actor before message 34 is sent. The
             // value 33 from the packet lands in m_gaugeTargetSp, which is checked after the
             // table.
             f.AddActor(7);
             g_session.m_thirdCompanionId = 7;
         },
         {"A7.34:0,0"}},
    });
    // clang-format on
    EXPECT_EQ(g_session.m_gaugeTargetSp, 33);

    // A fresh actor with its own id keeps these field checks apart from what the table did to
    // actor 7.
    RecActor* a = AddActor(8, 1);
    Feed(&CGameMode::OnActorJobChange, Packet(0x01b0).U32(8).U8(0).U32(4008).bytes);
    EXPECT_EQ(a->m_baseJob, 4008);
    Feed(&CGameMode::OnGuildEmblemOfActor, Packet(0x01b4).U32(8).U32(42).U16(3).bytes);
    EXPECT_EQ(a->GetGuildId(), 42);
    EXPECT_EQ(a->GetEmblemVersion(), 3);
    // The values after the id go in the order sent: 10 becomes the HP, 20 the maximum HP and 40
    // the maximum SP. The same packet makes actor 8 the gauge target.
    Feed(&CGameMode::OnGaugeTargetInfo, Packet(0x081d).U32(8).U32(10).U32(20).U32(30).U32(40).bytes);
    // A parameter notice whose first word is 9 leaves the values checked below as the info packet
    // set them.
    Feed(&CGameMode::OnGaugeTargetParam, Packet(0x081e).U16(9).U32(1).bytes);
    EXPECT_EQ(g_session.m_thirdCompanionId, 8);
    EXPECT_EQ(g_session.m_gaugeTargetHp, 10);
    EXPECT_EQ(g_session.m_gaugeTargetMaxHp, 20);
    EXPECT_EQ(g_session.m_gaugeTargetMaxSp, 40);
}

// The rank counts as a step into or out of the ten when it crosses the line between 10 and 11. The
// table covers both directions, a change that stays outside, maps without pvp and other actors;
// the part after it covers what is stored.
TEST_F(ActorStatus, PlayerKillRank) {
    // Makes a set-up that gives the user an old rank on a pvp map, since the handler compares the
    // new rank with the stored one. Window 1 is kept as a probe to catch the chat line.
    const auto pvp = [](int stored) {
        return [stored](Fx& f) {
            f.KeepProbes({1});
            f.m_mode.GetWorld()->m_isPvpMap = 1;
            f.m_user->m_pkRank = stored;
        };
    };
    // Builds the expected chat line from the same message table and formatter as the program, so
    // the check does not depend on the wording of the text.
    const auto line = [](int msgId, int rank) {
        return "W1.37:" + FillFormat(GetMsgString(msgId), {g_session.GetPlayerName(), rank}) + ",65535,0";
    };
    // The option word decides whether actor 7 is shown: 0 gives the messages, 0x40 hides it and
    // nothing is logged.
    const auto other = [](std::uint32_t option) {
        return [option](Fx& f) {
            f.m_mode.GetWorld()->m_isPvpMap = 1;
            f.AddActor(7)->m_option = option;
        };
    };
    // From 11 to 10 gives message 582 and from 10 to 11 message 583, while 12 to 11 stays outside
    // and gives no line. For another actor both cases send messages 114 and 109, but the effect
    // itself is launched for rank 3 and not for rank 11.
    RunRows({
        {"rose into the ten", &CGameMode::OnPkRankChange, Rank(kUserId, 10, 5), pvp(11), {line(582, 10)}},
        {"fell out of the ten", &CGameMode::OnPkRankChange, Rank(kUserId, 11, 5), pvp(10), {line(583, 11)}},
        {"12 to 11: the sound only", &CGameMode::OnPkRankChange, Rank(kUserId, 11, 5), pvp(12), {}},
        {"not a pvp map", &CGameMode::OnPkRankChange, Rank(kUserId, 10, 5), [](Fx& f) { f.m_user->m_pkRank = 11; },
         {}},
        {"another actor in the ten", &CGameMode::OnPkRankChange, Rank(7, 3, 9), other(0),
         {"A7.114:9,3", "A7.109:159,0", "effect 159"}},
        {"another actor out of the ten", &CGameMode::OnPkRankChange, Rank(7, 11, 9), other(0),
         {"A7.114:9,11", "A7.109:159,0"}},
        {"a hidden actor", &CGameMode::OnPkRankChange, Rank(7, 3, 9), other(0x40), {}},
    });
    // The user's stored rank and the time of reaching rank 1.
    m_mode.GetWorld()->m_isPvpMap = 1;
    // Starts at 2 so that the first packet is a real change to rank 1 and sets the time.
    m_user->m_pkRank = 2;
    Feed(&CGameMode::OnPkRankChange, Rank(kUserId, 1, 6));
    EXPECT_EQ(m_user->m_pkRank, 1);
    EXPECT_EQ(m_user->m_pkRankValue, 6);
    // Exact equality needs a clock that stands still between the packet and this check.
    EXPECT_EQ(g_session.m_rankOneSince, NowMs());
    // 5 serves as a marker: a handler that wrote the time again on the repeated rank would replace
    // it.
    g_session.m_rankOneSince = 5;
    Feed(&CGameMode::OnPkRankChange, Rank(kUserId, 1, 6));
    EXPECT_EQ(g_session.m_rankOneSince, 5u) << "unchanged while the rank stays 1";
    // Losing rank 1 sets the time back to 0, so a later return to the top would start a new count.
    Feed(&CGameMode::OnPkRankChange, Rank(kUserId, 2, 6));
    EXPECT_EQ(g_session.m_rankOneSince, 0u);
}

// Runs through the life of a skill unit: repeated entry packets, creation, removal, then the trap
// and text notices that go to an existing unit.
TEST_F(ActorStatus, SkillUnitsShowHideAndGo) {
    // Another player's unit: shown, then hidden and forgotten, then shown again.
    AddUnit(50, 140);
    // The same packet is fed three times, so the changing flag comes from what the handler
    // remembers about unit 50 and not from the data.
    for (int visible : {1, 0, 1}) {
        Feed(&CGameMode::OnSkillUnitEntry, UnitEntry(50, 9, 140));
        EXPECT_EQ(Take(), (std::vector<std::string>{"unit 50 of 9 type 140 at 3,4 visible " + std::to_string(visible)}));
    }
    // The user's own unit always shows.
    for (int i = 0; i < 2; ++i) {
        // Two rounds are needed: if the user's units were toggled like those of others, the second
        // round would give 0.
        Feed(&CGameMode::OnSkillUnitEntry, UnitEntry(50, kUserId, 140));
        EXPECT_EQ(Take(), (std::vector<std::string>{"unit 50 of " + std::to_string(kUserId) + " type 140 at 3,4 visible 1"}));
    }

    CWorld* world = m_mode.GetWorld();
    // Types 44 and 45 are fed with new ids and no unit added beforehand, so whether the world
    // finds one afterwards shows if the handler made it.
    Feed(&CGameMode::OnSkillUnitEntry, UnitEntry(60, 9, 44));
    EXPECT_EQ(world->FindGroundSkill(60), nullptr) << "type 44 makes nothing";
    Feed(&CGameMode::OnSkillUnitEntry, UnitEntry(61, 9, 45));
    // The test stops here when nothing was made, because the null check after the removal would
    // then pass without proving anything.
    ASSERT_NE(world->FindGroundSkill(61), nullptr);
    Feed(&CGameMode::OnSkillUnitGone, Packet(0x0120).U32(61).bytes);
    EXPECT_EQ(world->FindGroundSkill(61), nullptr);

    AddUnit(70, 139);
    AddUnit(71, 154);
    // Drops lines left by the units above before the trap notices are counted.
    Take();
    // Three notices lead to one message 119. Unit 72 does not exist, and of the types 139 and 154
    // just one responds; the line carries no unit id.
    Feed(&CGameMode::OnTrapRevealed, Packet(0x01ac).U32(70).bytes);
    Feed(&CGameMode::OnTrapRevealed, Packet(0x01ac).U32(71).bytes);
    Feed(&CGameMode::OnTrapRevealed, Packet(0x01ac).U32(72).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"unit.119"}));
    // The text is a raw block of 80 bytes filled to the end, without a zero byte inside it.
    Feed(&CGameMode::OnSkillUnitText, Packet(0x0191).U32(70).Raw(std::string(80, 'z')).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"unit.7"}));
}

// The fixture's grid is 20 by 20, stored row by row, so cell x,y is at index x + y * 20.
// Coordinates outside it must leave the whole grid unchanged.
TEST_F(ActorStatus, CellTypeChangesInsideTheGridOnly) {
    // Each axis has to be checked by itself. Cell 20,0 would give index 20, which lies inside the
    // array but belongs to cell 0,1, so a check of the index alone would change the wrong cell.
    const struct {
        int x, y;
        bool changed;
    } cases[] = {{0, 0, true}, {19, 19, true}, {-1, 0, false}, {20, 0, false}, {0, 20, false}, {0, -1, false}};
    for (const auto& c : cases) {
        for (GatCell& cell : m_attr.m_cells) cell.type = 0;
        // A coordinate of -1 goes out as 0xffff, so the handler has to read the word as signed or
        // reject it as too large.
        Feed(&CGameMode::OnCellTypeChange, Packet(0x0192)
                                               .U16(static_cast<std::uint32_t>(c.x))
                                               .U16(static_cast<std::uint32_t>(c.y))
                                               .U16(5)
                                               .Text("map", 16)
                                               .bytes);
        int changed = 0;
        // Counting over the whole grid also catches a write to a wrong cell, which a look at the
        // target cell alone would miss.
        for (const GatCell& cell : m_attr.m_cells) changed += cell.type == 5;
        EXPECT_EQ(changed, c.changed ? 1 : 0) << c.x << "," << c.y;
        if (c.changed) {
            EXPECT_EQ(m_attr.m_cells[static_cast<std::size_t>(c.x + c.y * 20)].type, 5);
        }
    }
}

// The two packets have separate numberings: value 5 means pvp in both, but free attack is 3 in the
// property packet and 8 or 18 in the type packet. Later steps show how the map type table adds to
// these rules.
TEST_F(ActorStatus, MapPropertyAndType) {
    CWorld* world = m_mode.GetWorld();
    const struct {
        std::uint16_t packetId;
        int value;
        int pvp, freeAttack, flag2, flag3, flag15;
    } cases[] = {
        {0x0199, 1, 1, 0, 0, 0, 0}, {0x0199, 5, 1, 0, 0, 0, 0}, {0x0199, 2, 0, 0, 0, 1, 0},
        {0x0199, 3, 0, 1, 0, 0, 1}, {0x0199, 0, 0, 0, 0, 0, 0}, {0x01d6, 5, 1, 0, 0, 0, 0},
        {0x01d6, 8, 0, 1, 0, 0, 1}, {0x01d6, 18, 0, 1, 0, 0, 1}, {0x01d6, 19, 1, 0, 1, 0, 0},
        {0x01d6, 11, 0, 0, 0, 0, 0}, {0x01d6, 7, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The flags are cleared before each row, so that a 1 found afterwards was set by that
        // row's packet.
        world->m_isPvpMap = world->m_isFreeAttackMap = world->m_mapFlag2 = world->m_mapFlag3 = 0;
        g_session.m_mapInfoFlag15 = 1;  // back to its default (0) first
        Feed(c.packetId == 0x0199 ? &CGameMode::OnMapProperty : &CGameMode::OnMapType,
             Packet(c.packetId).U16(static_cast<std::uint32_t>(c.value)).bytes);
        // The packet id is printed in decimal, so a failure in a 0x0199 row starts with 409 and
        // one in a 0x01d6 row with 470.
        const std::string where = std::to_string(c.packetId) + " " + std::to_string(c.value);
        EXPECT_EQ(world->m_isPvpMap, c.pvp) << where;
        EXPECT_EQ(world->m_isFreeAttackMap, c.freeAttack) << where;
        EXPECT_EQ(world->m_mapFlag2, c.flag2) << where;
        EXPECT_EQ(world->m_mapFlag3, c.flag3) << where;
        EXPECT_EQ(g_session.m_mapInfoFlag15, c.flag15) << where;
    }
    // The last row of the table sent type 7, and the session keeps the most recent type.
    EXPECT_EQ(g_session.m_mapType, 7);

    KeepProbes({1});
    // Property 4 is tested apart from the table because its result is a line of text in window 1.
    Feed(&CGameMode::OnMapProperty, Packet(0x0199).U16(4).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W1.37:" + std::string(GetMsgString(855)) + ",10198015,0"}));

    // Column 9 of the row makes any type a free-attack map; column 15 sets the flag.
    g_session.m_mapTypeProperties[7][9] = 1;
    g_session.m_mapTypeProperties[7][15] = 1;
    // Type 7 left this flag at 0 in the table above, while the type table was all zero. Clearing
    // it again makes column 9 the cause of the 1 below.
    world->m_isFreeAttackMap = 0;
    g_session.m_mapInfoFlag15 = 0;
    Feed(&CGameMode::OnMapType, Packet(0x01d6).U16(7).bytes);
    EXPECT_EQ(world->m_isFreeAttackMap, 1);
    EXPECT_EQ(g_session.m_mapInfoFlag15, 1);

    // With another service type, a property packet clears the entry set above.
    g_serviceType = 1;
    Feed(&CGameMode::OnMapProperty, Packet(0x0199).U16(0).bytes);
    EXPECT_EQ(g_session.m_mapTypeProperties[7][9], 0) << "other services drop the table";
}

// The counter limits the work: a map type packet replays the effects of the user's state icons
// while it is at most 2, and raises it each time.
TEST_F(ActorStatus, MapTypeReappliesTheUsersStateEffectsTwiceAtMost) {
    WindowState().m_userStateIcons = {UserStateIcon{86}};  // state 86 carries effect 203
    // From 1 the three packets go 1 to 2, 2 to 3, and then stop at 3, which gives two effects and
    // not three.
    g_stateEffectReapplyCount = 1;
    for (int i = 0; i < 3; ++i) Feed(&CGameMode::OnMapType, Packet(0x01d6).U16(0).bytes);
    EXPECT_EQ(g_stateEffectReapplyCount, 3) << "raised while at most 2";
    EXPECT_EQ(Take(), (std::vector<std::string>{"effect 203", "effect 203"}));
    // Takes the icon out again, so that state 86 is not left for a later map change to replay.
    WindowState().m_userStateIcons.clear();
}

// The packet names a row of the map type table and fills it from the bytes that follow. The flags
// are then set from the row, and an answer is sent whether or not the row could be written.
TEST_F(ActorStatus, MapInfoLineFillsTheRowAndAnswers) {
    CWorld* world = m_mode.GetWorld();
    // A whole row: columns 0-20 and two bytes past them that are not written.
    Packet line = Variable(0x02e7);
    line.U16(4);
    // Column 3 gets 0xff to test the sign, columns 15 and up get 1, the rest 0. The bytes for 21
    // and 22 are 1 as well, so a write that ran past column 20 would show up as a 1 at the start
    // of row 5.
    for (int column = 0; column < 23; ++column) line.U8(column == 3 ? 0xff : column >= 15 ? 1 : 0);
    line.U8(0);
    // Column 9 lies behind 6 bytes of header: packet id, length and row number, 2 bytes each.
    line.bytes[6 + 9] = 1;
    Feed(&CGameMode::OnMapInfoLine, line.Length().bytes);
    EXPECT_EQ(g_session.m_mapType, 4);
    EXPECT_EQ(g_session.m_mapTypeProperties[4][3], -1) << "sign-extended";
    EXPECT_EQ(g_session.m_mapTypeProperties[4][20], 1);
    EXPECT_EQ(g_session.m_mapTypeProperties[5][0], 0) << "nothing past column 20";
    // Each of the four flags can add 1, so a sum of 4 means that all of them were set.
    EXPECT_EQ(g_session.m_mapInfoFlag15 + g_session.m_mapInfoFlag16 + g_session.m_mapInfoFlag17 +
                  g_session.m_mapInfoFlag18,
              4);
    EXPECT_EQ(world->m_isFreeAttackMap, 1);
    EXPECT_EQ(world->m_mapFlag2, 1);
    ASSERT_EQ(Sent().size(), 1u);
    // The answer is the bare packet id 0x0447, low byte first.
    EXPECT_EQ(Sent()[0], (std::vector<std::uint8_t>{0x47, 0x04}));

    // Only the header: the flags follow the row, and the answer still goes out.
    g_session.m_mapTypeProperties[6][16] = 1;
    // With no column bytes the row keeps what it holds. Column 16, set by hand just above, turns
    // flag 16 on, and column 15 is 0, so flag 15 drops from the 1 left by the first packet.
    Feed(&CGameMode::OnMapInfoLine, Variable(0x02e7).U16(6).Length().bytes);
    EXPECT_EQ(g_session.m_mapInfoFlag15, 0);
    EXPECT_EQ(g_session.m_mapInfoFlag16, 1);
    EXPECT_EQ(Sent().size(), 2u);

    // Rows outside the table are not written.
    for (int row : {-1, 30, 0x7fff}) {
        // Row -1 goes out as 0xffff. Flag 16 was left at 1 by row 6, so 0 here shows that the
        // flags are reset even when the row is refused.
        Feed(&CGameMode::OnMapInfoLine,
             Variable(0x02e7).U16(static_cast<std::uint32_t>(row)).U8(1).U8(1).Length().bytes);
        EXPECT_EQ(g_session.m_mapInfoFlag16, 0) << row;
    }
    // One answer for the whole row, one for the bare header and three for the refused rows make
    // five.
    EXPECT_EQ(Sent().size(), 5u);
}

// The packet gives seconds while the session keeps milliseconds: kind 0 stores the length, 5000,
// kind 1 the moment 5 seconds ahead and kind 2 the moment 5 seconds back. The expected values are
// computed before the packets are fed, so the clock must not move in between.
TEST_F(ActorStatus, ScreenTimer) {
    const struct {
        int kind;
        int seconds;
        int mode;
        std::int32_t value;
    } cases[] = {
        {0, 5, 0, 5000},
        {1, 5, 1, static_cast<std::int32_t>(NowMs() + 5000)},
        {2, 5, 2, static_cast<std::int32_t>(NowMs() - 5000)},
        {3, 5, 3, 179},
    };
    for (const auto& c : cases) {
        // Cleared each round, so that every kind has to switch the timer on by itself.
        g_session.m_isTimerShown = 0;
        Feed(&CGameMode::OnScreenTimer,
             Packet(0x01b1).U8(static_cast<std::uint32_t>(c.kind)).U32(static_cast<std::uint32_t>(c.seconds)).bytes);
        EXPECT_EQ(g_session.m_timerMode, c.mode) << c.kind;
        EXPECT_EQ(g_session.m_timerValue, c.value) << c.kind;
        EXPECT_EQ(g_session.m_isTimerShown, 1) << c.kind;
    }
    g_session.m_isTimerShown = 0;
    // Kind 9 leaves the mode at 3, the value from the last row of the table.
    Feed(&CGameMode::OnScreenTimer, Packet(0x01b1).U8(9).U32(5).bytes);
    EXPECT_EQ(g_session.m_isTimerShown, 1) << "an unknown kind shows the timer too";
    EXPECT_EQ(g_session.m_timerMode, 3);
}
