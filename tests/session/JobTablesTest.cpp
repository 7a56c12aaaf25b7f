/*
 * Rebuilds the session's job, hair, weapon and accessory tables for a chosen service type and
 * compares single rows, table sizes and fallback words. Most tests go through Fill, which sets the
 * service, opens a script state, may run the row script and then runs both table initialisers, in
 * that order. The tables belong to the global session, so each Fill replaces what the last one
 * left. The closing tests cover the skill level setters and the monster snap option.
 */
#include "SessionFixture.h"

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "session/tables/JobTables.h"
#include "tests/support/BoxRecorder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Script rows for the table fill: ReqAccName answers 10 to 12, raises for 11
// and answers a table for 12; ReqJobName names 45 and 3998, raises for 46,
// answers a table for 47 and would name 1000 and 6001 if they were asked.
const char kRowScript[] =
    "function ReqAccName(id)\n"
    "  if id == 11 then error('no row') end\n"
    "  if id == 12 then return {} end\n"
    "  if id == 10 then return '_ribbon' end\n"
    "  error('none')\n"
    "end\n"
    "function ReqJobName(id)\n"
    "  if id == 45 then return 'WARP_GATE' end\n"
    "  if id == 46 then error('bad row') end\n"
    "  if id == 47 then return {} end\n"
    "  if id == 1000 or id == 6001 or id == 3998 then return 'ASKED_' .. id end\n"
    "  error('none')\n"
    "end\n";

class JobTablesTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        m_service = g_serviceType;
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_session.GetScriptMgr()->Close();
        SessionFixture::TearDown();
    }
    // Fresh tables for a service, with the row script or with no functions.
    static void Fill(int service, bool withScript) {
        // The service has to be set before the initialisers run, because they choose
        // service-dependent rows while filling; changing it later would not alter a finished
        // table.
        g_serviceType = service;
        CScriptMgr* scripts = g_session.GetScriptMgr();
        scripts->Open();
        // The length leaves out the terminating zero of the array. A failing ASSERT_TRUE returns
        // from Fill only, so the calling test would go on with the tables not refilled.
        if (withScript) ASSERT_TRUE(scripts->RunText("rows", kRowScript, sizeof kRowScript - 1));
        g_session.InitJobSpriteTables();
        g_session.InitJobNameTable();
    }
    // Turns a null row into "(none)", since building a std::string from null is undefined; a
    // missing name then shows as a readable mismatch.
    static std::string Text(const char* text) { return text ? text : "(none)"; }

private:
    int m_service = 0;
};

TEST_F(JobTablesTest, TablesHaveTheirSizesAndFixedRowCounts) {
    Fill(0, false);
    const CSession& s = g_session;
    const std::pair<const std::vector<const char*>*, std::size_t> sizes[] = {
        {&s.m_jobSpriteName, 21068}, {&s.m_sexFolderName, 2}, {&s.m_maleHairName, 100},   {&s.m_femaleHairName, 100},
        {&s.m_jobImfName, 21068},    {&s.m_accessoryName, 2000}, {&s.m_weaponSuffix, 31}, {&s.m_jobWeaponFolder, 21068},
        {&s.m_sexSuffix, 2},         {&s.m_jobNames, 25018},  {&s.m_shieldSuffix, 5},     {&s.m_jobPaletteName, 21068},
    };
    for (const auto& size : sizes) EXPECT_EQ(size.first->size(), size.second);
    // Counts the rows that differ from the fallback word. Null counts as different and is tested
    // first, because strcmp must not be given null.
    const auto count = [](const std::vector<const char*>& table, const char* fallback) {
        return std::count_if(table.begin(), table.end(),
                             [&](const char* text) { return !text || std::strcmp(text, fallback) != 0; });
    };
    // 187 fixed job names; 139 sprite rows, three of them (five weapon rows)
    // the default word itself.
    EXPECT_EQ(count(s.m_jobNames, "Jellop"), 187);
    EXPECT_EQ(count(s.m_jobSpriteName, "\xC3\xCA\xBA\xB8\xC0\xDA"), 136);
    EXPECT_EQ(count(s.m_jobWeaponFolder, "\xC3\xCA\xBA\xB8\xC0\xDA\\\xC3\xCA\xBA\xB8\xC0\xDA"), 134);
    // These sizes set the id limits checked in SkillUseLevelsStayInsideTheirTables: 2537 entries
    // end at id 2536, 16 guild entries run from 10000 to 10015, and 23 entries from 8000 end at
    // 8022.
    EXPECT_EQ(s.m_skillUseLevels.size(), 2537u);
    EXPECT_EQ(s.m_guildSkillUseLevels.size(), 16u);
    EXPECT_EQ(s.m_homunSkillUseLevels.size(), 23u);
    EXPECT_EQ(s.m_merSkillUseLevels.size(), 243u);
}

TEST_F(JobTablesTest, RowsByJobSlot) {
    Fill(0, false);
    const CSession& s = g_session;
    struct Case {
        const std::vector<const char*>* table;
        int job;
        const char* expected;
    };
    // Jobs 1 and 3951 give the same sprite because both land on slot 1. A job without a row of its
    // own, such as 1000, gives the default word. One job may also have different words per table,
    // as 4008 does for sprite and weapon folder.
    const Case cases[] = {
        {&s.m_jobSpriteName, 1, "\xB0\xCB\xBB\xE7"},
        {&s.m_jobSpriteName, 3951, "\xB0\xCB\xBB\xE7"},  // ids above 3,950 fold onto lower slots
        {&s.m_jobSpriteName, 4001, "\xC3\xCA\xBA\xB8\xC0\xDA"},
        {&s.m_jobSpriteName, 4008, "\xB7\xCE\xB5\xE5\xB3\xAA\xC0\xCC\xC6\xAE"},
        {&s.m_jobSpriteName, 4053, "\xC3\xCA\xBA\xB8\xC0\xDA"},
        {&s.m_jobSpriteName, 1000, "\xC3\xCA\xBA\xB8\xC0\xDA"},
        {&s.m_jobImfName, 4008, "\xB1\xE2\xBB\xE7"},
        {&s.m_jobImfName, 4092, "\xC6\xE4\xC4\xDA\xC6\xE4\xC4\xDA_\xB1\xE2\xBB\xE7"},
        {&s.m_jobImfName, 4073, "\xB0\xA1\xB5\xE5"},
        {&s.m_jobWeaponFolder, 1, "\xB0\xCB\xBB\xE7\\\xB0\xCB\xBB\xE7"},
        {&s.m_jobWeaponFolder, 4013, "\xBE\xEE\xBC\xBC\xBD\xC5\\\xBE\xEE\xBC\xBC\xBD\xC5"},
        {&s.m_jobWeaponFolder, 4008, "\xB1\xE2\xBB\xE7\\\xB1\xE2\xBB\xE7"},
        {&s.m_jobPaletteName, 14, "\xC5\xA9\xB7\xE7"},
        {&s.m_jobPaletteName, 4090, "\xB7\xE9\xB5\xE5\xB7\xA1\xB0\xEF"},
        {&s.m_jobPaletteName, 4001, "\xC3\xCA\xBA\xB8\xC0\xDA"},
    };
    for (const Case& c : cases) {
        const int slot = GetJobSlot(c.job);
        // GetJobSlot answers -1 for an id out of range, so the test must stop here before the slot
        // is used as an index.
        ASSERT_GE(slot, 0) << c.job;
        EXPECT_STREQ((*c.table)[slot], c.expected) << c.job;
    }
    // High ids lose 3950: 4001 becomes 51, and the last id 25017 becomes 21067, the final row of a
    // 21068-row table. Ids from 25018 up and negative ids have no slot. The job name table has
    // 25018 rows, which is enough to be indexed by the id itself.
    EXPECT_EQ(GetJobSlot(4001), 51);
    EXPECT_EQ(GetJobSlot(25017), 21067);
    EXPECT_EQ(GetJobSlot(25018), -1);
    EXPECT_EQ(GetJobSlot(-1), -1);
}

TEST_F(JobTablesTest, ServiceVariants) {
    struct Case {
        int service;
        int job;
        const char* name;
    };
    // The same job can change its name with the service: job 2 is "Magician" for 0 and "Mage" for
    // 1, and job 4011 differs between 7 and 3. Ids without a name, and ids outside the table such
    // as 25018 and -3, give "Jellop" and not null.
    const Case cases[] = {
        {0, 2, "Magician"},       {0, 4001, "Novice High"}, {1, 2, "Mage"},           {1, 4001, "High Novice"},
        {1, 4048, "Kickfist Master"}, {2, 4018, "Chaser"},  {3, 4018, "Stalker"},     {6, 14, "Defender"},
        {6, 4044, "Baby Defender"}, {7, 4011, "Mastersmith"}, {3, 4011, "Whitesmith"}, {0, 22, "Jellop"},
        {0, 4053, "Jellop"},      {0, 6047, "Jellop"},      {0, 4088, "Rune Knight"}, {0, 4095, "Rune Knight"},
        {0, 6052, "MER_EDWINA"},  {0, 25017, "Jellop"},     {0, 25018, "Jellop"},     {0, -3, "Jellop"},
    };
    for (const Case& c : cases) {
        // Filled anew for each row, because the names are fixed at fill time and the service
        // changes from case to case.
        Fill(c.service, false);
        EXPECT_EQ(Text(g_session.GetJobResName(c.job)), c.name) << c.service << " " << c.job;
    }
    Fill(0, false);
    EXPECT_STREQ(g_session.GetJobResName(6017), "\xBF\xA9\\\xC8\xB0\xBF\xEB\xBA\xB4");
    EXPECT_STREQ(g_session.GetJobResName(6046), "\xB3\xB2\\\xB0\xCB\xBF\xEB\xBA\xB4");
    EXPECT_STREQ(g_session.m_jobPaletteName[14], "\xC5\xA9\xB7\xE7");
    Fill(3, false);
    // Slot 14 changes its palette word between services 0 and 3, while job 4090, at slot 4090 -
    // 3950 = 140, keeps the word it has for service 0.
    EXPECT_STREQ(g_session.m_jobPaletteName[14], "\xB1\xE2\xBB\xE7");
    EXPECT_STREQ(g_session.m_jobPaletteName[4090 - 3950], "\xB7\xE9\xB5\xE5\xB7\xA1\xB0\xEF");
}

TEST_F(JobTablesTest, HairWeaponAndShieldRows) {
    Fill(0, false);
    const CSession& s = g_session;
    // The table value is not simply the style number: style 2 maps to "1" for male and "4" for
    // female, and style 12 to "11" and "8". Styles 13 and 27 map to themselves, while 28 and the
    // later ones checked here fall back to "2".
    const struct {
        int style;
        const char* male;
        const char* female;
    } hair[] = {{0, "2", "2"}, {1, "2", "2"}, {2, "1", "4"}, {3, "7", "7"}, {12, "11", "8"},
                {13, "13", "13"}, {27, "27", "27"}, {28, "2", "2"}, {50, "2", "2"}, {99, "2", "2"}};
    for (const auto& row : hair) {
        EXPECT_STREQ(s.m_maleHairName[row.style], row.male) << row.style;
        EXPECT_STREQ(s.m_femaleHairName[row.style], row.female) << row.style;
    }
    EXPECT_STREQ(s.m_weaponSuffix[0], "");
    EXPECT_STREQ(s.m_weaponSuffix[1], "_\xB4\xDC\xB0\xCB");
    // An empty suffix is a valid row: weapon types 0 and 24 add nothing to a file name.
    EXPECT_STREQ(s.m_weaponSuffix[24], "");
    EXPECT_STREQ(s.m_weaponSuffix[30], "_\xB0\xCB_\xB5\xB5\xB3\xA2");
    EXPECT_STREQ(s.m_shieldSuffix[4], "_\xB9\xCC\xB7\xAF\xBD\xAF\xB5\xE5");
    EXPECT_STREQ(s.m_sexFolderName[0], "\xBF\xA9");
    EXPECT_STREQ(s.m_sexSuffix[1], "_\xB3\xB2");
}

TEST_F(JobTablesTest, ScriptRowsFillWhatAnswersAndKeepDefaultsOtherwise) {
    // The recorder has to exist before Fill, because the failing script calls put up their boxes
    // during the fill.
    BoxRecorder boxes;
    Fill(0, true);
    const CSession& s = g_session;
    EXPECT_STREQ(s.m_accessoryName[0], "");
    EXPECT_STREQ(s.m_accessoryName[10], "_ribbon");
    EXPECT_STREQ(s.m_accessoryName[11], "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA");  // the call failed
    // A script answer that is not text stores null in place of the default, unlike a call that
    // fails. Readers of these rows must therefore cope with null, and GetJobResName(47) below
    // passes it on.
    EXPECT_EQ(s.m_accessoryName[12], nullptr);              // not a text
    EXPECT_STREQ(s.m_accessoryName[13], "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA");
    EXPECT_EQ(Text(s.GetJobResName(45)), "WARP_GATE");
    EXPECT_EQ(Text(s.GetJobResName(46)), "Jellop");
    EXPECT_EQ(s.GetJobResName(47), nullptr);
    EXPECT_EQ(Text(s.GetJobResName(3998)), "ASKED_3998");
    EXPECT_EQ(Text(s.GetJobResName(1000)), "Jellop");  // never asked
    // The script would answer "ASKED_6001", so "ELOR" shows that this id keeps its fixed name
    // without a script call, while 3998 does take the script's answer.
    EXPECT_EQ(Text(s.GetJobResName(6001)), "ELOR");
    EXPECT_FALSE(boxes.Boxes().empty());  // failing calls are reported
}

TEST_F(JobTablesTest, MissingFunctionsKeepEveryDefaultWithoutBoxes) {
    BoxRecorder boxes;
    Fill(0, false);
    EXPECT_STREQ(g_session.m_accessoryName[1], "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA");
    EXPECT_STREQ(g_session.m_accessoryName[1999], "_\xBA\xB4\xBE\xC6\xB8\xAE\xB8\xF0\xC0\xDA");
    EXPECT_EQ(Text(g_session.GetJobResName(45)), "Jellop");
    // A function that does not exist is passed over quietly; only one that exists and fails leads
    // to a box. A script state without these functions is thus a normal case.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(JobTablesTest, SkillUseLevelsStayInsideTheirTables) {
    Fill(0, false);
    CSession& s = g_session;
    struct Case {
        // Member pointers let one loop drive all four setter and getter pairs, so their limits can
        // be listed side by side.
        void (CSession::*set)(int, int);
        int (CSession::*get)(int) const;
        int id;
        bool kept;
    };
    // The rows sit on both sides of each limit. Id 0 is refused in the plain skill table although
    // the table has an entry 0. The last row is the smallest int, written as a subtraction because
    // 2147483648 does not fit an int; taking a base off such an id before checking it would
    // overflow.
    const Case cases[] = {
        {&CSession::SetSkillUseLevel, &CSession::GetSkillUseLevel, 0, false},
        {&CSession::SetSkillUseLevel, &CSession::GetSkillUseLevel, 1, true},
        {&CSession::SetSkillUseLevel, &CSession::GetSkillUseLevel, 2536, true},
        {&CSession::SetSkillUseLevel, &CSession::GetSkillUseLevel, 2537, false},
        {&CSession::SetSkillUseLevel, &CSession::GetSkillUseLevel, -5, false},
        {&CSession::SetGuildSkillUseLevel, &CSession::GetGuildSkillUseLevel, 9999, false},
        {&CSession::SetGuildSkillUseLevel, &CSession::GetGuildSkillUseLevel, 10015, true},
        {&CSession::SetGuildSkillUseLevel, &CSession::GetGuildSkillUseLevel, 10016, false},
        {&CSession::SetHomunSkillUseLevel, &CSession::GetHomunSkillUseLevel, 7999, false},
        {&CSession::SetHomunSkillUseLevel, &CSession::GetHomunSkillUseLevel, 8000, true},
        {&CSession::SetHomunSkillUseLevel, &CSession::GetHomunSkillUseLevel, 8023, false},
        {&CSession::SetMerSkillUseLevel, &CSession::GetMerSkillUseLevel, 8442, true},
        {&CSession::SetMerSkillUseLevel, &CSession::GetMerSkillUseLevel, 8443, false},
        {&CSession::SetMerSkillUseLevel, &CSession::GetMerSkillUseLevel, -2147483647 - 1, false},
    };
    for (const Case& c : cases) {
        (s.*c.set)(c.id, 7);
        // A refused id reads back as 0, so the setter must drop the value and the getter must
        // check the id too, neither touching memory outside the table.
        EXPECT_EQ((s.*c.get)(c.id), c.kept ? 7 : 0) << c.id;
    }
}

TEST_F(JobTablesTest, MonsterSnapFollowsTheChosenOption) {
    CSession& s = g_session;
    s.m_monsterSnapOn_Skill = 1;
    s.m_monsterSnapOn_NoSkill = 0;
    s.SelectMonsterSnap(true);
    EXPECT_EQ(s.m_monsterSnapOn, 1);
    s.SelectMonsterSnap(false);
    EXPECT_EQ(s.m_monsterSnapOn, 0);
    // The chosen option is reduced to a flag: a stored 5 comes out as 1.
    s.m_monsterSnapOn_NoSkill = 5;
    s.SelectMonsterSnap(false);
    EXPECT_EQ(s.m_monsterSnapOn, 1);
}

}  // namespace
