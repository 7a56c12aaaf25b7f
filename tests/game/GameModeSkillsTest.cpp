// Skill requests and the aiming modes: the mode a skill's target kind
// starts, the chosen level and its bounds, the use packets and their
// refusals, and the skill-name shout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/SceneObject.h"
#include "app/script/ScriptMgr.h"
#include "session/GameModeRecords.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "tests/game/GameModeFixture.h"

namespace {

// Skill 28 takes a chosen level; the others take the user's.
const char kSkillScript[] =
    "function IsLevelUseSkill(id) if id == 28 then return 1 end return 0 end\n"
    "function GetSkillName(id) return 'Skill' .. id end\n";

// Builds a valid skill record. The type is the target kind that selects the aiming mode; the range
// defaults to 9, so a test that passes another value can tell that it was taken from the record.
SkillInfo Skill(int id, int type, int level, int range = 9) {
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_type = type;
    skill.m_level = level;
    skill.m_attackRange = range;
    return skill;
}

// Stands in for an actor and keeps what it is told to say. The text arrives as a pointer in v1 and
// is copied into a string, so it can be checked after the sender's buffer is gone.
class Listener : public CSceneObject {
public:
    std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t v1, std::intptr_t, std::intptr_t) override {
        if (message == AM_SAY) said.emplace_back(reinterpret_cast<const char*>(v1));
        return 0;
    }
    std::vector<std::string> said;
};

// Opens the script manager and loads the two script functions before a test, and closes it before
// the base fixture is torn down. The user knows skill 28 at level 10 and skill 5 at level 7, and
// the user and homunculus ids differ so that a packet's target tells them apart.
class SkillRequests : public GameModeFixture {
protected:
    void SetUp() override {
        GameModeFixture::SetUp();
        g_session.GetScriptMgr()->Open();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its script functions.
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skills", kSkillScript, std::strlen(kSkillScript)));
        g_session.m_userActorId = 500;
        g_session.m_homunId = 600;
        g_session.SetSkill(Skill(28, 1, 10), false);
        g_session.SetSkill(Skill(5, 1, 7), false);
    }
    void TearDown() override {
        g_session.GetScriptMgr()->Close();
        GameModeFixture::TearDown();
    }
};

}  // namespace

TEST_F(SkillRequests, TargetKindsStartTheirAimingModes) {
    // Kinds and modes are numbered differently: kind 1 starts mode 2 and kind 2 starts mode 1.
    // Kinds 64 and 0 start none.
    const struct {
        int type;
        int mode;  // after MM_ID_113; -1: unchanged
    } cases[] = {{1, 2}, {2, 1}, {8, 3}, {16, 4}, {32, 5}, {64, -1}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Ends the previous row's aiming; without this the rows that start no mode would still see
        // the last one.
        m_mode.SendMsg(MM_ID_71, 0, 0, 0);
        const SkillInfo skill = Skill(5, c.type, 7, 4);
        m_mode.SendMsg(MM_ID_113, reinterpret_cast<std::intptr_t>(&skill), 3, 0);
        EXPECT_EQ(m_mode.SendMsg(MM_ID_95, 0, 0, 0), c.mode < 0 ? 0 : c.mode);
        if (c.mode > 0) {
            EXPECT_EQ(m_mode.m_skillTargetId, 5);
            EXPECT_EQ(m_mode.m_skillTargetRange, 4);
            // Level 3 was asked for, but the script lets only skill 28 take a chosen level, so
            // skill 5 uses the user's 7.
            EXPECT_EQ(m_mode.SendMsg(MM_ID_97, 0, 0, 0), 7) << "the user's level, not the asked 3";
        }
    }
    EXPECT_EQ(Count(0x0438), 0);
    // A self-target homunculus skill goes to the homunculus at once and ends aiming.
    const SkillInfo self = Skill(8002, 4, 2);
    m_mode.SendMsg(MM_ID_113, reinterpret_cast<std::intptr_t>(&self), 2, 0);
    ASSERT_EQ(Count(0x0438), 1);
    EXPECT_EQ(U16At(Sent().back(), 2), 2);
    EXPECT_EQ(U16At(Sent().back(), 4), 8002);
    // The target is the homunculus, 600, and not the user, 500.
    EXPECT_EQ(U32At(Sent().back(), 6), 600u);
    EXPECT_EQ(m_mode.SendMsg(MM_ID_95, 0, 0, 0), 0);
    // No aiming while the own vending shop is open.
    Open(45);
    const SkillInfo aimed = Skill(5, 1, 7);
    // Here the mode comes first and the skill's address second, unlike MM_ID_113, which takes the
    // address first and works out the mode itself.
    m_mode.SendMsg(MM_ID_72, 2, reinterpret_cast<std::intptr_t>(&aimed), 0);
    EXPECT_EQ(m_mode.SendMsg(MM_ID_95, 0, 0, 0), 0);
}

TEST_F(SkillRequests, AChosenLevelStaysWithinTheSkill) {
    const SkillInfo skill = Skill(28, 1, 10);
    m_mode.SendMsg(MM_ID_72, 2, reinterpret_cast<std::intptr_t>(&skill), 4);
    EXPECT_EQ(m_mode.SendMsg(MM_ID_97, 0, 0, 0), 4);
    // The steps build on each other, starting at level 4: 4 + 3 is 7, 7 + 5 stops at the skill's
    // maximum of 10, 10 - 2 is 8, 8 - 20 stops at 1, and a step of 0 leaves it there.
    const struct {
        int message, step, level;
    } steps[] = {{MM_ID_93, 3, 7}, {MM_ID_93, 5, 10}, {MM_ID_94, 2, 8}, {MM_ID_94, 20, 1}, {MM_ID_93, 0, 1}};
    for (const auto& s : steps) {
        m_mode.SendMsg(s.message, s.step, 0, 0);
        EXPECT_EQ(m_mode.m_skillTargetLevel, s.level);
    }
    // A skill with the user's own level keeps it.
    const SkillInfo fixed = Skill(5, 1, 7);
    // The asked level 2 is replaced by the user's 7, and the step down by 3 that follows has no
    // effect either.
    m_mode.SendMsg(MM_ID_72, 2, reinterpret_cast<std::intptr_t>(&fixed), 2);
    m_mode.SendMsg(MM_ID_94, 3, 0, 0);
    EXPECT_EQ(m_mode.m_skillTargetLevel, 7);
    m_mode.SendMsg(MM_ID_71, 0, 0, 0);
    EXPECT_EQ(m_mode.m_skillTargetMode, 0);
    EXPECT_EQ(m_mode.m_skillTargetLevel, 0);
}

TEST_F(SkillRequests, UsePacketsAndTheirRefusals) {
    // Level 0 stands for the user's own level, so the packet carries 7. After the opcode come
    // level, skill and the 32-bit target, low byte first.
    m_mode.SendMsg(MM_REQ_USE_SKILL, 5, 0x01020304, 0);
    ASSERT_EQ(Count(0x0438), 1);
    const std::vector<std::uint8_t> use = {0x38, 0x04, 7, 0, 5, 0, 4, 3, 2, 1};
    EXPECT_EQ(Sent().back(), use);

    // Skill 154 needs 40 SP and a cart.
    g_session.m_sp = 39;
    m_mode.SendMsg(MM_REQ_USE_SKILL, 154, 1, 5);
    EXPECT_TRUE(Shown(202));
    g_session.m_sp = 40;
    m_mode.SendMsg(MM_REQ_USE_SKILL, 154, 1, 5);
    EXPECT_TRUE(Shown(660));
    EXPECT_EQ(Count(0x0438), 1);
    // The cart is the session's option word's, with or without a player in the world.
    g_session.m_userOption = 0x8;
    m_mode.SendMsg(MM_REQ_USE_SKILL, 154, 1, 5);
    g_session.m_userOption = 0;
    EXPECT_EQ(Count(0x0438), 2);
    EXPECT_NE(windowMgr.GetWindowById(WID_CARTSELECT), nullptr);

    // Nothing from a chat room; the specials have packets of their own.
    Open(28);
    m_mode.SendMsg(MM_REQ_USE_SKILL, 5, 1, 1);
    EXPECT_EQ(Count(0x0438), 2);
    // The chat room is still open, yet these two go out, each with its own opcode and the target
    // at offset 2.
    m_mode.SendMsg(MM_REQ_USE_SKILL, 20000, 77, 0);
    m_mode.SendMsg(MM_REQ_USE_SKILL, 20001, 78, 0);
    EXPECT_EQ(Count(0x01e5), 1);
    EXPECT_EQ(Count(0x01f9), 1);
    EXPECT_EQ(U32At(Sent().back(), 2), 78u);

    // Cells: the user's level for 0; the text form stops at 80 bytes with its zero.
    GroundSkillRecord cell;
    cell.skillId = 5;
    // The four bytes of x and y differ, so swapped bytes or swapped coordinates would show up in
    // the packet.
    cell.x = 0x0102;
    cell.y = 0x0304;
    m_mode.SendMsg(MM_REQ_USE_SKILL_GROUND, reinterpret_cast<std::intptr_t>(&cell), 0, 0);
    ASSERT_EQ(Count(0x0113), 1);
    const std::vector<std::uint8_t>& ground = Sent().back();
    ASSERT_EQ(ground.size(), 25u);
    EXPECT_EQ(U16At(ground, 10), 7);
    EXPECT_EQ(U16At(ground, 14), 5);
    EXPECT_EQ(U16At(ground, 18), 0x0102);
    EXPECT_EQ(U16At(ground, 23), 0x0304);
    const std::string longText(200, 'w');
    // The record only points at the text, so longText must outlive the send below.
    cell.text = longText.c_str();
    // A level other than 0 is sent as given, even though the user's level for this skill is 7.
    cell.level = 3;
    m_mode.SendMsg(MM_REQ_PKT_007E, reinterpret_cast<std::intptr_t>(&cell), 0, 0);
    ASSERT_EQ(Count(0x007e), 1);
    const std::vector<std::uint8_t>& talk = Sent().back();
    // 25 bytes of header and cell, then a text field of 80: 79 characters and the zero that ends
    // the read in the last check.
    ASSERT_EQ(talk.size(), 105u);
    EXPECT_EQ(U16At(talk, 10), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(talk.data()) + 25), std::string(79, 'w'));
}

TEST_F(SkillRequests, ShoutsOverTheActor) {
    Listener actor;
    m_mode.m_actorNames[42] = "Rook";
    // Target 1 has no entry in m_actorNames and the shout is the skill name alone. Skills 389 and
    // 326 stay silent, and so does a target of -1.
    const struct {
        int skill;
        int target;
        const char* said;  // null: no balloon
    } cases[] = {
        {5, 1, "Skill5 !!"},
        {389, 1, nullptr},
        {326, 1, nullptr},
        {5, -1, nullptr},
    };
    for (const auto& c : cases) {
        actor.said.clear();
        m_mode.SendMsg(MM_ID_86, c.skill, reinterpret_cast<std::intptr_t>(&actor), c.target);
        if (c.said) {
            ASSERT_EQ(actor.said.size(), 1u) << c.skill;
            EXPECT_EQ(actor.said[0], c.said);
        } else {
            EXPECT_TRUE(actor.said.empty()) << c.skill;
        }
    }
    actor.said.clear();
    // Skill 334 with a known target shouts that target's name from m_actorNames instead of its
    // own. Only the beginning is compared, so the words after the name are left open.
    m_mode.SendMsg(MM_ID_86, 334, reinterpret_cast<std::intptr_t>(&actor), 42);
    ASSERT_EQ(actor.said.size(), 1u);
    EXPECT_EQ(actor.said[0].rfind("Rook !!  ", 0), 0u);
    // The shout's time is taken from the fake clock, which still stands at its start.
    EXPECT_EQ(m_mode.m_lastSkillShoutTime, 100000u);
}
