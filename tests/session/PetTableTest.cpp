// The pet's levels, words, talk keys, sprites and reaction table.
#include "session/tables/PetTables.h"
#include "tests/session/SessionFixture.h"

namespace {

TEST(PetTables, HungerAndIntimacyLevelsAtTheirBounds) {
    // Each pair is a value and its expected level. Values outside the scale, such as 101 or -5,
    // give level 0, the same as the lowest range, so the level alone cannot tell them apart.
    const std::pair<int, int> hunger[] = {{10, 0}, {11, 1}, {25, 1}, {26, 2}, {75, 2}, {76, 3},
                                          {90, 3}, {91, 4}, {100, 4}, {101, 0}, {-5, 0}};
    for (const auto& c : hunger) EXPECT_EQ(CSession::GetHungerLevel(c.first), c.second) << c.first;
    const std::pair<int, int> intimacy[] = {{109, 0}, {110, 1}, {259, 1}, {260, 2}, {909, 3},
                                            {910, 4}, {1009, 4}, {1010, 0}, {-1, 0}};
    for (const auto& c : intimacy) EXPECT_EQ(CSession::GetIntimacyLevel(c.first), c.second) << c.first;
}

TEST(PetTables, WordsOfTheLevelsAndOfValuesOutsideThem) {
    std::string out;
    CSession::GetHungerText(101, out);
    EXPECT_EQ(out, "\xB8\xF4\xB6\xF3\xBF\xE4.");  // 몰라요.
    CSession::GetHungerText(-1, out);
    EXPECT_EQ(out, "\xB8\xF4\xB6\xF3\xBF\xE4.");
    CSession::GetHungerText(50, out);
    EXPECT_EQ(out, "\xBA\xB8\xC5\xEB");  // 보통
    CSession::GetIntimacyText(101, out);
    EXPECT_EQ(out, "\xBE\xEE\xBB\xF6\xC7\xD4");  // 어색함 from 101, though the level is 0
    CSession::GetIntimacyText(1001, out);
    // A search limited to position 0 tests the beginning only, leaving the rest of the sentence
    // open.
    EXPECT_EQ(out.rfind("\xC0\xFA\xB4\xC2 ", 0), 0u);  // 저는 ...
}

TEST(PetTables, TalkKeysBySexAndJob) {
    CSession& s = g_session;
    // The sex is kept and put back at the end because the session is shared with other tests.
    const int sex = s.GetSex();
    s.SetSex(1);
    // The key is a sum: 50000 for sex 1, 100 times the job's last two digits (11), then 4 and 2 as
    // the final digits. Sex 0 starts from 90000 instead. Job 1519 gives 19 for its digits and adds
    // a further 90000.
    EXPECT_EQ(s.MakePetTalkKey(1011, 4, 2), 51142);
    EXPECT_EQ(s.MakePetTalkKey(1519, 4, 2), 90000 + 51942);
    s.SetSex(0);
    EXPECT_EQ(s.MakePetTalkKey(1011, 4, 2), 91142);
    s.SetSex(sex);
}

TEST(PetTables, AccessoriesIllustrationsAndEggs) {
    // An id outside the accessories gets the same file as 10002 instead of an empty name.
    EXPECT_EQ(CSession::GetPetAccessoryAct(10002), CSession::GetPetAccessoryAct(9999));
    EXPECT_EQ(CSession::GetPetAccessoryAct(10035), "\xB8\xF3\xBD\xBA\xC5\xCD\\GOLEM_\xC5\xC2\xBF\xB1.act");
    EXPECT_NE(CSession::GetPetAccessoryAct(10002).find("buzzbuzz_"), std::string::npos);
    std::string path;
    GetPetIllustPath(1179, path);
    EXPECT_EQ(path.substr(path.size() - 11), "WHISPER.BMP");
    std::string other;
    GetPetIllustPath(1879, other);
    GetPetIllustPath(1063, path);
    EXPECT_EQ(other, path);
    EXPECT_TRUE(IsItemIdIn10001To10038(10038));
    EXPECT_FALSE(IsItemIdIn10001To10038(10039));
    EXPECT_TRUE(CSession::IsPetEggItem(9001));
    EXPECT_FALSE(CSession::IsPetEggItem(9100));
}

TEST(PetTables, ReactionTableSpotValues) {
    // The table has to be filled before any reaction is read.
    g_session.InitPetReactionTable();
    EXPECT_EQ(g_session.GetPetReaction(3, 4, 4), 30);
    EXPECT_EQ(g_session.GetPetReaction(0, 0, 6), 0);
    EXPECT_EQ(g_session.GetPetReaction(0, 2, 2), -1);
    EXPECT_EQ(g_session.GetPetReaction(4, 4, 6), 30);
    // The table is flat, with 5 rows for each first index and 7 entries in a row: (1 * 5 + 4) * 7
    // + 6 is entry 69.
    EXPECT_EQ(g_session.m_petReactionTable[(1 * 5 + 4) * 7 + 6], 21);
}

}  // namespace
