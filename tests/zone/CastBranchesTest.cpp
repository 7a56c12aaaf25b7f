// The branches of a cast's beginning, and of the recoveries beside it, as the
// zone dispatch table hands the packets to the game mode over a world of the
// program's own actors and effects with the actor host the mode connects:
// the attack target a mercenary is spared, the casts that freeze the caster,
// the timed and preset per-skill steps, the monster action index the cast
// shares with skill use and skill damage, whose casts get a chat line, and
// the displays that redraw only when a value changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/player/PlayerActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/TextUtil.h"
#include "effect/Effect.h"
#include "engine/scene/3dAttr.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "session/WindowId.h"
#include "session/WindowLink.h"
#include "tests/support/FakeClock.h"
#include "tests/support/UserWorld.h"
#include "tests/zone/HandlerFixture.h"
#include "tests/zone/NameScripts.h"
#include "ui/UIWindowMgr.h"
#include "zone/ZoneDispatch.h"
#include "zone/handlers/CombatSupport.h"

namespace {

using zonetest::Packet;

// Add places an actor at x = id % 100, so 5001, 5002 and 5003 stand at x = 1, 2 and 3 and no two
// of them share a point.
constexpr std::uint32_t kUser = 2000001, kCaster = 5001, kTarget = 5002, kMonster2 = 5003;
constexpr int kPlayerJob = 7, kMonsterJob = 1002, kMercenaryJob = 6018;
// The fake clock starts at kNow and no case moves it, so end times can be compared exactly: a
// default cast ends at 100000 + 1600 = 101600.
constexpr std::uint32_t kNow = 100000, kCast = 1600;
// Skill 28 has two roles: it is on the list that spares mercenaries, and it has an entry in the
// monster action table written by SetUp. Skill 5 is in neither.
constexpr int kListedSkill = 28, kUnlistedSkill = 5;

std::vector<std::uint8_t> CastBegin(std::uint32_t source, std::uint32_t target, int skill, std::uint32_t ms = kCast) {
    return Packet(0x013e).U32(source).U32(target).U16(0).U16(0).U16(skill).U32(0).U32(ms).bytes;
}
// The fields of CastBegin in the same order with one more byte at the end. The cast time is fixed
// at kCast here.
std::vector<std::uint8_t> CastBegin2(std::uint32_t source, std::uint32_t target, int skill, int quiet) {
    return Packet(0x07fb).U32(source).U32(target).U16(0).U16(0).U16(skill).U32(0).U32(kCast).U8(quiet).bytes;
}
// 0x011a: skill, level, target, source, result.
std::vector<std::uint8_t> SkillUsed(std::uint32_t source, std::uint32_t target, int skill) {
    // The target goes before the source in this packet, the reverse of the parameters and of the
    // other skill packets here. Swapping them would make the target the one who acts.
    return Packet(0x011a).U16(skill).U16(1).U32(target).U32(source).U8(1).bytes;
}
// 0x0114: skill, source, target, tick, delays, damage, level, count, type.
std::vector<std::uint8_t> SkillHit(std::uint32_t source, std::uint32_t target, int skill) {
    return Packet(0x0114).U16(skill).U32(source).U32(target).U32(0).U32(0).U32(0).U16(10).U16(1).U16(1).U8(6).bytes;
}
// Carries no actor id, so it applies to the user. In the cases below var 5 raises HP and var 7
// stands for SP.
std::vector<std::uint8_t> Recovery(int var, int amount) { return Packet(0x013d).U16(var).U16(amount).bytes; }
std::vector<std::uint8_t> Number(std::uint32_t actor, std::uint32_t effect, std::int32_t value) {
    return Packet(0x0284).U32(actor).U32(effect).U32(static_cast<std::uint32_t>(value)).bytes;
}

class CastBranches : public ::testing::Test {
public:
    // Runs once from the framework and again for each row of the case table, so it has to reset
    // every piece of global state a row may have changed.
    void SetUp() override {
        g_serviceType = 0;
        LoadMsgStringTable();
        windowMgr.RemoveAllWindows();
        windowMgr.SetScreenSize(640, 480);
        WindowState().m_pendingChatLines.clear();
        g_session.m_userActorId = static_cast<std::int32_t>(kUser);
        g_session.isEffectOn = 1;
        g_session.m_partyMembers.clear();
        // The recovery cases count from this 100: 30 HP gives 130, 5 SP gives 105.
        g_session.m_hp = g_session.m_sp = 100;
        g_soundMode = 0;  // no wave files here: the sounds stay silent
        ASSERT_TRUE(zonetest::OpenNameScripts());
        // The monster action table: skill 28 loops action 5, 29 plays action 3 once, 193 loops action 2,
        // and the entry of 30 lacks its loop type.
        g_session.InitJobNameTable();
        // The element name in the XML is taken from the session's job table, so the file matches
        // whatever name the table gives job 1002. The table has to be initialised first.
        const char* monster = g_session.GetJobResName(kMonsterJob);
        ASSERT_NE(monster, nullptr);
        // A copy, because the lower-casing writes into the string in place and the table's own
        // text must stay as it is.
        std::string name = monster;
        StringToLower(name.data());
        // An output stream does not create missing directories, so without this the file would not
        // be written. The path is relative to the working directory.
        std::filesystem::create_directories("data");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the tables are loaded below.
        std::ofstream("data/MonsterSkillInfo.xml", std::ios::binary)
            << "<Monster_Action_Table><" << name << ">"
            << "<_28><action>5</action><loopType>0</loopType></_28>"
            << "<_29><action>3</action><loopType>1</loopType></_29>"
            << "<_193><action>2</action><loopType>0</loopType></_193>"
            << "<_30><action>4</action></_30>"
            << "</" << name << "></Monster_Action_Table>";
        // Has to follow the writing of the file, or the monster cases would find no entries for
        // their skills.
        g_session.LoadTalkTables();

        UseFreeCells(m_attr);
        // The user actor is handed to the mode's world, and m_user is only a shortcut to it. The
        // pointer is set anew on each SetUp.
        m_user = AdoptUserWorld(m_mode, new CUserPlayer, kUser, &m_attr);
        m_mode.ConnectActorHost();
    }
    void TearDown() override {
        // SetUp can stop at an assertion before it has made a world, and TearDown still runs then.
        if (CWorld* world = m_mode.GetWorld()) {
            // The actors are cleared while the actor host is still connected; the host is
            // disconnected only after that.
            world->ClearObjects();
            // The attribute grid is a member of the fixture, so the world must not go on pointing
            // to it.
            world->m_attr = nullptr;
        }
        m_mode.DisconnectActorHost();
        windowMgr.RemoveAllWindows();
        g_session.m_partyMembers.clear();
    }
    // A player actor for a player job, else a plain actor, at a point of its own.
    CGameActor* Add(std::uint32_t id, int job) {
        // The job decides the class: job 7 gives a player actor, while 1002 and 6018 give plain
        // ones.
        CGameActor* actor = CGameActor::IsPlayerJob(job) ? new CPlayerActor : new CGameActor;
        actor->m_id = id;
        actor->m_baseJob = job;
        actor->m_pos = C3dVector(static_cast<float>(id % 100), 0.0f, 10.0f);
        // The actor goes on both lists, as an object of the world and as an actor. The pointer
        // returned is for setting it up further.
        World().m_objects.push_back(actor);
        World().m_actors.push_back(actor);
        return actor;
    }
    // The user is returned from m_user and is not searched for in the world's actor list.
    CGameActor* Actor(std::uint32_t id) { return id == kUser ? m_user : World().FindActor(id); }
    // The packet as the dispatcher hands it on: the table's handler for its id, in a buffer of its size.
    void Dispatch(const std::vector<std::uint8_t>& bytes) {
        // The id is stored low byte first: 0x013e arrives as 3e 01 and is put together as 0x3e |
        // 0x01 << 8.
        const int id = bytes[0] | (bytes[1] << 8);
        const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
        // A failed assertion leaves only this function, so the case's check still runs and may
        // report further failures that follow from this one.
        ASSERT_TRUE(entry && entry->kind == ZoneEntryKind::Handler) << std::hex << id;
        // The handler gets a bare pointer with no length, so a packet shorter than the table's
        // size would be read past its end.
        ASSERT_GE(bytes.size(), entry->fixedSize);
        // Handlers take a writable char pointer, so each gets a copy of its own and the case's
        // bytes stay unchanged.
        std::vector<char> buffer(bytes.begin(), bytes.end());
        (m_mode.*entry->handler)(buffer.data());
    }
    void Member(std::uint32_t id, bool online) {
        GroupMemberInfo member;
        member.accountId = static_cast<int>(id);
        // The session stores the opposite flag: online becomes offline = 0.
        member.offline = online ? 0 : 1;
        g_session.m_partyMembers.push_back(member);
    }
    CWorld& World() { return *m_mode.GetWorld(); }

    // Declared before the mode, so the clock is in place when the mode is built and outlives it
    // when the fixture is destroyed.
    FakeClock m_clock{kNow};
    C3dAttr m_attr;
    CGameMode m_mode;
    CUserPlayer* m_user = nullptr;
};

using F = CastBranches;

// The effect of that id the actor carries, or null.
CEffect* Carried(CGameActor* actor, int effectId) {
    // Takes the first entry with the id. The result is also null if the entry holds something
    // other than a CEffect, so a null does not by itself mean that the id is absent.
    for (const auto& e : actor->m_effects)
        if (e.id == effectId) return dynamic_cast<CEffect*>(e.effect);
    return nullptr;
}

// The caster kCaster (a player) and the target kTarget of the job given.
std::function<void(F&)> CasterAnd(int targetJob, std::function<void(F&)> more = nullptr) {
    return [targetJob, more](F& f) {
        f.Add(kCaster, kPlayerJob);
        f.Add(kTarget, targetJob);
        // Called last, when both actors exist, so the extra step may look them up, as the one that
        // changes the target's kind does.
        if (more) more(f);
    };
}

void ExpectAttackTarget(F& f, std::uint32_t target) {
    // A target of 0 means the caster was given no attack target. The held effect on the target is
    // checked in both cases, which tells a spared target from a packet that did nothing at all.
    EXPECT_EQ(f.Actor(kCaster)->m_targetId, target);
    EXPECT_NE(f.Actor(kTarget)->m_heldEffectB, nullptr) << "the lock-on shows either way";
}

void ExpectMonsterAction(F& f, std::uint32_t id, int actionBase, int playMode) {
    CGameActor* monster = f.Actor(id);
    // With the table's values, action 5 gives (5 - 1) x 8 = 32, action 3 gives 16 and action 2
    // gives 8. The play mode is the reverse of the loop type: 0 gives 1 and 1 gives 0.
    EXPECT_EQ(monster->m_actionBase, actionBase);
    EXPECT_EQ(monster->m_action, actionBase);
    EXPECT_EQ(monster->m_playMode, playMode);
}

std::vector<PendingChatLine> Lines() { return WindowState().m_pendingChatLines; }

// The sounds and quakes the handlers started, as their event lines.
std::vector<std::string>& Events() {
    // Static, because the sink's lambda captures nothing and can reach the list only through this
    // function. It outlives a case, so the loop empties it before each one.
    static std::vector<std::string> events;
    return events;
}

// The cast puts the effect on the caster.
std::function<void(F&)> CasterCarries(int effectId) {
    return [effectId](F& f) { EXPECT_NE(Carried(f.Actor(kCaster), effectId), nullptr) << "effect " << effectId; };
}

// The basic-information window as start-up's links redraw it, drawn clean before the packet.
std::function<void(F&)> BasicWindowClean() {
    return [](F&) {
        UIWindow* basic = windowMgr.MakeWindow(WID_BASICINFO);
        ASSERT_NE(basic, nullptr);
        // Cleared after the window is made, so a dirty flag seen later comes from the packet and
        // not from the window's creation.
        basic->m_isDirty = 0;
    };
}
// Means something only after BasicWindowClean has run in the same case, since the flag is compared
// with that clean start.
void ExpectBasicRedrawn(bool redrawn) {
    UIWindow* basic = windowMgr.GetWindow(WID_BASICINFO);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->m_isDirty != 0, redrawn);
}

}  // namespace

TEST_F(CastBranches, EachBranchOnTheProgramsOwnActors) {
    struct Case {
        const char* name;
        std::function<void(F&)> setUp;
        std::vector<std::vector<std::uint8_t>> packets;
        std::function<void(F&)> check;
    };
    // Either map flag is enough on its own to let a listed skill target a mercenary again; the two
    // have a case each.
    const auto pvp = [](F& f) { f.World().m_isPvpMap = 1; };
    const auto freeAttack = [](F& f) { f.World().m_isFreeAttackMap = 1; };
    // The target keeps its monster job, so this shows that the object kind alone spares it,
    // whatever the job.
    const auto kindNine = [](F& f) { f.Actor(kTarget)->m_objectType = 9; };
    const auto frozen = [](F& f) {
        CGameActor* caster = f.Actor(kCaster);
        EXPECT_EQ(caster->m_motionFrozen, 1);
        // The freeze lasts exactly as long as the cast, to 101600. It takes the place of the gauge
        // and the casting effect, so both must be missing.
        EXPECT_EQ(caster->m_freezeEndTime, kNow + kCast);
        EXPECT_EQ(caster->m_gaugeWnd, nullptr) << "no gauge";
        EXPECT_EQ(caster->m_heldEffectA, nullptr) << "no casting effect";
        ExpectAttackTarget(f, kTarget);  // then on with the target as every cast
    };
    // The roles are turned round: the casters are monsters and the target is a player. The second
    // monster is there for the case that compares two casters.
    const auto monsters = [](F& f) {
        f.Add(kCaster, kMonsterJob);
        f.Add(kMonster2, kMonsterJob);
        f.Add(kTarget, kPlayerJob);
    };
    const auto lineOfKind = [](int kind) {
        // The kind is captured by value because the returned check runs later, after lineOfKind
        // has ended.
        return [kind](F&) {
            const auto lines = Lines();
            // Asserted and not just expected, since the lines below read element 0. Exactly one
            // line also rules out a double report of the cast.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].kind, kind);
            EXPECT_EQ(lines[0].colour, 0xFFFFu);
        };
    };
    const auto noLine = [](F&) { EXPECT_TRUE(Lines().empty()); };

    const Case cases[] = {
        // The attack target: a mercenary is spared a listed skill off the fighting maps.
        {"a listed skill at a mercenary job",
         CasterAnd(kMercenaryJob),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         [](F& f) { ExpectAttackTarget(f, 0); }},
        {"a listed skill at an actor of kind 9",
         CasterAnd(kMonsterJob, kindNine),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         [](F& f) { ExpectAttackTarget(f, 0); }},
        {"a listed skill at a mercenary on a PvP map",
         CasterAnd(kMercenaryJob, pvp),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         [](F& f) { ExpectAttackTarget(f, kTarget); }},
        {"a listed skill at a mercenary on a free-attack map",
         CasterAnd(kMercenaryJob, freeAttack),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         [](F& f) { ExpectAttackTarget(f, kTarget); }},
        {"an unlisted skill at a mercenary",
         CasterAnd(kMercenaryJob),
         {CastBegin(kCaster, kTarget, kUnlistedSkill)},
         [](F& f) { ExpectAttackTarget(f, kTarget); }},
        {"a listed skill at a monster",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         [](F& f) { ExpectAttackTarget(f, kTarget); }},
        // Skills 62 and 57 freeze the caster for the cast instead of the gauge.
        {"skill 62 freezes the caster", CasterAnd(kMonsterJob), {CastBegin(kCaster, kTarget, 62)}, frozen},
        {"skill 57 freezes the caster", CasterAnd(kMonsterJob), {CastBegin(kCaster, kTarget, 57)}, frozen},
        {"another skill shows the gauge and the casting effect",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         [](F& f) {
             CGameActor* caster = f.Actor(kCaster);
             // The opposite of the frozen cases: motion goes on, the gauge runs to 101600 and the
             // casting effect is held.
             EXPECT_EQ(caster->m_motionFrozen, 0);
             EXPECT_NE(caster->m_gaugeWnd, nullptr);
             EXPECT_EQ(caster->m_gaugeEndTime, kNow + kCast);
             EXPECT_NE(caster->m_heldEffectA, nullptr);
         }},
        // Per-skill steps.
        {"skill 268 holds motion 96 for the cast and 1000 ms more",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, 268)},
         [](F& f) {
             CGameActor* caster = f.Actor(kCaster);
             EXPECT_EQ(caster->m_ovAction, 96);
             // The following action is 96 as well, so the motion is held and does not fall back to
             // another. The end is 100000 + 1600 + 1000 = 102600.
             EXPECT_EQ(caster->m_ovNextAction, 96);
             EXPECT_EQ(caster->m_ovTimed, 1);
             EXPECT_EQ(caster->m_ovEndTime, kNow + kCast + 1000);
         }},
        {"skill 261 plays motion 96 untimed",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, 261)},
         [](F& f) {
             EXPECT_EQ(f.Actor(kCaster)->m_ovAction, 96);
             // The same motion as skill 268 but without a time limit, so no end time is checked.
             EXPECT_EQ(f.Actor(kCaster)->m_ovTimed, 0);
         }},
        {"skill 2032 puts effect 768 on the caster",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, 2032)},
         CasterCarries(768)},
        {"skill 2206 puts effect 803 on the caster",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, 2206)},
         CasterCarries(803)},
        {"skill 2464 sounds and aims its effect 216 at the caster",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, 2464)},
         [](F& f) {
             // The whole list is compared, so a second sound or a quake would fail the case too.
             EXPECT_EQ(Events(), std::vector<std::string>{"sound _heal_effect.wav"});
             CEffect* effect = Carried(f.Actor(kCaster), 216);
             ASSERT_NE(effect, nullptr);
             // The effect is aimed at the caster's own point, (1, 0, 10) as Add placed it, and not
             // at the cast's target at x = 2.
             EXPECT_EQ(effect->m_target.x, f.Actor(kCaster)->m_pos.x);
             EXPECT_EQ(effect->m_target.y, f.Actor(kCaster)->m_pos.y);
             EXPECT_EQ(effect->m_target.z, f.Actor(kCaster)->m_pos.z);
         }},
        {"skill 2304 presets its effect 824",
         CasterAnd(kMonsterJob),
         {CastBegin(kCaster, kTarget, 2304)},
         [](F& f) {
             CEffect* effect = Carried(f.Actor(kCaster), 824);
             ASSERT_NE(effect, nullptr);
             // The preset point replaces the caster's position, which is nowhere near 250 on any
             // axis.
             EXPECT_EQ(effect->m_pos.x, 250.0f);
             EXPECT_EQ(effect->m_pos.y, 250.0f);
             EXPECT_EQ(effect->m_pos.z, 250.0f);
         }},
        // A monster plays the table's action (action - 1) x 8: at its cast, its skill use and its skill damage.
        {"a monster's cast, loop type 0: play mode 1",
         monsters,
         {CastBegin(kCaster, kTarget, 28)},
         [](F& f) { ExpectMonsterAction(f, kCaster, 32, 1); }},
        {"loop type 1: play mode 0",
         monsters,
         {CastBegin(kCaster, kTarget, 29)},
         [](F& f) { ExpectMonsterAction(f, kCaster, 16, 0); }},
        {"skill 193 also slows the motion to cast / 300",
         monsters,
         {CastBegin(kCaster, kTarget, 193, 1000)},
         [](F& f) {
             ExpectMonsterAction(f, kCaster, 8, 1);
             // The division drops the remainder: 1000 / 300 gives 3, not 3.33, which is why this
             // case sends its own cast time of 1000.
             EXPECT_EQ(f.Actor(kCaster)->m_motionDelay, 3.0f);
         }},
        {"an entry without its loop type plays as an unlisted skill",
         monsters,
         {CastBegin(kCaster, kTarget, 30), CastBegin(kMonster2, kTarget, 31)},
         [](F& f) {
             // Skill 31 has no entry at all and serves as the measure: two monsters of the same
             // job must end up alike. Using action 4 from the incomplete entry would give 24 for
             // the first one only.
             EXPECT_GE(f.Actor(kCaster)->m_actionBase, 0);
             EXPECT_EQ(f.Actor(kCaster)->m_actionBase, f.Actor(kMonster2)->m_actionBase);
             EXPECT_EQ(f.Actor(kCaster)->m_playMode, f.Actor(kMonster2)->m_playMode);
         }},
        {"a monster's skill use",
         monsters,
         {SkillUsed(kCaster, kTarget, 28)},
         [](F& f) { ExpectMonsterAction(f, kCaster, 32, 1); }},
        {"a monster's skill damage",
         monsters,
         {SkillHit(kCaster, kTarget, 29)},
         [](F& f) { ExpectMonsterAction(f, kCaster, 16, 0); }},
        // The chat line: the user's own casts and those of online party members.
        {"the user's own cast", CasterAnd(kMonsterJob), {CastBegin(kUser, kTarget, kListedSkill)}, lineOfKind(15)},
        {"an online member's cast",
         CasterAnd(kMonsterJob, [](F& f) { f.Member(kCaster, true); }),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         lineOfKind(16)},
        {"an offline member's cast",
         CasterAnd(kMonsterJob, [](F& f) { f.Member(kCaster, false); }),
         {CastBegin(kCaster, kTarget, kListedSkill)},
         noLine},
        {"an offline member's cast in the newer form",
         CasterAnd(kMonsterJob, [](F& f) { f.Member(kCaster, false); }),
         {CastBegin2(kCaster, kTarget, kListedSkill, 0)},
         noLine},
        // The displays redraw only when the value changed.
        {"30 HP recovered",
         BasicWindowClean(),
         {Recovery(5, 30)},
         [](F&) {
             // Checks the stored value as well as the redraw: 100 + 30.
             EXPECT_EQ(g_session.m_hp, 130);
             ExpectBasicRedrawn(true);
         }},
        {"0 HP recovered", BasicWindowClean(), {Recovery(5, 0)}, [](F&) { ExpectBasicRedrawn(false); }},
        {"0 SP recovered", BasicWindowClean(), {Recovery(7, 0)}, [](F&) { ExpectBasicRedrawn(false); }},
        {"effect 332 adds 5 SP",
         BasicWindowClean(),
         {Number(kUser, 332, 5)},
         [](F&) {
             // This packet names its actor, here the user, and its effect number selects SP: 100 +
             // 5.
             EXPECT_EQ(g_session.m_sp, 105);
             ExpectBasicRedrawn(true);
         }},
        {"effect 331 adds 0 HP", BasicWindowClean(), {Number(kUser, 331, 0)}, [](F&) { ExpectBasicRedrawn(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp before the test body, so each round first takes
        // down the previous world and then builds a new one. The world of the last row is left to
        // the framework's own TearDown.
        TearDown();
        SetUp();
        if (c.setUp) c.setUp(*this);
        // Cleared after the row's set-up, so that only lines and events caused by the packets are
        // counted.
        WindowState().m_pendingChatLines.clear();
        Events().clear();
        combat::SetCombatEventSink([](const char* event) { Events().push_back(event); });
        // The packets of a row go to the same world one after the other, so a later one sees what
        // an earlier one changed.
        for (const auto& packet : c.packets) Dispatch(packet);
        // Removed before the check, so nothing the check does can add to the recorded events, and
        // the next row starts without a sink.
        combat::SetCombatEventSink(nullptr);
        c.check(*this);
    }
}
