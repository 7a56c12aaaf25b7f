// Pet and monster talk from the XML talk tables, and talk lines as shown.
#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "session/tables/TalkWords.h"
#include "tests/session/SessionFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

// Binary mode keeps the "\r\n" and any code page bytes as given. The temporary stream is closed at
// the end of the statement, so the file is complete before a loader opens it.
void WriteDataFile(const char* name, const std::string& text) {
    std::filesystem::create_directories("data");
    std::ofstream(std::string("data/") + name, std::ios::binary) << text;
}

// GOLEM and golem differ only in case, which shows whether the pet lookup respects it. The three
// "stand" lines are the alternatives for the random pick.
const char kPetTable[] =
    "<?xml version=\"1.0\"?>\r\n<monster_talk_table>\r\n"
    " <GOLEM><so_full><stand>one</stand><stand>two</stand><stand>three</stand></so_full></GOLEM>\r\n"
    " <jellop><hungry><feeding>jellop fed</feeding><normal>jellop idle</normal></hungry></jellop>\r\n"
    " <golem><so_full><stand>lower case</stand></so_full></golem>\r\n"
    "</monster_talk_table>\r\n";

// Entry _4 lacks a loopType on purpose of its test case: the lookup then gives 0 for both values,
// not the 7 written here.
const char kActionTable[] =
    "<Monster_Action_Table><ogre><_3><action>12</action><loopType>1</loopType></_3>"
    "<_4><action>7</action></_4></ogre></Monster_Action_Table>";

// Covers several parser rules at once: "&amp;" has to become "&", the tabs around "argh" must go,
// and the second castskill block must be ignored. Element names such as <28> begin with a digit,
// which standard XML does not allow, so the talk parser has to accept them.
std::string MonsterTable(const std::string& jobName) {
    return "<enemy_monster_talk_table><" + jobName +
           "><attack>grr &amp; %s</attack><castskill><28>cast 28</28><29>cast 29</29></castskill>"
           "<castskill><28>second cast</28></castskill><dead>\targh\t</dead></" + jobName +
           "></enemy_monster_talk_table>";
}

// Changes A to Z only and ignores the locale, so bytes of double-byte characters above 0x7F pass
// through unchanged.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

class TalkTableTest : public SessionFixture {
protected:
    // The order matters: the job name table must be filled before GetJobResName is asked, and the
    // files must exist before LoadTalkTables reads them. The monster's element is written in lower
    // case because that is how the lookup searches for it.
    void SetUp() override {
        SessionFixture::SetUp();
        g_session.InitJobNameTable();
        const char* name = g_session.GetJobResName(kMonsterJob);
        ASSERT_NE(name, nullptr);
        WriteDataFile("PetTalkTable.xml", kPetTable);
        WriteDataFile("MonsterSkillInfo.xml", kActionTable);
        WriteDataFile("MonsterTalkTable.xml", MonsterTable(LowerAscii(name)));
        g_session.LoadTalkTables();
        SessionGameLink link = GetSessionGameLink();
        // Actor 5 is the only one with a name; the tests use the others as nameless speakers.
        link.actorName = [](int id) { return id == 5 ? std::string("Ogre") : std::string(); };
        SetSessionGameLink(link);
    }
    void TearDown() override {
        ConnectGameHooks();  // start-up's entries again
        SessionFixture::TearDown();
    }
    static constexpr int kMonsterJob = 1002;
};

// Hunger and pet event words fall back to a default outside their tables, so hunger 5 and -1 read
// as "hungry" and event 11 as "normal". Monster events have no such default: 7 gives null, and
// GetMonsterTalk answers it with an empty line.
TEST(TalkWords, WordTablesAndTheirDefaults) {
    EXPECT_STREQ(GetHungerWord(0), "hungry");
    EXPECT_STREQ(GetHungerWord(4), "so_full");
    EXPECT_STREQ(GetHungerWord(5), "hungry");
    EXPECT_STREQ(GetHungerWord(-1), "hungry");
    EXPECT_STREQ(GetPetEventWord(10), "connect");
    EXPECT_STREQ(GetPetEventWord(11), "normal");
    EXPECT_STREQ(GetMonsterEventWord(3), "skillattacked");
    EXPECT_EQ(GetMonsterEventWord(7), nullptr);
    EXPECT_STREQ(GetPetTalkName(1040), "GOLEM");
    EXPECT_STREQ(GetPetTalkName(1385), "ember_drake_");
    EXPECT_STREQ(GetPetTalkName(1002), "jellop");
}

// Hunger 9 falls back to "hungry" and event 11 to "normal", so those rows still find a line. Job
// 1002 has no entry for hunger 1, and GOLEM has no feeding line, so both give nothing.
TEST_F(TalkTableTest, PetLinesAreKeyedAsWrittenAndPickedAmongAlternatives) {
    struct Case {
        int job, hunger, event;
        const char* line;
    };
    const Case cases[] = {
        {1002, 0, 0, "jellop fed"},  {1002, 9, 0, "jellop fed"}, {1002, 0, 11, "jellop idle"},
        {1002, 1, 0, ""},            {1040, 4, 0, ""},
    };
    // Shared by all the rows, so an expected empty line also proves that GetPetTalk clears what
    // the previous row left behind.
    std::string out;
    for (const Case& c : cases) {
        g_session.GetPetTalk(c.job, c.hunger, c.event, out);
        EXPECT_EQ(out, c.line) << c.job << " " << c.hunger << " " << c.event;
    }
    std::map<std::string, int> picks;
    // A fixed seed makes the picks repeat from run to run. Three equally likely lines should come
    // up about 1000 times each in 3000 draws, and the limits of 800 and 1200 leave more than seven
    // standard deviations on either side.
    std::srand(1);
    for (int i = 0; i < 3000; ++i) {
        g_session.GetPetTalk(1040, 4, 4, out);
        ++picks[out];
    }
    ASSERT_EQ(picks.size(), 3u);  // "GOLEM", never "golem"
    for (const auto& pick : picks) {
        EXPECT_GT(pick.second, 800) << pick.first;
        EXPECT_LT(pick.second, 1200) << pick.first;
    }
}

TEST_F(TalkTableTest, MonsterActionsAreLookedUpInLowerCase) {
    struct Case {
        const char* name;
        int number, action, loopType;
    };
    const Case cases[] = {{"Ogre", 3, 12, 1}, {"OGRE", 4, 0, 0}, {"ogre", 5, -1, 99}, {"troll", 3, -1, 99}};
    for (const Case& c : cases) {
        // Marker values that show what the lookup writes. An unknown number or name sets action to
        // -1 but leaves loopType at 99, so a caller must initialise loopType itself.
        int action = 42, loopType = 99;
        g_session.GetMonsterSkillInfo(c.name, c.number, action, loopType);
        EXPECT_EQ(action, c.action) << c.name << c.number;
        EXPECT_EQ(loopType, c.loopType) << c.name << c.number;
    }
}

TEST_F(TalkTableTest, MonsterLinesBySkillIdAndEventWithTheSpeakersName) {
    struct Case {
        int event, skillId, actor;
        const char* line;
    };
    // The skill id matters for event 1, where 28 selects its own line and the unlisted 30 gives
    // none.
    const Case cases[] = {
        {0, 0, 5, "Ogre : grr & %s"},     // "%" is shown as it stands
        {1, 28, 5, "Ogre : cast 28"},     // only the first "castskill"
        {1, 30, 5, ""},  {6, 0, 5, "Ogre : argh"},  {7, 0, 5, ""},
        {0, 0, 6, ""},                    // a speaker without a name
    };
    std::string out;
    for (const Case& c : cases) {
        g_session.GetMonsterTalk(kMonsterJob, c.event, c.skillId, out, c.actor);
        EXPECT_EQ(out, c.line) << c.event << " " << c.skillId;
    }
}

// With the flag set, male forms of address are replaced by female ones in a single forward pass;
// without it the line stays as written. A replacement can be longer than the original: "mister"
// takes 4 bytes and "lady" 6, so the line may grow, and the text after it, here ga, must follow
// intact.
TEST_F(TalkTableTest, AddressWordsSwitchFromTheCursorOn) {
    // 아빠, 형님, 도련님은, 형씨가 and their female forms in code page 949.
    const std::string dad = "\xBE\xC6\xBA\xFC", mum = "\xBE\xF6\xB8\xB6";
    const std::string brother = "\xC7\xFC\xB4\xD4";
    const std::string youngMaster = "\xB5\xB5\xB7\xC3\xB4\xD4\xC0\xBA", youngLady = "\xBE\xC6\xB0\xA1\xBE\xBE\xB4\xC2";
    const std::string mister = "\xC7\xFC\xBE\xBE", lady = "\xBE\xC6\xB0\xA1\xBE\xBE", ga = "\xB0\xA1";
    struct Case {
        std::string line, shown;
    };
    const Case cases[] = {
        {dad + " " + youngMaster, mum + " " + youngLady},
        {mister + ga, lady + ga},
        {brother + " " + dad, brother + " " + mum},  // dad is found first; the scan goes on after it
        {"plain", "plain"},
    };
    std::string out;
    for (const Case& c : cases) {
        g_session.FormatTalkLine(c.line.c_str(), out, 5, true);
        EXPECT_EQ(out, "Ogre : " + c.shown);
        g_session.FormatTalkLine(c.line.c_str(), out, 5, false);
        EXPECT_EQ(out, "Ogre : " + c.line);
    }
    // No fixed-size buffer may cut the line: 5000 characters plus the 7 of "Ogre : " give 5007.
    const std::string longLine(5000, 'x');
    g_session.FormatTalkLine(longLine.c_str(), out, 5, false);
    EXPECT_EQ(out.size(), longLine.size() + 7);
}

// The name link returns an empty name for 77, so the speaker can only come from m_petName. The
// tabs around the text are removed.
TEST_F(TalkTableTest, UsersPetSpeaksUnderItsOwnName) {
    g_session.m_petActorId = 77;
    // Four bytes, so that the terminator after "Pip" is copied too.
    std::memcpy(g_session.m_petName, "Pip", 4);
    std::string out;
    g_session.FormatTalkLine("\thi\t", out, 77, false);
    EXPECT_EQ(out, "Pip : hi");
    g_session.m_petActorId = -1;
}

// SetUp has already loaded both files, so the reload decides what survives: the old monster line
// still answers, while the pet table gives an empty one.
TEST_F(TalkTableTest, AMissingMonsterFileKeepsItsTableAndAMissingPetFileEmptiesIt) {
    std::filesystem::remove("data/MonsterTalkTable.xml");
    std::filesystem::remove("data/PetTalkTable.xml");
    g_session.LoadTalkTables();
    std::string out;
    g_session.GetMonsterTalk(kMonsterJob, 0, 0, out, 5);
    EXPECT_EQ(out, "Ogre : grr & %s");
    g_session.GetPetTalk(1002, 0, 0, out);
    EXPECT_EQ(out, "");
}

}  // namespace
