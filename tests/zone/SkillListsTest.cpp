// Skill lists of the three owners, single updates and additions, granted and
// item skills, skills taken from the trees, stats with bonus and shortcuts.
#include "app/script/ScriptMgr.h"
#include "tests/zone/PeopleFixture.h"

using namespace zonetest;

namespace {

// Adds one record of 37 bytes: id, type 1, level, cost 10, range 5, a name of 24 bytes and the
// upgradable flag. These numbers are looked for again when a stored skill is read back.
Packet& ListRecord(Packet& p, int id, int level) {
    return p.U16(id).U32(1).U16(level).U16(10).U16(5).Text("unread", 24).U8(1);
}
std::vector<std::uint8_t> List(std::uint16_t packetId, std::initializer_list<int> ids) {
    Packet p = Variable(packetId);
    for (int id : ids) ListRecord(p, id, 3);
    return p.Length().bytes;
}
// One layout serves both the added skill and the item skill; the packet id tells them apart. Cost
// 12 and range 9 differ from those of ListRecord.
std::vector<std::uint8_t> Granted(std::uint16_t packetId, int skill, std::uint32_t type, int level) {
    return Packet(packetId).U16(skill).U32(type).U16(level).U16(12).U16(9).Text("unread", 24).U8(1).bytes;
}
// Keeps the order of the list, so comparing with it checks the order of the skills as well as
// which are present.
std::vector<int> Ids(const std::list<SkillInfo>& list) {
    std::vector<int> ids;
    for (const SkillInfo& s : list) ids.push_back(s.m_skillId);
    return ids;
}

class SkillLists : public PeopleFixture {
protected:
    void SetUp() override {
        PeopleFixture::SetUp();
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_merSkillList.clear();
        g_session.m_itemSkills.clear();
        // Small script functions in place of the game's own: a name made from the id, no inherited
        // job and no skill with a selectable level.
        static const char kScripts[] =
            "function GetSkillIdName(id) return 'SK_' .. id end\n"
            "function GetInheritJob(job) return 0 end\n"
            "function IsLevelUseSkill(id) return 0 end\n";
        g_session.GetScriptMgr()->Open();
        // The size leaves out the closing zero of the array. If the script fails to run, the
        // assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skills", kScripts, sizeof kScripts - 1));
    }
};

}  // namespace

TEST_F(SkillLists, ListsKeepKnownIdsForTheirOwner) {
    // The ids lie on both sides of the limits: 1 and 2536 are kept while 0 and 2537 are dropped,
    // and 8022 is kept while 8023 is dropped.
    Feed(&CGameMode::OnSkillList, List(0x010f, {0, 1, 2536, 2537, 8000, 8022, 8023, 8200, 8442}));
    EXPECT_EQ(Ids(g_session.m_skillList), (std::vector<int>{1, 2536, 8000, 8022, 8200, 8442}));
    // The same handler serves three owners and chooses the list by the packet id alone: 0x010f,
    // 0x0235 or 0x029d.
    Feed(&CGameMode::OnSkillList, List(0x0235, {8001}));
    Feed(&CGameMode::OnSkillList, List(0x029d, {8201, 8202}));
    EXPECT_EQ(Ids(g_session.m_homunSkillList), (std::vector<int>{8001}));
    EXPECT_EQ(Ids(g_session.m_merSkillList), (std::vector<int>{8201, 8202}));
    EXPECT_EQ(g_session.m_skillList.size(), 6u);  // the other owners' lists leave the user's alone
    const SkillInfo one = g_session.GetSkill(1);
    EXPECT_EQ(one.m_level, 3);
    EXPECT_EQ(one.m_spCost, 10);
    EXPECT_EQ(one.m_attackRange, 5);
    EXPECT_EQ(one.m_upgradable, 1);
    EXPECT_EQ(one.m_type, 1);
}

// The flag is 1 when the list holds 336 and neither 409 nor 410, whichever comes first in the
// packet.
TEST_F(SkillLists, Skill336Flag) {
    const struct {
        std::initializer_list<int> ids;
        int flag;
    } cases[] = {{{336}, 1}, {{336, 409}, 0}, {{410, 336}, 0}, {{}, 0}, {{1, 2}, 0}};
    for (const auto& c : cases) {
        // No case expects 7, so the handler has to write the flag every time, even for an empty
        // list.
        g_session.m_skill336Flag = 7;
        Feed(&CGameMode::OnSkillList, List(0x010f, c.ids));
        EXPECT_EQ(g_session.m_skill336Flag, c.flag) << c.ids.size();
    }
}

TEST_F(SkillLists, UpdatesAndAdditions) {
    Feed(&CGameMode::OnSkillList, List(0x010f, {5}));
    m_mode.m_skillUpPending = 1;
    // This packet carries no type, so the stored record has to be changed in place; building a new
    // one would lose the type that came with the list.
    Feed(&CGameMode::OnSkillUpdate, Packet(0x010e).U16(5).U16(9).U16(30).U16(2).U8(0).bytes);
    EXPECT_EQ(m_mode.m_skillUpPending, 0);
    EXPECT_EQ(g_session.GetSkill(5).m_level, 9);
    EXPECT_EQ(g_session.GetSkill(5).m_type, 1);  // kept from the list
    Feed(&CGameMode::OnSkillUpdate, Packet(0x0239).U16(8005).U16(2).U16(3).U16(1).U8(1).bytes);
    EXPECT_EQ(g_session.GetHomunSkill(8005).m_skillId, 8005);  // built on an empty record
    EXPECT_EQ(g_session.GetHomunSkill(8005).m_level, 2);
    Feed(&CGameMode::OnSkillUpdate, Packet(0x029e).U16(8210).U16(4).U16(3).U16(1).U8(1).bytes);
    EXPECT_EQ(g_session.GetMerSkill(8210).m_level, 4);
    m_mode.m_skillUpPending = 1;
    // An addition carries the type itself, here 4, and ends the wait for a skill-up just as an
    // update does.
    Feed(&CGameMode::OnSkillAdd, Packet(0x07e1).U16(6).U32(4).U16(1).U16(8).U16(1).U8(1).bytes);
    EXPECT_EQ(m_mode.m_skillUpPending, 0);
    EXPECT_EQ(g_session.GetSkill(6).m_type, 4);
    // Skill 5 is already in the list, so it must be replaced and not entered twice: the order
    // stays 5, 6 and the level becomes 10.
    Feed(&CGameMode::OnSkillAdded, Granted(0x0111, 5, 2, 10));
    EXPECT_EQ(Ids(g_session.m_skillList), (std::vector<int>{5, 6}));
    EXPECT_EQ(g_session.GetSkill(5).m_level, 10);
}

TEST_F(SkillLists, ItemSkillStartsItsUseByTargetType) {
    Feed(&CGameMode::OnItemSkill, Granted(0x0147, 28, 0, 1));  // target type 0: stored, nothing starts
    EXPECT_EQ(g_session.GetItemSkill(28).m_skillId, 28);
    EXPECT_EQ(m_mode.m_skillTargetMode, 0);
    EXPECT_TRUE(Sent().empty());
    // The second grant of skill 28 takes the place of the first, so one entry remains, now with
    // level 3.
    Feed(&CGameMode::OnItemSkill, Granted(0x0147, 28, 2, 3));  // an actor target: aiming
    EXPECT_EQ(g_session.GetItemSkill(28).m_level, 3);
    EXPECT_EQ(g_session.m_itemSkills.size(), 1u);
    EXPECT_NE(m_mode.m_skillTargetMode, 0);
    // Leaves the aiming started above, so the mode is not torn down in the middle of it.
    m_mode.StopAiming();
}

// Ids 13 to 18 are stored and their bonus goes to the place id - 13, so 13 fills place 0 and 18
// place 5. The neighbours 12 and 19 must change nothing.
TEST_F(SkillLists, StatWithBonus) {
    const struct {
        std::uint32_t id;
        bool stored;
    } cases[] = {{12, false}, {13, true}, {18, true}, {19, false}};
    for (const auto& c : cases) {
        g_session.m_statusValues.clear();
        for (int& b : g_session.m_statBonus) b = 0;
        Feed(&CGameMode::OnStatWithBonus, Packet(0x0141).U32(c.id).U32(40).U32(7).bytes);
        EXPECT_EQ(g_session.GetStatusValue(static_cast<int>(c.id)), c.stored ? 40 : 0) << c.id;
        // The bonus is looked up for stored ids only, because 12 - 13 would be an index below the
        // array.
        if (c.stored) {
            EXPECT_EQ(g_session.m_statBonus[c.id - 13], 7) << c.id;
        }
    }
}

TEST_F(SkillLists, ShortcutListsFillTheirSlotsAndClearTheRest) {
    // Every slot starts with an entry that neither packet contains, so a slot the handler left
    // untouched is noticed.
    for (auto& slot : g_session.m_shortcutSlots) slot = ShortcutSlot{1, 99, 9};
    Packet shortList(0x02b9);
    // The short form has 27 entries: odd ones are skills of level 2, even ones have kind 0, and
    // entry 3 has id 0 to show an empty slot within the list.
    for (int i = 0; i < 27; ++i) shortList.U8(i % 2).U32(i == 3 ? 0 : 500 + i).U16(i % 2 ? 2 : 0);
    Feed(&CGameMode::OnShortcutList, shortList.bytes);
    // The slots are packed: their fields are read by value.
    const auto id = [](int i) -> std::uint32_t { return g_session.m_shortcutSlots[i].id; };
    const auto level = [](int i) -> int { return g_session.m_shortcutSlots[i].level; };
    EXPECT_EQ(id(0), 500u);
    EXPECT_EQ(g_session.m_shortcutSlots[1].kind, 1);
    EXPECT_EQ(level(1), 2);
    EXPECT_EQ(id(3), 0u);
    EXPECT_EQ(id(26), 526u);
    // Slots 27 to 37 are past the short list's end and must be emptied, not left as they were.
    for (int i = 27; i < 38; ++i) EXPECT_EQ(id(i), 0u) << i;
    Packet fullList(0x07d9);
    // The long form fills all 38 slots, so the handler must take the number of entries from the
    // packet it is given.
    for (int i = 0; i < 38; ++i) fullList.U8(1).U32(1000 + i).U16(1);
    Feed(&CGameMode::OnShortcutList, fullList.bytes);
    for (int i = 0; i < 38; ++i) EXPECT_EQ(id(i), 1000u + i) << i;
}

TEST_F(SkillLists, RemovedSkillLeavesTheTrees) {
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = 44;
    // The skill is put straight into the second tree list, as the packet names no tree and the
    // handler has to find the skill by its id.
    g_session.m_skillTreeLists[1].push_back(skill);
    Feed(&CGameMode::OnSkillRemove, Packet(0x0441).U16(44).bytes);
    EXPECT_TRUE(g_session.m_skillTreeLists[1].empty());
}
