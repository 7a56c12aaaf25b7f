// A skill used on a target: every plain reaction row of the data table
// checked against what the handler launches, the rows with their own steps,
// and the turning, states and shouts that come before the reaction.
#include "session/tables/SkillPresentation.h"
#include "tests/zone/CombatFixture.h"
#include "zone/handlers/SkillReactions.h"

using namespace zonetest;
using combat::SkillReaction;

namespace {

using Fx = HandlerFixture;
// The expected lines spell these ids out as A5001 and A5002, so a changed id needs the same change
// in the strings below.
constexpr std::uint32_t kSource = 5001, kTarget = 5002;

// The target comes before the source, in the parameters as in the packet. Result 1, the default,
// lets the reaction launch; the tests that pass 0 see just what happens before it.
std::vector<std::uint8_t> Used(int skill, int level, std::uint32_t target = kTarget, std::uint32_t source = kSource,
                               int result = 1) {
    return Packet(0x011a).U16(skill).U16(static_cast<std::uint16_t>(level)).U32(target).U32(source).U8(result).bytes;
}

// What a plain row launches with its user and its target in sight, from the row itself.
std::vector<std::string> Expected(const SkillReaction& row) {
    std::vector<std::string> out;
    // A negative entry is an empty slot and gives no line; 0 still counts as an effect.
    const auto effects = [&](const char* on) {
        for (std::int16_t e : row.effects)
            if (e >= 0) out.push_back("effect " + std::to_string(e) + " on " + on);
    };
    // The offset is written only when it is not 0: a soundOffsetY of 5 would add " @0,5,0", while
    // 0 leaves the bare sound name.
    const auto sound = [&] {
        if (row.sound)
            out.push_back(std::string("sound ") + row.sound +
                          (row.soundOffsetY ? " @0," + std::to_string(row.soundOffsetY) + ",0" : ""));
    };
    // Rows on both actors take A5001 here and add A5002 further down, so all effects on the user
    // precede those on the target. A row on nobody also lands here, which matters only if it lists
    // effects.
    const char* on = row.on == combat::kOnTarget ? "A5002" : "A5001";
    if (row.order == combat::kSoundFirst || row.order == combat::kSoundOnly) sound();
    if (row.order != combat::kSoundOnly) {
        effects(on);
        if (row.on == combat::kOnBoth) effects("A5002");
    }
    // The sound enters the list at one place at most: before the effects for kSoundFirst and
    // kSoundOnly, after them for kEffectsFirst. The result is compared in order, so a handler that
    // swaps the two fails.
    if (row.order == combat::kEffectsFirst) sound();
    return out;
}

class SkillOnTarget : public CombatFixture {
public:
    // The two positions differ so that turning towards the target gives an angle other than 0, and
    // the target's 30,0,40 reappears in some expected fx lines. The closing Take() drops what
    // adding the actors logged.
    void WithBoth() {
        AddCombatActor(kSource, 7)->m_pos = C3dVector(10.0f, 0.0f, 20.0f);
        AddCombatActor(kTarget, 1002)->m_pos = C3dVector(30.0f, 0.0f, 40.0f);
        Take();
    }
    // Leaves out the shout and state lines, which come before the reaction and are tested
    // separately. Take() empties the log, so a second call without a new packet finds nothing.
    std::vector<std::string> Launched() { return Only(Take(), {"effect", "sound", "fx", "shake", "anchor"}); }
};

}  // namespace

TEST_F(SkillOnTarget, EveryPlainRowLaunchesWhatTheDataTableSays) {
    // Without this floor an empty or badly shortened table would pass, since the loop would have
    // few or no rows to check.
    ASSERT_GT(combat::kSkillReactionCount, 200u);
    for (std::size_t i = 0; i < combat::kSkillReactionCount; ++i) {
        const SkillReaction& row = combat::kSkillReactions[i];
        if (i > 0) {
            EXPECT_LT(combat::kSkillReactions[i - 1].skill, row.skill);  // sorted, one row per skill
        }
        // Addresses are compared, so the lookup has to return the table's own row and not an equal
        // copy.
        EXPECT_EQ(combat::FindSkillReaction(row.skill), &row);
        // Each row gets a fresh fixture. Tearing down first keeps the calls paired with the SetUp
        // and TearDown that the test framework itself makes around the test.
        TearDown();
        SetUp();
        WithBoth();
        Feed(&CGameMode::OnSkillUsed, Used(row.skill, 3));
        EXPECT_EQ(Launched(), Expected(row)) << row.skill;

        // Without the actor the row needs, nothing; a sound of no one plays anyway.
        TearDown();
        SetUp();
        // Adds the actor the row does not need, so a handler that falls back to the wrong one is
        // caught. Rows on both or on nobody run with neither actor.
        if (row.on == combat::kOnTarget) AddCombatActor(kSource, 7);
        if (row.on == combat::kOnSource) AddCombatActor(kTarget, 1002);
        Take();
        Feed(&CGameMode::OnSkillUsed, Used(row.skill, 3));
        const std::vector<std::string> alone = Launched();
        const std::vector<std::string> none;
        EXPECT_EQ(alone, row.on == combat::kOnNobody ? Expected(row) : none) << row.skill;

        if (row.serviceZeroOnly) {
            TearDown();
            SetUp();
            WithBoth();
            // Set after SetUp() and with both actors in sight, so the service type is the one
            // thing that can keep the row from launching.
            g_serviceType = 1;
            Feed(&CGameMode::OnSkillUsed, Used(row.skill, 3));
            EXPECT_EQ(Launched(), std::vector<std::string>{}) << row.skill;
        }
    }
    // The skill travels as 16 bits, so 0 and 65535 are the two ends of what a packet can ask for;
    // both must miss.
    EXPECT_EQ(combat::FindSkillReaction(0), nullptr);
    EXPECT_EQ(combat::FindSkillReaction(65535), nullptr);
}

TEST_F(SkillOnTarget, RowsWithTheirOwnSteps) {
    const auto both = [](Fx& f) { static_cast<SkillOnTarget&>(f).WithBoth(); };
    // Besides the launches this keeps message 88 to the target and chat message 37, because some
    // of these skills show a number over the target. The entry fx also lets through lines such as
    // fx299.14.
    const auto launched = [](std::vector<std::string> lines) {
        return CombatFixture::Only(lines, {"effect", "sound", "fx", "shake", "A5002.88", "W1.37"});
    };
    // Message values are printed as pointer-sized integers. With 64 bits this is 4278255360, with
    // 32 bits it is -16711936; going through intptr_t makes the text right in both cases.
    const std::string green = std::to_string(static_cast<std::intptr_t>(0xFF00FF00u));
    const std::string blue = std::to_string(static_cast<std::intptr_t>(0xFF0000FFu));
    // For the heal skills the level field carries the amount. It picks the effect, and 199 against
    // 200 pins the first step exactly, while 2000 and 4000 are tried from above only. Skill 231
    // passes level 15 to its effect as 10, whereas skill 9 shows the full 15.
    const struct {
        const char* name;
        int skill, level;
        std::vector<std::string> expected;
    } rows[] = {
        {"9 shows its level uncapped", 9, 15, {"A5002.88:15," + blue}},
        {"heal of 199", 28, 199, {"effect 7 on A5002", "A5002.88:199," + green}},
        {"heal of 200", 28, 200, {"effect 312 on A5002", "A5002.88:200," + green}},
        {"heal of 2000", 2043, 2000, {"effect 313 on A5002", "A5002.88:2000," + green}},
        {"heal of 4000", 8001, 4000, {"effect 325 on A5002", "A5002.88:4000," + green}},
        {"231 presets its effect with the level", 231, 15, {"effect 299 on A5001", "fx299.14:30,0,40", "fx299.44:10,0"}},
        {"425 at level 0", 425, 0,
         {"sound effect\\T_\xb9\xd9\xb6\xf7\xb9\xe6\xc3\xe2.wav", "effect 461 on A5001", "effect 467 on A5001"}},
        {"2342 sounds after its effect", 2342, 1,
         {"effect 886 on A5001", "effect 892 on A5001", "fx892.14:30,0,40", "sound effect\\SR_CRESCENTELBOW.wav"}},
        {"374 gives the target's id", 374, 1,
         {"effect 384 on A5001", "fx384.14:0,5002,0", "effect 385 on A5001", "effect 385 on A5002",
          "effect 407 on A5001", "effect 407 on A5002"}},
        {"2287 sends the two ids", 2287, 1,
         {"sound effect\\shadowform.wav", "effect 826 on A5001", "effect 819 on A5001", "fx819.14:5001,5002,0"}},
        {"an unlisted skill", 9000, 1, {}},
    };
    for (const auto& row : rows) {
        TearDown();
        SetUp();
        both(*this);
        Feed(&CGameMode::OnSkillUsed, Used(row.skill, row.level));
        EXPECT_EQ(launched(Take()), row.expected) << row.name;
    }
    // 2342 and 2493 stay silent when their effect is not made.
    for (int skill : {2342, 2493}) {
        TearDown();
        SetUp();
        WithBoth();
        // With effects switched off, a sound that hangs on the made effect must stay away too.
        // Only sound lines are compared.
        m_combat.m_makeEffects = false;
        Feed(&CGameMode::OnSkillUsed, Used(skill, 1));
        EXPECT_EQ(Only(Take(), {"sound"}), std::vector<std::string>{}) << skill;
    }
}

TEST_F(SkillOnTarget, TurningStatesAndShoutsComeFirst) {
    WithBoth();
    // The pointer is kept through the whole test, which works because the fixture is not rebuilt
    // here.
    CGameActor* source = m_mode.GetWorld()->FindActor(kSource);
    int first = 0, state = 0;
    // The expected state is taken from the same action table instead of being written out, so a
    // changed table entry does not break the test. A state of 1 is expected to show on the actor
    // as 7.
    GetSkillActionParams(7, first, state);
    const std::string skill7State = ".state=" + std::to_string(state == 1 ? 7 : state);
    // Result 0: the user turns, takes its state and shouts, but nothing is launched.
    source->m_angle = 0.0f;
    Feed(&CGameMode::OnSkillUsed, Used(7, 3, kTarget, kSource, 0));
    EXPECT_EQ(Take(), (std::vector<std::string>{"A5001.7:Skill7 !!,0", "A5001" + skill7State}));
    // From (10, 20) to (30, 40) the user has to look along the diagonal, so an angle still at 0
    // means that no turn took place.
    EXPECT_NE(source->m_angle, 0.0f);
    // A target equal to the user: no turn.
    source->m_angle = 0.0f;
    Feed(&CGameMode::OnSkillUsed, Used(7, 3, kSource, kSource, 0));
    EXPECT_EQ(source->m_angle, 0.0f);
    // A cell skill has no target actor even when the cell's packed value is an actor's id.
    Take();
    Feed(&CGameMode::OnSkillUsed, Used(18, 3, kTarget));
    // The result is 1 here, so launched effects are searched as well as states and shouts. No line
    // at all may name the actor whose id equals the packed cell.
    for (const std::string& line : Take()) EXPECT_EQ(line.find("A5002"), std::string::npos) << line;
    // A monster goes through the monster action table and does not shout.
    AddCombatActor(6001, 1002);
    Take();
    Feed(&CGameMode::OnSkillUsed, Used(7, 3, kTarget, 6001, 0));
    EXPECT_EQ(Take(), std::vector<std::string>{"A6001" + skill7State});
}

TEST_F(SkillOnTarget, TheUsersSkill244ClosesTheHomunculusWindows) {
    WithBoth();
    // The windows have to be open beforehand, or finding them absent at the end would prove
    // nothing.
    KeepProbes({113, 114});
    g_session.m_isHomunculusPresent = 1;
    // The same packet from another source must change nothing. The second one differs in its
    // source alone, so it is the user's id as source that closes the windows.
    Feed(&CGameMode::OnSkillUsed, Used(244, 1, kTarget, kSource));
    EXPECT_NE(windowMgr.GetWindow(WID_HOMUNINFO), nullptr);
    EXPECT_EQ(g_session.m_isHomunculusPresent, 1);
    Feed(&CGameMode::OnSkillUsed, Used(244, 1, kTarget, kUserId));
    EXPECT_EQ(windowMgr.GetWindow(WID_HOMUNINFO), nullptr);
    EXPECT_EQ(windowMgr.GetWindow(WID_HOMUNSKILLLIST), nullptr);
    EXPECT_EQ(g_session.m_isHomunculusPresent, 0);
}
