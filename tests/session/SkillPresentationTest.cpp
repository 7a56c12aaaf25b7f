// The skill use, cast and hit presentation tables.
#include "app/startup/GameHooks.h"
#include "session/GameLink.h"
#include "session/tables/SkillPresentation.h"
#include "tests/session/SessionFixture.h"

#include <sstream>

namespace {

// Records every stage call as one text; actors are told apart by their address.
class RecordingStage : public SkillHitStage {
public:
    // Made-up addresses that serve as identities: 16, 32 and 48. They point to no object, so they
    // may be compared but must not be dereferenced.
    SkillHitActor* user = Actor(1);
    SkillHitActor* target = Actor(2);
    SkillHitActor* own = Actor(3);
    std::vector<std::pair<SkillHitActor*, int>> carried;
    std::vector<std::string> calls;

    static SkillHitActor* Actor(std::uintptr_t n) { return reinterpret_cast<SkillHitActor*>(n * 16); }
    // Whatever is neither user nor target is written as "own", so a wrong third actor would not
    // stand out in the text.
    std::string Name(SkillHitActor* a) const { return a == user ? "user" : a == target ? "target" : "own"; }

    // The effect id doubles as the returned handle, and 999 stands for an effect that could not be
    // made, reported as -1.
    int LaunchEffect(SkillHitActor* on, int effectId) override {
        calls.push_back(Name(on) + " " + std::to_string(effectId));
        return effectId == 999 ? -1 : effectId;
    }
    // The handle is left out of the text here and in the next two methods, so a row shows the
    // order of the follow-ups but not which effect they were applied to.
    void SetTargetPos(int, SkillHitActor* of) override { calls.push_back("to " + Name(of)); }
    void SetTargetId(int, SkillHitActor* of) override { calls.push_back("to id " + Name(of)); }
    void SetPreset(int, int value) override { calls.push_back("with " + std::to_string(value)); }
    void PlayWave(const char* fileName) override { calls.push_back(std::string("wave ") + fileName); }
    void StartQuake() override { calls.push_back("quake"); }
    void AnchorEffect(int effectId, SkillHitActor* at, int frames) override {
        calls.push_back("anchor " + std::to_string(effectId) + " " + Name(at) + " " + std::to_string(frames));
    }
    // Matches actor and effect together; an effect carried by the target does not count for the
    // user.
    bool HasEffect(SkillHitActor* actor, int effectId) override {
        for (const auto& c : carried)
            if (c.first == actor && c.second == effectId) return true;
        return false;
    }
    SkillHitActor* OwnActor() override { return own; }
    void LaunchCellBullets(SkillHitActor*, SkillHitActor*) override { calls.push_back("bullets"); }

    // Runs one skill against this stage and returns its calls joined by "; ". The list is cleared
    // first, so one stage can serve many rows, while carried effects stay until the test changes
    // them. With onSelf the user is passed as the target too.
    std::string Play(int skillId, int hitCount = 1, bool onSelf = false) {
        calls.clear();
        g_session.PlaySkillHitEffect(skillId, hitCount, user, onSelf ? user : target, *this);
        std::ostringstream joined;
        for (std::size_t i = 0; i < calls.size(); ++i) joined << (i ? "; " : "") << calls[i];
        return joined.str();
    }
};

// Wave names collected through the link. The function-local static lets the captureless playWave
// lambda reach the list.
std::vector<std::string>& Waves() {
    static std::vector<std::string> waves;
    return waves;
}

TEST(SkillPresentation, ActionParamsTable) {
    const int cases[][3] = {{8, 16, 7},    {9, 12, 7},     {28, -1, 7},  {45, 43, 7},  {57, 144, 2},
                            {8443, 16, 7}, {-5, 16, 7},    {446, -1, -1}, {2028, 16, -1}, {2520, 548, -1},
                            {27, 12, 7},   {2497, 911, 7}, {8442, -1, 7}};
    for (const auto& c : cases) {
        // Both outputs start at 0, a value no row expects, so a result left unwritten fails the
        // comparison.
        int first = 0, second = 0;
        GetSkillActionParams(c[0], first, second);
        EXPECT_EQ(first, c[1]) << c[0];
        EXPECT_EQ(second, c[2]) << c[0];
    }
}

TEST(SkillPresentation, CastEffectTableWithElementsJobsAndSongs) {
    SessionGameLink link = GetSessionGameLink();
    link.playWave = [](const char* name) { Waves().push_back(name); };
    SetSessionGameLink(link);
    struct Case {
        int skill, element, job, effect, state;
    };
    // Skill 9 varies with the element: 3 gives effect 55 and 6 gives 58, while 0 and 7 both give
    // 12. Skill 271 varies with the job, 4015 against 4016. Skills 2419 and 2350 share effect 840
    // and state 16, but just the first plays a wave.
    const Case cases[] = {{9, 3, 0, 55, 8},      {9, 0, 0, 12, 8},     {9, 7, 0, 12, 8},   {9, 6, 0, 58, 8},
                          {271, 0, 4015, 328, 8}, {271, 0, 4016, 510, 8}, {0, 0, 0, 16, 8}, {2419, 0, 0, 840, 16},
                          {2256, 1, 0, 54, -1},  {2350, 0, 0, 840, 16}};
    for (const Case& c : cases) {
        // The list outlives each case, so it is emptied before the call to keep an earlier wave
        // from being counted again.
        Waves().clear();
        int effect = 0, state = 0;
        g_session.GetSkillCastEffect(c.skill, effect, state, c.element, c.job);
        EXPECT_EQ(effect, c.effect) << c.skill;
        EXPECT_EQ(state, c.state) << c.skill;
        if (c.skill == 2419) {
            ASSERT_EQ(Waves().size(), 1u);
            EXPECT_EQ(Waves()[0], "effect\\\xB3\xAA\xB6\xF4\xC0\xC7\xB3\xEB\xB7\xA1.wav");  // 나락의노래
        } else {
            EXPECT_TRUE(Waves().empty()) << c.skill;
        }
    }
    ConnectGameHooks();  // start-up's entries again
}

TEST(SkillPresentation, HitRowsInTheOrderWritten) {
    RecordingStage stage;
    // Each text is the full call sequence for one hit. Skill 59, for example, launches 80 on the
    // user and aims it at the target, then launches 151 on the user and aims it at the user. An
    // empty text means that the skill makes no stage call.
    const std::pair<int, const char*> cases[] = {
        {14, "target 26; with 1"},
        {56, "user 148; with 1; to user"},
        {59, "user 80; to target; user 151; to user"},
        {219, "own 227; to user"},
        {469, "target 425; user 553; to id target; target 431; target 554"},
        {490, "anchor 537 target 100"},
        {2012, "quake; target 589; wave _enemy_hit_wind2.wav"},
        {2055, "user 265; to target; with 3"},
        {2056, "user 265; to target; with 3"},
        {47, "bullets"},
        {8, ""},
        {2314, "user 58; user 377; wave effect\\LG_RAGEBURST.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(stage.Play(c.first), c.second) << c.first;
    // Skill 267 passes the hit count on as the preset, here 5. Skills 2055 and 2056 above set 3
    // although Play handed them a count of 1.
    EXPECT_EQ(stage.Play(267, 5), "user 265; to target; with 5");
}

TEST(SkillPresentation, RowsThatDependOnTheActorsOrTheHitCount) {
    RecordingStage stage;
    // User and target are the same actor here, which suppresses the effect that the next line
    // expects on a separate target.
    EXPECT_EQ(stage.Play(2233, 1, true), "");
    EXPECT_EQ(stage.Play(2233), "target 746");
    // The hit count picks the effect: 1 gives 565, 2 gives 566 and 7 gives 567.
    EXPECT_EQ(stage.Play(8009, 1), "target 565");
    EXPECT_EQ(stage.Play(8009, 2), "target 566");
    EXPECT_EQ(stage.Play(8009, 7), "target 567");
    EXPECT_EQ(stage.Play(2320), "user 886; user 890; wave effect\\LG_MOONSLASHER.wav; user 58; user 885");
    // Once the user carries 890, the first three calls of skill 2320 drop out, wave included, and
    // the last two remain.
    stage.carried.push_back({stage.user, 890});
    EXPECT_EQ(stage.Play(2320), "user 58; user 885");
    EXPECT_EQ(stage.Play(2327), "target 548; target 550");
    stage.carried.push_back({stage.target, 460});
    EXPECT_EQ(stage.Play(8435), "target 466");
    // The target carries 460 at this point, yet the user still receives it.
    EXPECT_EQ(stage.Play(2280), "user 460");
}

TEST(SkillPresentation, MissingActorsOrEffectsStopOnlyWhatDependsOnThem) {
    RecordingStage stage;
    stage.calls.clear();
    // A null user, and then a null target, ends skill 14 before it reaches the stage.
    g_session.PlaySkillHitEffect(14, 1, nullptr, stage.target, stage);
    g_session.PlaySkillHitEffect(14, 1, stage.user, nullptr, stage);
    EXPECT_TRUE(stage.calls.empty());
    // An effect that is not made gets no follow-up; the row goes on.
    struct NoEffectStage : RecordingStage {
        // The base call still records the attempt; the -1 then tells the session that there is no
        // effect to work on.
        int LaunchEffect(SkillHitActor* on, int effectId) override {
            RecordingStage::LaunchEffect(on, effectId);
            return -1;
        }
    } none;
    // Compared with the full row of skill 59, both "to" calls are gone while the second launch
    // still happens.
    EXPECT_EQ(none.Play(59), "user 80; user 151");
}

}  // namespace
