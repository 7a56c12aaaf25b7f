/*
 * Exercises the session's skill records: the lists of player, homunculus, mercenary, guild and
 * item skills, the skill trees, the effect tables, and the lookups that go through Lua. Tests feed
 * small script texts to the session's script manager, call the session, and compare stored
 * records, messages sent to windows, or globals the script has written. The session is one shared
 * object, so the fixture opens the script manager and empties the lists before each test, then
 * empties and closes them again. Hot keys, chat emotions, quests and companion ids are covered as
 * well.
 */
#include "LinkRecorder.h"

#include "app/script/ScriptMgr.h"
#include "session/Session.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/SessionDataWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SkillTest : public ::testing::Test {
protected:
    // The script manager has to be open before a test can run its script text. Lists are emptied
    // here as well as in TearDown, because other tests may have left records in the shared
    // session.
    void SetUp() override {
        g_session.GetScriptMgr()->Open();
        ClearSkills();
        g_session.InitJobNameTable();  // sizes the use-level tables
    }
    void TearDown() override {
        ClearSkills();
        g_session.GetScriptMgr()->Close();
        g_session.m_job = 0;
    }
    // Empties the lists in place through pointers to the session's own members; a loop over values
    // would clear copies. A new skill list in the session belongs here too, or its records leak
    // into the next test.
    static void ClearSkills() {
        CSession& s = g_session;
        for (auto* list : {&s.m_skillList, &s.m_homunSkillList, &s.m_merSkillList, &s.m_guildSkillList,
                           &s.m_itemSkills, &s.m_skillTreeLists[0], &s.m_skillTreeLists[1], &s.m_skillTreeLists[2]})
            list->clear();
        s.m_questList.clear();
    }
    // Runs the text in the session's script state. Globals and functions stay there for later
    // calls within the same test, so a second Run can change a single variable.
    static bool Run(const char* script) {
        return g_session.GetScriptMgr()->RunText("fixture", script, std::strlen(script));
    }
    // Builds a valid record whose cost, range and upgradable flag follow from the level: level 3
    // gives 30, 3 and 1, level 4 gives 40, 4 and 0. A test can therefore tell from the stored
    // values which level's fields were taken over.
    static SkillInfo Skill(int id, int level, const char* name = "SK", int type = 1) {
        SkillInfo skill;
        skill.m_isValid = 1;
        skill.m_skillId = id;
        skill.m_level = level;
        skill.m_spCost = level * 10;
        skill.m_attackRange = level;
        skill.m_upgradable = level & 1;
        skill.m_type = type;
        skill.m_skillName = name;
        skill.m_treePos = 7;
        skill.m_maxLevel = 10;
        return skill;
    }
};

TEST_F(SkillTest, DefaultAndCopiedRecords) {
    const SkillInfo none;
    EXPECT_EQ(none.m_isValid, 0);
    EXPECT_EQ(none.m_skillName, "Unknown-Skill");
    EXPECT_TRUE(none.m_needSkills.empty());

    SkillInfo skill = Skill(5, 3);
    skill.m_needSkills = {{1, 2}, {3, 4}, {5, 6}};
    SkillInfo copy = skill;
    // The source list is changed and shortened after the copy; the copy keeps its three pairs
    // because it owns its own vector.
    skill.m_needSkills[0].second = 9;
    skill.m_needSkills.pop_back();
    EXPECT_EQ(copy.m_needSkills, (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(SkillTest, ScriptLookupsAndTheirFallbacks) {
    BoxRecorder boxes;
    SkillInfo skill = Skill(28, 1);
    // Nothing loaded: every lookup fails.
    EXPECT_EQ(GetSkillIdNameFromScript(28), "Zero Skill");
    EXPECT_EQ(GetSkillNameFromScript(28), "Unknown-Skill");
    EXPECT_EQ(skill.GetLevelSpAmount(3), 0);
    EXPECT_EQ(IsLevelUseSkillFromScript(28), 0);

    // These stubs return good and bad kinds of value on purpose. GetSkillName gives a text for 28,
    // a number for 30 and a table for other ids, and GetLevelUseSpAmount raises an error above
    // level 5.
    ASSERT_TRUE(Run("function GetSkillIdName(id) return 'AL_HEAL' .. id end\n"
                    "function GetSkillName(id) if id == 28 then return 'Heal' end if id == 30 then return 5 end "
                    "return {} end\n"
                    "function GetLevelUseSpAmount(id, lv) if lv > 5 then error('no level') end return id + lv end\n"
                    "function IsLevelUseSkill(id) return id == 28 and 1 or 0 end\n"));
    EXPECT_EQ(skill.GetIdName(), "AL_HEAL28");
    EXPECT_EQ(skill.GetName(), "Heal");
    EXPECT_EQ(GetSkillNameFromScript(29), "Unknown-Skill");  // a table is not a text
    EXPECT_EQ(GetSkillNameFromScript(30), "Unknown-Skill");  // nor is a number
    EXPECT_EQ(GetSkillIdNameFromScript(30), "AL_HEAL30") << "a number joined into a text is one";
    // The script adds id and level: 28 + 3 = 31.
    EXPECT_EQ(skill.GetLevelSpAmount(3), 31);
    EXPECT_EQ(skill.GetLevelSpAmount(6), 0);  // the script raised
    EXPECT_EQ(IsLevelUseSkillFromScript(28), 1);
    EXPECT_EQ(IsLevelUseSkillFromScript(29), 0);
}

TEST_F(SkillTest, FixedClassifications) {
    // Mostly neighbouring ids on either side of an edge, such as 8240 and 8241, plus a negative id
    // that must not be listed.
    const std::pair<int, bool> listed[] = {{8240, true}, {8241, false}, {459, false}, {458, true}, {644, false},
                                           {2050, true}, {2049, false}, {4, true},     {3, false},   {-4, false}};
    for (const auto& c : listed) EXPECT_EQ(IsListedTargetSkill(c.first), c.second) << c.first;
    const std::pair<int, bool> shows[] = {{10, true},    {11, false},  {21, false}, {22, true},
                                          {2535, true},  {2536, false}, {-1, true},  {340, false}};
    for (const auto& c : shows) EXPECT_EQ(SkillShowsUseEffect(c.first), c.second) << c.first;

    int listedCount = 0, hiddenCount = 0;
    // Counts the matches over all 9101 ids from -100 to 9000. This catches an entry added or lost
    // between the sampled ids; changing either list means changing its total below.
    for (int id = -100; id <= 9000; ++id) {
        listedCount += IsListedTargetSkill(id);
        hiddenCount += !SkillShowsUseEffect(id);
    }
    EXPECT_EQ(listedCount, 104);
    EXPECT_EQ(hiddenCount, 24);
}

TEST_F(SkillTest, ListsKeepOrderAndUpdateFourFields) {
    CSession& s = g_session;
    LinkRecorder windows;
    // True means that the id was new and a record was added; an update of a known id returns
    // false, as seen further down. The second argument asks for the window refresh, so the three
    // messages below come from skill 6 alone.
    EXPECT_TRUE(s.SetSkill(Skill(5, 1, "SM_BASH"), false));
    EXPECT_TRUE(windows.sent.empty());
    EXPECT_TRUE(s.SetSkill(Skill(6, 1, "SM_PROVOKE"), true));
    EXPECT_TRUE(s.SetSkill(Skill(7, 1, "SM_MAGNUM"), false));
    EXPECT_EQ(windows.sent, (std::vector<std::pair<int, int>>{{37, 23}, {36, 23}, {159, 23}}));

    // Differs from the stored skill 5 in level, name, type and tree position. SetSkill takes over
    // level 4, cost 40, range 4 and upgradable 0, and leaves the name, type 1 and position 7
    // alone.
    SkillInfo changed = Skill(5, 4, "OTHER", 16);
    changed.m_treePos = 2;
    EXPECT_FALSE(s.SetSkill(changed, false));
    SkillInfo stored = s.GetSkill(5);
    EXPECT_EQ(stored.m_level, 4);
    EXPECT_EQ(stored.m_spCost, 40);
    EXPECT_EQ(stored.m_attackRange, 4);
    EXPECT_EQ(stored.m_upgradable, 0);
    EXPECT_EQ(stored.m_skillName, "SM_BASH");
    EXPECT_EQ(stored.m_type, 1);
    EXPECT_EQ(stored.m_treePos, 7);
    // UpdatePlayerSkill finds the same record but replaces its type as well, so 1 becomes 16.
    EXPECT_FALSE(s.UpdatePlayerSkill(changed, false));
    EXPECT_EQ(s.GetSkill(5).m_type, 16);

    EXPECT_EQ(s.GetPlayerSkillAt(0).m_skillId, 5);
    EXPECT_EQ(s.GetPlayerSkillAt(2).m_skillId, 7);
    // Both index 3, one past the end, and -1 yield a record with m_isValid 0, which callers must
    // check. Failed searches by name or id answer in the same way.
    EXPECT_EQ(s.GetPlayerSkillAt(3).m_isValid, 0);
    EXPECT_EQ(s.GetPlayerSkillAt(-1).m_isValid, 0);
    EXPECT_EQ(s.FindSkillByName("SM_PROVOKE").m_skillId, 6);
    // Names are compared with regard to case.
    EXPECT_EQ(s.FindSkillByName("sm_provoke").m_isValid, 0);
    EXPECT_EQ(s.GetSkill(99).m_isValid, 0);

    windows.sent.clear();
    EXPECT_TRUE(s.SetHomunSkill(Skill(8001, 1, "HLIF_HEAL"), true));
    EXPECT_TRUE(s.SetMerSkill(Skill(8201, 1, "MS_BASH"), true));
    // Each companion list refreshes a window of its own, 114 or 126, and both then refresh 36.
    EXPECT_EQ(windows.sent, (std::vector<std::pair<int, int>>{{114, 23}, {36, 23}, {126, 23}, {36, 23}}));
    EXPECT_TRUE(s.AddGuildSkill(Skill(10000, 1, "GD_APPROVAL")));
    EXPECT_EQ(s.FindHomunSkillByName("HLIF_HEAL").m_skillId, 8001);
    EXPECT_EQ(s.GetMerSkill(8201).m_skillName, "MS_BASH");
    EXPECT_EQ(s.GetGuildSkillAt(0).m_skillId, 10000);
    // One lookup reaches the homunculus, mercenary and player lists. Id 8023, just past the last
    // homunculus id, finds nothing.
    EXPECT_EQ(GetAnySkill(8001).m_skillName, "HLIF_HEAL");
    EXPECT_EQ(GetAnySkill(8201).m_skillName, "MS_BASH");
    EXPECT_EQ(GetAnySkill(6).m_skillName, "SM_PROVOKE");
    EXPECT_EQ(GetAnySkill(8023).m_isValid, 0);
}

TEST_F(SkillTest, KnownQuestTakesOnlyItsActiveFlag) {
    QuestInfo quest;
    quest.questId = 1001;
    quest.active = 1;
    quest.huntCount = 1;
    quest.huntMonsterIds[0] = 1002;
    EXPECT_TRUE(g_session.AddOrUpdateQuest(quest));
    // The same quest id comes back with every other field changed. Only active may be taken over,
    // so the hunt count stays 1 and the first monster 1002.
    quest.active = 0;
    quest.huntCount = 3;
    quest.huntMonsterIds[0] = 1113;
    EXPECT_FALSE(g_session.AddOrUpdateQuest(quest));
    ASSERT_EQ(g_session.m_questList.size(), 1u);
    EXPECT_EQ(g_session.m_questList.front().active, 0);
    EXPECT_EQ(g_session.m_questList.front().huntCount, 1);
    EXPECT_EQ(g_session.m_questList.front().huntMonsterIds[0], 1002);
}

TEST_F(SkillTest, EffectTables) {
    CSession& s = g_session;
    s.InitSkillEffectTables();
    // Were the second call to append to the first result, the sizes would be 5074 instead of 2537.
    s.InitSkillEffectTables();  // a second build changes nothing
    ASSERT_EQ(s.m_skillUseEffectIds.size(), 2537u);
    ASSERT_EQ(s.m_skillAltEffectIds.size(), 2537u);
    // The tables cover ids 0 to 2536. Id 2537 is one past the end and must give -1, as must a
    // negative id; -1 also marks an id inside the table that has no effect.
    const int use[][2] = {{340, 451}, {0, -1}, {2537, -1}, {-1, -1}, {7, 16}, {678, 454}, {679, -1}};
    for (const auto& c : use) EXPECT_EQ(s.GetSkillUseEffectId(c[0]), c[1]) << c[0];
    const int alt[][2] = {{0, 0},    {1, 1},    {12, -1},  {2518, 1}, {6, 1},    {7, 17},   {41, 1},
                          {42, 10},  {90, 147}, {92, 147}, {93, 60},  {341, 452}, {2536, -1}, {-1, -1}};
    for (const auto& c : alt) EXPECT_EQ(s.GetSkillAltEffectId(c[0]), c[1]) << c[0];
    // Totals over both whole tables, which guard the rows not sampled above.
    int used = 0, alts = 0;
    for (int id = 0; id < 2537; ++id) {
        used += s.m_skillUseEffectIds[id] != -1;
        alts += s.m_skillAltEffectIds[id] != -1;
    }
    EXPECT_EQ(used, 31);
    EXPECT_EQ(alts, 135);
}

TEST_F(SkillTest, TreeEntriesFollowTheServer) {
    CSession& s = g_session;
    ASSERT_TRUE(Run("function IsLevelUseSkill(id) return id == 28 and 1 or 0 end\n"));
    SkillInfo heal = Skill(28, 0, "AL_HEAL");
    // The entry is placed in the tree directly, at level 0 and with type 1, so the changes checked
    // below must come from SetSkill.
    s.m_skillTreeLists[0].push_back(heal);
    LinkRecorder windows;

    // Level 9 is requested before the skill's level is known. After SetSkill brings level 5, the
    // use level reads as 5.
    s.SetSkillUseLevel(28, 9);
    // The refresh argument is false, yet windows 37 and 159 each get a message, because the skill
    // has an entry in a tree.
    s.SetSkill(Skill(28, 5, "AL_HEAL", 16), false);
    const SkillInfo* entry = s.FindSkillTreeEntry(28);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_level, 5);
    EXPECT_EQ(entry->m_type, 16);
    EXPECT_EQ(entry->m_treePos, 7);
    EXPECT_EQ(s.GetSkillUseLevel(28), 5);  // above the new level
    EXPECT_EQ(windows.To(37), std::vector<int>{23});
    EXPECT_EQ(windows.To(159), std::vector<int>{23});

    // An invalid record with an unknown id is dropped and not appended to a tree.
    SkillInfo stray = Skill(77, 1);
    stray.m_isValid = 0;
    s.UpdateSkillInTrees(stray);
    EXPECT_EQ(s.FindSkillTreeEntry(77), nullptr);
    s.m_skillTreeLists[1].push_back(Skill(30, 1));
    // A valid record that no tree holds is appended, here to list 1 behind skill 30. Its position
    // 7 is replaced by -1.
    s.UpdateSkillInTrees(Skill(77, 1));
    ASSERT_EQ(s.m_skillTreeLists[1].size(), 2u);
    EXPECT_EQ(s.m_skillTreeLists[1].back().m_treePos, -1);
    EXPECT_EQ(windows.To(37).size(), 1u);  // appending refreshes nothing

    s.RemoveSkillFromTrees(77);
    EXPECT_EQ(s.FindSkillTreeEntry(77), nullptr);
    EXPECT_EQ(windows.To(37).size(), 2u);
    EXPECT_EQ(windows.To(36).size(), 2u);
    // The entry is already gone, so the second removal changes nothing and sends no further
    // refresh.
    s.RemoveSkillFromTrees(77);
    EXPECT_EQ(windows.To(37).size(), 2u);
}

TEST_F(SkillTest, ItemSkillsKeepOneRecordPerId) {
    CSession& s = g_session;
    EXPECT_TRUE(s.AddItemSkill(Skill(541, 1, "ITEM_A")));
    // Level 3 brings cost 30, and both replace the stored values. The range of 30 and the new name
    // are ignored, whereas SetSkill does take over the range for player skills.
    SkillInfo again = Skill(541, 3, "ITEM_B");
    again.m_attackRange = 30;
    EXPECT_FALSE(s.AddItemSkill(again));
    const SkillInfo stored = s.GetItemSkill(541);
    EXPECT_EQ(stored.m_level, 3);
    EXPECT_EQ(stored.m_spCost, 30);
    EXPECT_EQ(stored.m_attackRange, 1);
    EXPECT_EQ(stored.m_skillName, "ITEM_A");
    EXPECT_EQ(s.GetItemSkill(542).m_isValid, 0);
}

// The skill-tree script of the fixtures: job 4008 inherits from 7 and 1.
const char kTreeScript[] =
    "JobInheritTable = { [1] = 1, [2] = 7, [3] = 4008, [4] = 0 }\n"
    "JOB_INHERIT_LIST2 = { [4008] = 4008 }\n"
    "views = ''\n"
    "function GetInheritJob(job) if job == 4008 then return 3 end if job == 99 then error('bad job') end "
    "if job == 98 then return -1 end return 0 end\n"
    "function InitSkillTreeView(job, next) views = views .. job .. ':' .. next .. ' ' end\n";

// GetInheritJob gives a position in JobInheritTable, not a job. For 4008 it is 3, and the walk
// runs down through entries 3, 2 and 1: jobs 4008, 7 and 1. The stub notes each view request as
// job:next, with next 0 for the first step and 1 for the later ones.
TEST_F(SkillTest, SkillTreesFromTheInheritanceScript) {
    BoxRecorder boxes;
    CSession& s = g_session;
    ASSERT_TRUE(Run(kTreeScript));
    // Puts one record into each tree, so that a list emptied by the build can be told from one
    // left untouched.
    auto fill = [&s] {
        for (auto& tree : s.m_skillTreeLists) tree.assign(1, Skill(1, 1));
    };
    fill();
    s.m_job = 4008;
    s.BuildSkillTreeLists();  // emptied, then one view per step from the last
    EXPECT_STREQ(s.GetScriptMgr()->GetGlobalString("views"), "4008:0 7:1 1:1 ");
    for (const auto& tree : s.m_skillTreeLists) EXPECT_TRUE(tree.empty());

    fill();
    // Job 99 makes the script raise an error and job 98 returns -1. Both end the build before the
    // lists are emptied, so the single record survives.
    for (int job : {99, 98}) {  // a failed call and -1 leave the lists
        s.m_job = job;
        s.BuildSkillTreeLists();
        EXPECT_EQ(s.m_skillTreeLists[1].size(), 1u) << job;
    }
    // The text recorded for job 4008 is wiped first, so that a view request made for job 0 would
    // show.
    ASSERT_TRUE(Run("views = ''"));
    s.m_job = 0;
    s.BuildSkillTreeLists();  // no inheritance: emptied, no view asked
    for (const auto& tree : s.m_skillTreeLists) EXPECT_TRUE(tree.empty());
    EXPECT_STREQ(s.GetScriptMgr()->GetGlobalString("views"), "");
}

TEST_F(SkillTest, TheSampleSkillTreeScripts) {
    BoxRecorder boxes;
    CSession& s = g_session;
    const auto files = SampleSessionFiles("jellop");
    for (const char* name : {"Lua Files\\SkillInfoz\\jobinheritlist.lua", "Lua Files\\SkillInfoz\\skilltreeview.lua"})
        ASSERT_TRUE(Run(files.at(name).c_str())) << name;
    struct Case {
        int job;
        std::vector<std::string> tree;  // list 0, the job itself first
    };
    // Job 1 gets its own skill first and then the one that job 0 has; job 4008 ends up with no
    // skill in this list.
    const Case cases[] = {{1, {"QV_MEND", "QV_CLEAVE"}}, {0, {"QV_CLEAVE"}}, {4008, {}}};
    for (const Case& c : cases) {
        // A leftover record in list 1, a list the samples do not fill, shows that the build
        // empties it for each job.
        s.m_skillTreeLists[1].assign(1, Skill(1, 1));
        s.m_job = c.job;
        s.BuildSkillTreeLists();
        std::vector<std::string> names;
        for (const SkillInfo& skill : s.m_skillTreeLists[0]) names.push_back(skill.m_skillName);
        EXPECT_EQ(names, c.tree) << c.job;
        EXPECT_TRUE(s.m_skillTreeLists[1].empty()) << c.job << ": every job empties the lists";
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SkillTest, HotKeysAndEmotions) {
    BoxRecorder boxes;
    CSession& s = g_session;
    // No script is loaded yet, so each call takes its fallback: count 0, index -1, an empty key
    // and no emotion.
    EXPECT_EQ(s.GetHotKeyCount(1), 0);
    EXPECT_EQ(s.ToHotKeyIndex(0, 0), -1);
    const HotKeyInfo none = s.GetHotKey(0, 3);
    EXPECT_EQ(none.first, 0);
    EXPECT_TRUE(none.firstText.empty());
    EXPECT_FALSE(s.GetEmotionFromChat("/lv"));

    // Lua counts tabs from 1, so the session's tab 0 reads sizes[1] and tab 1 reads sizes[2].
    ASSERT_TRUE(Run("sizes = { [1] = 12, [2] = 30 }\n"
                    "function GetOriginalHotKeyListSize(tab) return sizes[tab] end\n"
                    "function GetHotKey(tab, entry) return tab, entry * 2, 'Alt', 'F' .. entry end\n"
                    "resets = ''\n"
                    "function ResetTheHotKey(a, b, c, d) resets = resets .. a .. ',' .. b .. ',' .. c .. ',' .. d .. ' ' end\n"
                    "function ReqEmotionByMsgStr(word) if word == '/lv' then return 5 end return -1 end\n"));
    // Tab 1 loses one entry once its list is longer than 30: 31 becomes 30 and 40 becomes 39. Tab
    // 0 keeps its full 12.
    const int counts[][2] = {{30, 30}, {31, 30}, {40, 39}};
    for (const auto& c : counts) {
        ASSERT_TRUE(Run(("sizes[2] = " + std::to_string(c[0])).c_str()));
        EXPECT_EQ(s.GetHotKeyCount(1), c[1]) << c[0];
    }
    EXPECT_EQ(s.GetHotKeyCount(0), 12);
    ASSERT_TRUE(Run("sizes[2] = 40"));
    // The entry left out of tab 1 is number 30. Positions up to 29 map to themselves and later
    // ones shift by one, so 30 becomes 31 and 38 becomes 39.
    EXPECT_EQ(s.ToHotKeyIndex(1, 29), 29);
    EXPECT_EQ(s.ToHotKeyIndex(1, 30), 31);
    EXPECT_EQ(s.ToHotKeyIndex(1, 38), 39);
    ASSERT_TRUE(Run("sizes[2] = 39"));
    // Position 38 would shift to 39, but a list of 39 entries ends at 38, hence -1.
    EXPECT_EQ(s.ToHotKeyIndex(1, 38), -1);
    EXPECT_EQ(s.ToHotKeyIndex(0, 11), 11);
    EXPECT_EQ(s.ToHotKeyIndex(0, 12), -1);

    // The tab is raised by one for Lua while the entry goes through unchanged: tab 1 arrives as 2,
    // and entry 4 gives 4 * 2 = 8 and "F4".
    const HotKeyInfo key = s.GetHotKey(1, 4);
    EXPECT_EQ(key.first, 2);
    EXPECT_EQ(key.second, 8);
    EXPECT_EQ(key.firstText, "Alt");
    EXPECT_EQ(key.secondText, "F4");
    s.ResetTheHotKey();
    EXPECT_STREQ(s.GetScriptMgr()->GetGlobalString("resets"), "1,68,192,18 1,71,36,18 ");

    // The first word of the chat text is compared regardless of case and after skipping leading
    // spaces. It must match as a whole, so "/lv2" is no emotion; empty and null texts are refused.
    EXPECT_TRUE(s.GetEmotionFromChat("/LV now"));
    EXPECT_TRUE(s.GetEmotionFromChat("  /Lv"));
    EXPECT_FALSE(s.GetEmotionFromChat("/lv2"));
    EXPECT_FALSE(s.GetEmotionFromChat(""));
    EXPECT_FALSE(s.GetEmotionFromChat(nullptr));
}

TEST_F(SkillTest, CompanionsAndSkillRanges) {
    CSession& s = g_session;
    s.m_homunId = 11;
    s.m_merId = 12;
    // -1 stands for no companion. The id being asked about may also be -1, and a plain comparison
    // would then match, so the checks have to rule it out first.
    s.m_thirdCompanionId = -1;
    EXPECT_TRUE(s.IsOwnCompanion(11));
    EXPECT_TRUE(s.IsOwnCompanion(12));
    EXPECT_FALSE(s.IsOwnCompanion(-1));
    EXPECT_FALSE(s.IsOwnHomunculus(-1));
    s.m_homunId = -1;
    EXPECT_FALSE(s.IsOwnHomunculus(-1));
    EXPECT_FALSE(s.IsOwnCompanion(-1));
    // TearDown does not touch the companion ids, so they are put back here.
    s.m_homunId = s.m_merId = 0;

    // The first and last ids of each range: 8000 to 8022 for the homunculus, 8200 to 8240 and 8400
    // to 8442 for the mercenary. The ids in own lie directly outside those edges.
    const int homun[] = {8000, 8022};
    const int mer[] = {8200, 8240, 8400, 8442};
    const int own[] = {7999, 8023, 8241, 8399, 8443};
    for (int id : homun) EXPECT_TRUE(CSession::IsHomunSkill(id) && !CSession::IsMercenarySkill(id)) << id;
    for (int id : mer) EXPECT_TRUE(CSession::IsMercenarySkill(id) && !CSession::IsHomunSkill(id)) << id;
    for (int id : own) EXPECT_FALSE(CSession::IsMercenarySkill(id) || CSession::IsHomunSkill(id)) << id;

    s.SetHomunSkillUseLevel(8010, 3);
    s.SetMerSkillUseLevel(8410, 4);
    s.SetSkillUseLevel(28, 5);
    // The id alone decides which owner's level is read: 8010 falls in the homunculus range, 8410
    // in the mercenary's second range, and 28 in neither, so it is the player's.
    EXPECT_EQ(s.GetSkillUseLevelAnyOwner(8010), 3);
    EXPECT_EQ(s.GetSkillUseLevelAnyOwner(8410), 4);
    EXPECT_EQ(s.GetSkillUseLevelAnyOwner(28), 5);
    EXPECT_TRUE(CSession::IsSpPercentSkill(2039));
    EXPECT_FALSE(CSession::IsSpPercentSkill(2040));
}

}  // namespace
