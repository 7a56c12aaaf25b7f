// Marriage, adoption and emergency requests, the quiz and mission balloons
// and a target's stats.
#include <cstdio>

#include "app/script/ScriptMgr.h"
#include "session/tables/ItemTables.h"
#include "tests/zone/MiscFixture.h"

using namespace zonetest;

namespace {

using Fx = HandlerFixture;

// Feeds personal request, quiz, mission and target-stats packets to CGameMode and compares the
// recorded boxes, balloon, effects and chat lines with exact texts. The builders lay out the
// packets, and the fixture sets the player name and a small skill-name script that the texts draw
// on. The two balloon tests run a table of cases and rebuild the fixture by hand for each one, so
// no balloon or log line passes from one case to the next.
std::vector<std::uint8_t> Asked(std::uint16_t id, const std::string& name) {
    return Packet(id).U32(70).U32(71).Text(name, 24).bytes;
}
// Both values travel as 16-bit words, so a value of -1 is sent as 0xffff.
std::vector<std::uint8_t> Quiz(int kind, int value) { return Packet(0x0285).U16(kind).U16(value).bytes; }
// The kind is the last byte, and it decides which of the name, value and which fields matter to
// the text.
std::vector<std::uint8_t> Mission(const std::string& name, std::uint32_t value, int which, int kind) {
    return Packet(0x020e).Text(name, 24).U32(value).U8(which).U8(kind).bytes;
}

// Fixture with a known player name and a script function that makes skill names predictable: id 28
// gives "Skill28".
class PersonalRequests : public MiscFixture {
protected:
    void SetUp() override {
        MiscFixture::SetUp();
        std::snprintf(g_session.m_playerName, sizeof g_session.m_playerName, "Me");
        static const char kSkillNames[] = "function GetSkillName(id) return 'Skill' .. id end\n";
        g_session.GetScriptMgr()->Open();
        // The script engine must be open before the text is run. The length leaves out the
        // string's closing zero.
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("skills", kSkillNames, sizeof kSkillNames - 1));
    }
};

}  // namespace

TEST_F(PersonalRequests, RequestsOpenTheirBoxes) {
    // 26 letters for a 24-byte field: the packet holds A to X with no closing zero, so the handler
    // must stop at the field's end by itself.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    KeepProbes({WID_YESNO104, WID_YESNO105, WID_YESNO119});
    Feed(&CGameMode::OnMarriageRequest, Asked(0x01e2, full));
    EXPECT_EQ(m_mode.m_requestAccountId, 70u);
    EXPECT_EQ(m_mode.m_requestCharId, 71u);
    Feed(&CGameMode::OnAdoptionRequest, Asked(0x01f6, "Parent"));
    // The byte is read as signed: 0xfd is 253 - 256 = -3, the value the box receives.
    Feed(&CGameMode::OnRequest119, Packet(0x0253).U8(0xfd).bytes);
    EXPECT_EQ(Take(), (std::vector<std::string>{"W104.90:71," + full.substr(0, 24), "W105.91:71,Parent",
                                                "W119.91:-3,0,0"}))
        << "the name ends with its 24-byte field";
}

TEST_F(PersonalRequests, QuizBalloons) {
    const ItemNames names;
    const auto texts = [](Fx&) {
        // Fixed texts stand in for the message table, so the expected balloons can be written out.
        UseTexts({{1192, "skill %s?"}, {1193, "ready"}, {1195, "stat %s?"}, {1196, "zero"}, {1205, "nine"},
                  {1206, "right"}, {1208, "sad"}});
    };
    struct Case {
        int kind, value;
        std::string balloon;
    };
    constexpr std::uint32_t kColour = 0xc8c8ff;
    const auto b = [](const std::string& text) { return text + "|" + std::to_string(kColour) + "|14"; };
    // Kind 5 counts up from text 1196: value 0 gives 1196 and value 9 gives 1205. Value 10 would
    // reach 1206, which is set to "right" here, so a missing upper limit would show. For kind 4, 7
    // and -1 both end at LUK.
    const Case cases[] = {
        {1, 28, b("skill Skill28?")},
        {2, 0, b("ready")},
        {4, 0, b("stat STR?")},
        {4, 4, b("stat DEX?")},
        {4, 7, b("stat LUK?")},
        {4, -1, b("stat LUK?")},
        {5, 0, b("zero")},
        {5, 9, b("nine")},
        {5, 10, b("???")},  // text 1206 is another notice
        {5, -30000, b("???")},
        {11, 0, b("right")},
        {15, 0, b("sad")},
        {99, 0, b("???")},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Comes after SetUp, so that the texts are in place for the fresh fixture.
        texts(*this);
        Feed(&CGameMode::OnQuizBalloon, Quiz(c.kind, c.value));
        EXPECT_EQ(BalloonLine(), c.balloon) << c.kind << "/" << c.value;
    }
    // A fresh fixture is needed once more: "none" can only be expected if the last case's balloon
    // is gone.
    TearDown();
    SetUp();
    Feed(&CGameMode::OnQuizBalloon, Quiz(100, 0));
    EXPECT_EQ(BalloonLine(), "none") << "kind 100 shows nothing";
}

TEST_F(PersonalRequests, MissionBalloonsAndTheirEffects) {
    const ItemNames names;
    // The job name is taken from the session, so the expected text follows the loaded data. A null
    // result becomes an empty string, since std::string must not be built from null.
    const std::string jobName = [] {
        const char* n = g_session.GetJobResName(1002);
        return std::string(n ? n : "");
    }();
    struct Case {
        std::vector<std::uint8_t> packet;
        std::string text;
        std::vector<std::string> log;
    };
    const std::string effect543 = "effect 543";
    // The name "%s%n" must come out unchanged, so it may only be an argument and not part of the
    // format. The value is signed: 0xfffffff6 shows as -10. For kind 20 the which byte is the
    // percentage. An empty text still makes a balloon, and the effect is checked apart from the
    // text.
    const Case cases[] = {
        {Mission("Marshend", 0, 1, 0), "moon Me at Marshend", {}},
        {Mission("Marshend", 0, 2, 1), "star place Me Marshend", {effect543}},
        {Mission("Marshend", 0, 3, 1), "", {effect543}},
        {Mission("", 1002, 0, 10), "sun monster Me " + jobName, {}},
        {Mission("Porin", 1002, 0, 11), "sun hunt Me Porin", {effect543}},
        {Mission("Porin", 0, 55, 20), "target Porin (55%)", {effect543}},
        {Mission("%s%n", 0, 55, 20), "target %s%n (55%)", {effect543}},
        {Mission("Porin", 0, 0, 21), "feel Porin", {effect543}},
        {Mission("", 501, 0, 22), "item Potion", {effect543}},
        {Mission("", 0, 0, 30), "reset", {"effect 432"}},
        {Mission("", 0, 0, 40), "Target HP : 0", {}},
        {Mission("", 0xfffffff6u, 0, 40), "Target HP : -10", {}},
        {Mission("x", 0, 0, 41), "", {}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        UseTexts({{837, "sun %s at %s"}, {838, "moon %s at %s"}, {842, "star place %s %s"},
                  {843, "sun monster %s %s"}, {846, "sun hunt %s %s"}, {927, "target %s (%d%%)"}, {1190, "feel %s"},
                  {1265, "item %s"}, {1033, "reset"}});
        Feed(&CGameMode::OnMissionBalloon, c.packet);
        EXPECT_EQ(BalloonLine(), c.text + "|" + std::to_string(0xffc8c8) + "|14") << c.text;
        EXPECT_EQ(Take(), c.log) << c.text;
    }
}

TEST_F(PersonalRequests, TargetStatsAreFiveLines) {
    Packet p(0x0214);
    // Bytes 10 to 21 alternate between a stat and its standard value: STR is 10 and 11, AGI 12 and
    // 13. The first line takes the even numbers and the second the odd ones.
    for (int i = 0; i < 12; ++i) p.U8(10 + i);
    // Words are 100 plus their index, which makes a swapped field visible. Word 11 is 777 and
    // appears in no line, yet it must be stepped over: ASPD is word 12 (112) and plusASPD word 13
    // (113).
    for (int i = 0; i < 14; ++i) p.U16(i == 11 ? 777 : 100 + i);
    Feed(&CGameMode::OnTargetStats, p.bytes);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{
                  Line("             STR= 10      AGI= 12      VIT= 14      INT= 16      DEX= 18      LUK=20", 0xffff),
                  Line("standard STR= 11      AGI= 13      VIT= 15      INT= 17      DEX= 19      LUK=21", 0xff37),
                  Line("    attPower=100    refiningPow=101    MAXmatPow=102    MINmatPower=103       ASPD=112",
                       0xffff),
                  Line("itemdefPow=104     plusdefPow=105    mdefPower=106    plusmdefPow=107    plusASPD=113", 0xff37),
                  Line("hitSuccessVal=108    avoidSuccessVal=109    plusAvoidSuccessValue=110", 0xffff),
              }));
}
