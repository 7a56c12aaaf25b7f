// The game actor: jobs in use, status reactions in their order, states and
// poses, pick boxes, entries and moves along timed paths on a fake clock.
#include "actor/ActorOptions.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "engine/scene/3dAttr.h"
#include "game/World.h"
#include "tests/actor/ActorFixture.h"

namespace {

// Drives CGameActor on a fake clock and host, mostly through SetState, SetStatus, SetJob and
// SendMsg, and compares the fields, messages, sounds and launched effects that result. The actors
// record the messages sent to them, and the host records mode messages, waves and effects, so
// tests clear those lists before the step they measure. Tables hold one case per row and build a
// fresh actor for each, so no state leaks between rows. Movement tests add a small grid for the
// global path finder and step the clock in ticks of 16 ms.
constexpr std::uint32_t Bit(int b) { return 1u << b; }

struct JobCase {
    int base;
    std::uint32_t option;
    int job;
};

// The rows pin which option bit wins when several are set: 4054 with bits 19 and 23 gives 4080,
// while bit 23 alone gives 4088, so bit 19 is tested first. A bit counts only for the jobs it
// belongs to: bit 21 turns 4056 into 4084 but leaves 4054 alone, and 1002 is unchanged even with
// every bit set.
TEST(GameActorJobs, GetJobTestsTheBitsInTheirOrder) {
    const JobCase cases[] = {
        {7, Bit(5), 13},        {14, Bit(5), 21},       {4054, Bit(19) | Bit(23), 4080}, {4054, Bit(23), 4088},
        {4054, Bit(26), 4094},  {4060, Bit(26), 4095},  {4047, Bit(15), 4048},           {4047, Bit(5), 4047},
        {4096, Bit(19), 4109},  {4100, Bit(22), 4112},  {4056, Bit(21), 4084},           {4102, Bit(5), 4110},
        {4054, Bit(21), 4054},  {1002, 0xFFFFFFFF, 1002}, {7, 0, 7},
    };
    for (const JobCase& c : cases) {
        EXPECT_EQ(CSession::GetMountedJob(c.base, c.option), c.job) << c.base << " " << std::hex << c.option;
        RecordingActor actor;
        // The option word is set directly, which avoids the messages and sounds that SetStatus
        // would produce. GetJob must then agree with the session's static function.
        actor.m_option = c.option;
        actor.SetJob(c.base);
        EXPECT_EQ(actor.GetJob(), c.job);
    }
}

// The reverse mapping loses information: 4080 and 4092 both store 4054. The ridden form is worked
// out again from the option word, which is why the last lines need bit 25 before GetJob returns
// 4092.
TEST(GameActorJobs, SetJobStoresTheBaseOfARiddenOrMountedForm) {
    const std::pair<int, int> cases[] = {{13, 7},      {21, 14},     {4014, 4008}, {4048, 4047}, {4080, 4054},
                                         {4092, 4054}, {4095, 4060}, {4109, 4096}, {4112, 4100}, {1002, 1002}};
    for (const auto& c : cases) {
        RecordingActor actor;
        actor.SetJob(c.first);
        EXPECT_EQ(actor.m_baseJob, c.second) << c.first;
    }
    RecordingActor actor;
    actor.SetJob(4092);
    actor.m_option = Bit(25);
    EXPECT_EQ(actor.GetJob(), 4092);
}

TEST(GameActorJobs, PlayerJobsAndOptionTests) {
    // These are the edges of the two accepted ranges, and the next line takes the values just
    // outside them.
    for (int job : {0, 27, 4001, 5999}) EXPECT_TRUE(CGameActor::IsPlayerJob(job)) << job;
    for (int job : {-1, 28, 4000, 6000}) EXPECT_FALSE(CGameActor::IsPlayerJob(job)) << job;
    EXPECT_TRUE(HasCart(Bit(9)));
    // Bit 1 differs here, but the cart bit is the same in both words, so this is no cart change.
    // Going between bits 3 and 7 is one.
    EXPECT_FALSE(CartChanged(Bit(3) | Bit(1), Bit(3)));
    EXPECT_TRUE(CartChanged(Bit(7), Bit(3)));
    EXPECT_FALSE(CartChanged(Bit(3), Bit(3)));
}

// One transition: the fields ending in 0 are the words the actor already has, the next three are
// the new ones, and sent and waves list what the step between them must produce. The name becomes
// part of the test name, so it needs to be unique and made of letters and digits.
struct StatusCase {
    const char* name;
    int condition0;
    std::uint32_t option0, ailment0;
    int condition;
    std::uint32_t option, ailment;
    int announce;
    std::vector<int> sent;
    std::vector<std::string> waves;
};

// These three close the expected messages of each row whose new ailment word is 0, even when no
// word has changed.
const std::vector<int> kMarksOff = {AM_HIDE_CURSE_MARK, AM_HIDE_EMOTION_MARK2, AM_HIDE_MSG_MARK};

// The first list is taken by value, so appending to it leaves the shared constants untouched.
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The parentheses matter: this is eleven copies of one message, whereas braces would make a list
// of two elements.
const std::vector<int> kAuraEnds(11, AM_END_EFFECT);

class SetStatusOrder : public ActorTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SetStatusOrder, MessagesAndSoundsInOrder) {
    const StatusCase& c = GetParam();
    RecordingActor actor;
    actor.m_id = 500;
    // Brings the actor to the starting words. What this step sends and plays is cleared, so that
    // only the second call is compared.
    actor.SetStatus(c.condition0, c.option0, c.ailment0, 0);
    actor.sent.clear();
    host.waves.clear();
    actor.SetStatus(c.condition, c.option, c.ailment, c.announce);
    // Whole lists are compared, so a message that is missing, repeated or out of order fails the
    // row.
    EXPECT_EQ(actor.sent, c.sent);
    EXPECT_EQ(host.waves, c.waves);
}

// Order is the point of many rows. Changing cart kind hides the old cart before showing the new
// one, and going from bits 22 and 5 to bits 19 and 15 gives on, off, off, on, not all the offs
// first. HideAnnounced and CloakEndsTheGaugeFirst differ in whether the gauge message comes after
// or before the last end of an effect. In StoneEndsSilently the explosion wave still plays,
// although the change is not announced.
INSTANTIATE_TEST_SUITE_P(
    Table, SetStatusOrder,
    ::testing::Values(
        StatusCase{"SameWordsOnlyRepeatTheMarks", 0, Bit(5), 0, 0, Bit(5), 0, 1, kMarksOff, {}},
        StatusCase{"HideAnnounced", 0, 0, 0, 0, Bit(1), 0, 1,
                   Concat(Concat(kAuraEnds, {AM_SMOKE, AM_END_EFFECT, AM_HIDE_DUAL_GAUGE}), kMarksOff), {}},
        StatusCase{"CloakEndsTheGaugeFirst", 0, 0, 0, 0, Bit(2), 0, 0,
                   Concat(Concat(kAuraEnds, {AM_HIDE_DUAL_GAUGE, AM_END_EFFECT}), kMarksOff), {}},
        StatusCase{"CartKindChange", 0, Bit(3), 0, 0, Bit(7), 0, 1,
                   Concat({AM_HIDE_CART, AM_SHOW_CART}, kMarksOff), {}},
        StatusCase{"CartOff", 0, Bit(3), 0, 0, 0, 0, 1, Concat({AM_HIDE_CART}, kMarksOff), {}},
        StatusCase{"MountBitsInTheirOrder", 0, Bit(22) | Bit(5), 0, 0, Bit(19) | Bit(15), 0, 1,
                   Concat({AM_MOUNT_ON, AM_MOUNT_OFF, AM_MOUNT_OFF, AM_MOUNT_ON}, kMarksOff), {}},
        StatusCase{"CompanionsAndSight", 0, 0, 0, 0, Bit(0) | Bit(4) | Bit(20), 0, 1,
                   Concat({AM_SHOW_COMPANION, AM_SHOW_COMPANION2}, kMarksOff), {"effect\\EF_Sight.wav"}},
        StatusCase{"FrozenToStun", 2, 0, 0, 3, 0, 0, 1,
                   Concat({AM_HIDE_FREEZE_MARK, AM_FREEZE_MARK_ONCE, AM_SHOW_STUN_MARK}, kMarksOff),
                   {"_frozen_explosion.wav", "_stun.wav"}},
        StatusCase{"StoneEndsSilently", 1, 0, 0, 0, 0, 0, 0, kMarksOff, {"_stone_explosion.wav"}},
        StatusCase{"SleepAndEffect790", 7, 0, 0, 4, 0, 0, 0,
                   Concat({AM_END_EFFECT_790, AM_END_EFFECT, AM_SHOW_SLEEP_MARK}, kMarksOff), {}},
        StatusCase{"AilmentsAnnounced", 0, 0, 0, 0, 0, 0x3F, 1,
                   {AM_SHOW_CURSE_MARK, AM_SHOW_EMOTION_MARK2, AM_SHOW_MSG_MARK},
                   {"_poison.wav", "_curse.wav", "_silence.wav", "_confusion.wav", "_blind.wav"}}),
    [](const ::testing::TestParamInfo<StatusCase>& row) { return std::string(row.param.name); });

TEST_F(ActorTest, StatusColoursCurseWinsOverPoisonAndClearResets) {
    RecordingActor actor;
    // Ailment bits 0 and 1 are set together, and the curse colour must win. The mask drops the top
    // byte, so opacity plays no part in the check.
    actor.SetStatus(0, 0, 0x03, 0);
    EXPECT_EQ(actor.m_color & 0xFFFFFF, 0xC83232u);
    EXPECT_EQ(actor.m_colorLocked, 1);
    // The new words replace the old ones as a whole: the ailments are gone, and condition 2 brings
    // its own colour and stops the motion. The all-zero call below undoes both and unlocks the
    // colour.
    actor.SetStatus(2, 0, 0, 0);
    EXPECT_EQ(actor.m_color & 0xFFFFFF, 0x0080FFu);
    EXPECT_EQ(actor.m_motionFrozen, 1);
    actor.SetStatus(0, 0, 0, 0);
    EXPECT_EQ(actor.m_color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(actor.m_colorLocked, 0);
    EXPECT_EQ(actor.m_motionFrozen, 0);
}

TEST_F(ActorTest, HideKeepsTheOwnShadowAndUnhideShowsTheAura) {
    // An actor whose id equals the session's user id counts as the player's own and keeps its
    // shadow while hidden; the other actor loses it.
    g_session.m_userActorId = 42;
    RecordingActor own;
    own.m_id = 42;
    own.SetStatus(0, Bit(1), 0, 0);
    EXPECT_EQ(own.m_bodyVisible, 0);
    EXPECT_EQ(own.m_hasShadow, 1);
    RecordingActor other;
    other.m_auraRequested = 1;
    other.SetStatus(0, Bit(1) | Bit(4), 0, 0);
    EXPECT_EQ(other.m_hasShadow, 0);
    other.sent.clear();
    // Only bit 1 changes, yet the companion is announced again, because hiding had covered
    // everything that belongs to the actor.
    other.SetStatus(0, Bit(4), 0, 1);
    EXPECT_EQ(other.m_hasShadow, 1);
    EXPECT_EQ(other.m_bodyVisible, 1);
    EXPECT_EQ(host.useItemCleared, 1);
    // Skips the first eleven messages, the same number as the effect ends that open a hide, to
    // look at what follows: smoke, then the companion, then the requested aura.
    const std::vector<int> tail(other.sent.begin() + 11, other.sent.begin() + 14);
    EXPECT_EQ(tail, (std::vector<int>{AM_SMOKE, AM_SHOW_COMPANION, AM_AURA}));
}

struct StateCase {
    int state;
    int actionBase, playMode;
    int modeMsg;  // 0: none
};

TEST_F(ActorTest, StatesEnterTheirActionsAndRegisterCells) {
    const StateCase cases[] = {{0, 0, 0, MM_ACTOR_REGISTER_CELL}, {1, 8, 0, MM_ACTOR_UNREGISTER_CELL},
                               {2, 80, 1, MM_ACTOR_REGISTER_CELL}, {3, 64, 1, 0},
                               {4, 48, 1, MM_ACTOR_REGISTER_CELL}, {5, 24, 1, 0},
                               {9, 88, 1, MM_ACTOR_REGISTER_CELL}, {11, 32, 1, 0},
                               {12, 40, 1, MM_ACTOR_REGISTER_CELL}, {13, 16, 1, 0},
                               {45, 96, 1, 0},                     {6, 0, 0, 0}};
    for (const StateCase& c : cases) {
        RecordingActor actor;
        actor.m_id = 77;
        actor.SetJob(1002);
        // A cell is 5 units wide with its centre at 5 * cell + 2.5, so 12.5 lies in cell 2 and
        // 22.5 in cell 4.
        actor.m_pos = {12.5f, 0, 22.5f};  // cell 2, 4
        host.modeMsgs.clear();
        // Moves the clock on after construction, so a start time equal to now must have been
        // written by SetState itself.
        clock.Advance(10);
        actor.SetState(c.state);
        EXPECT_EQ(actor.m_state, c.state);
        EXPECT_EQ(actor.m_actionBase, c.actionBase) << c.state;
        EXPECT_EQ(actor.m_playMode, c.playMode) << c.state;
        EXPECT_EQ(actor.m_motionStartTime, NowMs());
        // Registering sends the actor's id with its cell, while unregistering sends the id and
        // zeros. States such as 3 and 5 must send neither.
        if (c.modeMsg == MM_ACTOR_REGISTER_CELL)
            EXPECT_EQ(host.modeMsgs, (std::vector<ModeMsgRecord>{{c.modeMsg, 77, 2, 4}})) << c.state;
        else if (c.modeMsg)
            EXPECT_EQ(host.modeMsgs, (std::vector<ModeMsgRecord>{{c.modeMsg, 77, 0, 0}})) << c.state;
        else
            EXPECT_TRUE(host.modeMsgs.empty()) << c.state;
    }
}

TEST_F(ActorTest, StandingIsAStillFrameAndTheDeadIgnoreSetState) {
    RecordingActor actor;
    actor.SetJob(1002);
    actor.m_prevState = 9;
    actor.SetState(0);
    EXPECT_EQ(actor.m_motionFinished, 1);
    actor.SetState(6);
    actor.SetState(7);  // ignored while sitting
    EXPECT_EQ(actor.m_state, 6);
    // The previous state is 6, which also shows that the refused state 7 left no trace. Once dead,
    // the actor ignores SetState(0), and it takes AM_RESURRECTION to bring it back to standing.
    actor.SetState(3);
    EXPECT_EQ(actor.m_prevState, 6);
    EXPECT_EQ(actor.m_isDead, 1);
    actor.SetState(0);
    EXPECT_EQ(actor.m_state, 3);
    actor.SendMsg(nullptr, AM_RESURRECTION, 0, 0, 0);
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_isDead, 0);
    EXPECT_EQ(host.useItemCleared, 1);
}

TEST_F(ActorTest, HitStateDuringAPoseChangesNothing) {
    RecordingActor actor;
    actor.SetState(18);
    // State 4 is refused while pose 18 runs, even without a lock. With m_stateLocked set, state 0
    // is refused as well.
    actor.SetState(4);
    EXPECT_EQ(actor.m_state, 18);
    actor.m_stateLocked = 1;
    actor.SetState(0);
    EXPECT_EQ(actor.m_state, 18);
}

// The expected override of one pose. With sequence set, action and first are compared with entry 0
// of the lists, the last index is 4, and nextAction and nextMotion are not checked. Otherwise the
// pose plays motions first to last of one action and then goes to the next pair: state 35 plays
// motions 0 to 1 of action 96 at 6 ticks a step and then stays on motion 1.
struct PoseCase {
    int state;
    bool sequence;
    int action, first, last, nextAction, nextMotion, perStep;
    std::uint32_t ms;
    int loop;
    int effect;  // launched, or 0
};

TEST_F(ActorTest, PoseStatesStartTheirOverrides) {
    const PoseCase cases[] = {
        {16, false, 96, 1, 3, 0, 0, 10, 99999999, 1, 0}, {17, false, 96, 1, 3, 96, 1, 10, 99999999, 1, 0},
        {18, false, 88, 0, 0, 88, 0, 10, 3000, 0, 0},    {19, true, 40, 0, 4, 0, 0, 10, 3000, 0, 445},
        {20, true, 24, 1, 4, 0, 0, 10, 3000, 0, 0},      {22, false, 96, 2, 2, 96, 2, 10, 2000, 0, 449},
        {24, false, 96, 4, 4, 96, 4, 10, 2000, 0, 449},  {25, false, 24, 1, 1, 24, 1, 10, 2000, 0, 449},
        {26, true, 40, 2, 4, 0, 0, 4, 500, 0, 0},        {31, true, 80, 3, 4, 0, 0, 5, 500, 0, 0},
        {35, false, 96, 0, 1, 96, 1, 6, 500, 0, 0},      {36, false, 96, 2, 5, 96, 5, 6, 1000, 0, 0},
        {40, false, 40, 0, 2, 40, 2, 6, 500, 0, 0},      {44, false, 80, 4, 4, 80, 4, 10, 500, 0, 0},
    };
    for (const PoseCase& c : cases) {
        RecordingActor actor;
        // The front of this list is compared below, so launches by earlier rows must not remain in
        // it.
        host.launched.clear();
        actor.SetState(c.state);
        EXPECT_EQ(actor.m_state, c.state);
        EXPECT_EQ(actor.m_ovSequenceOn, c.sequence ? 1 : 0) << c.state;
        EXPECT_EQ(actor.m_ovRangeOn, c.sequence ? 0 : 1) << c.state;
        EXPECT_EQ(actor.m_ovTimed, 1);
        EXPECT_EQ(actor.m_ovLoop, c.loop) << c.state;
        EXPECT_EQ(actor.m_ovTicksPerStep, c.perStep) << c.state;
        // The fake clock stands still during the row, so the end time can be compared exactly. The
        // 99999999 ms of states 16 and 17 come to more than 27 hours.
        EXPECT_EQ(actor.m_ovEndTime, NowMs() + c.ms) << c.state;
        if (c.sequence) {
            EXPECT_EQ(actor.m_ovActions[0], c.action) << c.state;
            EXPECT_EQ(actor.m_ovMotions[0], c.first) << c.state;
            EXPECT_EQ(actor.m_ovLast, 4);
        } else {
            EXPECT_EQ(actor.m_ovAction, c.action) << c.state;
            EXPECT_EQ(actor.m_ovMotion, c.first) << c.state;
            EXPECT_EQ(actor.m_ovLast, c.last) << c.state;
            EXPECT_EQ(actor.m_ovNextAction, c.nextAction) << c.state;
            EXPECT_EQ(actor.m_ovNextMotion, c.nextMotion) << c.state;
        }
        if (c.effect) EXPECT_EQ(host.launched.front(), c.effect) << c.state;
        else EXPECT_TRUE(host.launched.empty()) << c.state;
    }
    // The same state uses another list of frames for this job: state 26 starts with action 88
    // here, not 40 as in the table.
    RecordingActor job4049;
    job4049.SetJob(4049);
    job4049.SetState(26);
    EXPECT_EQ(job4049.m_ovActions[0], 88);
    EXPECT_EQ(job4049.m_ovMotions[4], 2);
}

// Replaying the picks after SeedActorRandom(1) gives the same six motions only if the source was
// in that seed's starting state before the first loop. Any extra random draw on the way would
// shift the picks.
TEST_F(ActorTest, RandomPosesFollowTheSeededSource) {
    std::vector<int> motions;
    for (int i = 0; i < 6; ++i) {
        RecordingActor actor;
        actor.SetState(37);
        motions.push_back(actor.m_ovMotion);
        EXPECT_TRUE(actor.m_ovMotion == 2 || actor.m_ovMotion == 3);
    }
    SeedActorRandom(1);
    for (int i = 0; i < 6; ++i) {
        RecordingActor actor;
        actor.SetState(37);
        EXPECT_EQ(actor.m_ovMotion, motions[static_cast<std::size_t>(i)]);
    }
}

// Lives at namespace scope because the sink lambdas capture nothing and so cannot reach a local
// list.
std::vector<ActorPickBox> g_boxes;

// One actor and its relation to the user, with the amount added to the drawn depth and the box
// kind expected from them.
struct PickCase {
    int job, petMark, objectType;
    bool flagsEqual, freeAttack, ownGuild;
    float extra;
    int kind;
};

// The score is the rectangle's depth of 0.25 plus the extra. For job 0 with equal flags the extra
// is 100, rising to 400 when free attack is on and the guilds differ; with unequal flags the two
// values swap. A pet mark or another object type changes the result for job 1002.
TEST_F(ActorTest, PickBoxDepthExtraAndKindByJobAndFlags) {
    SetPickBoxSink([](const ActorPickBox& box) { g_boxes.push_back(box); });
    const PickCase cases[] = {
        {0, 0, 4, true, false, false, 100, 0},     {0, 0, 4, true, true, false, 400, 0},
        {0, 0, 4, true, true, true, 100, 0},       {0, 0, 4, false, true, true, 400, 0},
        {0, 0, 4, false, true, false, 100, 0},     {0, 0, 4, false, false, false, 400, 0},
        {50, 0, 4, true, false, false, 200, 0},    {50, 0, 4, false, false, false, 100, 0},
        {1002, 0, 4, true, false, false, 400, 0},  {1002, 0, 4, false, true, false, 200, 0},
        {1002, 100, 4, true, false, false, 50, 3}, {6001, 0, 4, true, false, false, 200, 4},
        {1000, 0, 4, true, false, false, 0, 0},    {1002, 0, 9, true, false, false, 400, 4},
    };
    for (const PickCase& c : cases) {
        RecordingActor actor;
        actor.SetJob(c.job);
        actor.m_petMark = c.petMark;
        actor.m_objectType = static_cast<std::uint8_t>(c.objectType);
        actor.m_guildId = 9;
        actor.m_id = 31;
        actor.m_pickTag = 6;
        host.flagsEqual = c.flagsEqual;
        host.freeAttack = c.freeAttack;
        // The actor's guild is 9, so 9 makes the user a guild mate and 3 an outsider.
        host.userGuild = c.ownGuild ? 9 : 3;
        g_boxes.clear();
        actor.UpdateScreenRect({100, 100, 200, 200, 0.25f}, 150.4f, 199.9f);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_FLOAT_EQ(g_boxes[0].score1, 0.25f + c.extra) << c.job << " " << c.flagsEqual << c.freeAttack;
        EXPECT_EQ(g_boxes[0].kind, c.kind) << c.job;
        EXPECT_EQ(g_boxes[0].id, 31u);
        EXPECT_EQ(g_boxes[0].tag, 6);
        // Screen positions are cut to whole pixels, not rounded: 199.9 becomes 199.
        EXPECT_EQ(actor.m_screenX, 150);
        EXPECT_EQ(actor.m_screenY, 199);
    }
    SetPickBoxSink(nullptr);
}

// A box grows by the same whole number of pixels on both sides. A width of 30 gains 5 on each side
// and reaches 40, 39 lacks a single pixel and stays as it is, and 30.9 also gains 10 and ends at
// 40.9. The centre does not move, and the height of 60 is already large enough.
TEST_F(ActorTest, PickBoxesGrowToTheMinimumByWholePixels) {
    SetPickBoxSink([](const ActorPickBox& box) { g_boxes.push_back(box); });
    // width: drawn width, box width (at width scale 1.0, minimum 40)
    const std::pair<float, float> cases[] = {{30, 40}, {39, 39}, {60, 60}, {30.9f, 40.9f}};
    for (const auto& c : cases) {
        RecordingActor actor;
        g_boxes.clear();
        // A mirrored clip's rectangle: min x is still the smaller edge.
        actor.UpdateScreenRect({100 + c.first, 10, 100, 70, 0.5f}, 0, 0);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_FLOAT_EQ(g_boxes[0].right - g_boxes[0].left, c.second) << c.first;
        EXPECT_FLOAT_EQ(g_boxes[0].left + g_boxes[0].right, 200 + c.first);
        EXPECT_FLOAT_EQ(g_boxes[0].bottom - g_boxes[0].top, 60);
    }
    SetPickBoxSink(nullptr);
}

// A 12 x 6 open grid for the path finder.
class MoveTest : public ActorTest {
protected:
    // Builds 72 zeroed cells, 12 to a row, and lends their address to the global path finder. The
    // actor starts on the centre of cell (2, 2).
    void SetUp() override {
        ActorTest::SetUp();
        attr.m_width = 12;
        attr.m_height = 6;
        attr.m_cells.assign(72, GatCell{});
        g_pathFinder.SetAttr(&attr);
        actor.m_id = 88;
        actor.SetJob(1002);
        actor.m_moveSpeed = 150;
        actor.m_pos = {12.5f, 0, 12.5f};  // cell 2, 2
    }
    // The grid dies with the fixture, so the global finder must let go of it first.
    void TearDown() override { g_pathFinder.SetAttr(nullptr); }
    // One logic tick of 16 ms.
    void Tick() {
        // Time moves before the actor is processed. A true result means that it stays in the
        // world.
        clock.Advance(16);
        EXPECT_TRUE(actor.ProcessState());
    }
    C3dAttr attr;
    RecordingActor actor;
};

TEST_F(MoveTest, PathIsWalkedOnServerTimeAndEndsOnTheCellCentre) {
    const ActorMoveRecord move{static_cast<std::int32_t>(ServerNow()), 2, 2, 8, 8, 5, 2};
    actor.SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    ASSERT_EQ(actor.m_state, 1);
    EXPECT_EQ(actor.m_pathIndex, 0);
    // The target cell is stored as soon as the move is accepted, long before the actor gets there.
    EXPECT_EQ(actor.m_cellX, 5);
    std::uint32_t last = 0;
    ASSERT_TRUE(actor.m_path.GetTotalTime(last));
    // The path's last time is an absolute server time. Less the start, it is 3 cells at 150 ms, or
    // 450 ms.
    EXPECT_EQ(last - static_cast<std::uint32_t>(move.m_moveStartTime), 450u);
    float x = actor.m_pos.x;
    host.modeMsgs.clear();
    // Runs while the next tick still falls before the arrival. With 450 ms that is 28 ticks, up to
    // 448 ms, and the 29th, after the loop, passes the end and must put the actor exactly on the
    // centre of cell 5, at 27.5.
    while (ServerNow() + 16 < last) {
        Tick();
        EXPECT_EQ(actor.m_state, 1);
        EXPECT_GT(actor.m_pos.x, x);
        EXPECT_LT(actor.m_pos.x, 27.5f);
        EXPECT_NEAR(actor.m_angle, 90.0f, 1e-3);  // facing +x
        x = actor.m_pos.x;
    }
    Tick();
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_FLOAT_EQ(actor.m_pos.x, 27.5f);
    EXPECT_FLOAT_EQ(actor.m_pos.z, 12.5f);
    EXPECT_EQ(host.modeMsgs, (std::vector<ModeMsgRecord>{{MM_ACTOR_REGISTER_CELL, 88, 5, 2}}));
}

// A move that began 5000 ms ago would already be over, so it restarts at the current time and runs
// faster. Integer division gives 150 * 10 / 13 = 115 ms a cell, or 345 ms for the three cells.
TEST_F(MoveTest, ALatePathIsReplayedFromNowAtTenThirteenthsOfTheTime) {
    const std::uint32_t now = ServerNow();
    const ActorMoveRecord move{static_cast<std::int32_t>(now - 5000), 2, 2, 8, 8, 5, 2};
    actor.SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    ASSERT_EQ(actor.m_state, 1);
    EXPECT_EQ(actor.m_pathStartTime, now);
    std::uint32_t last = 0;
    actor.m_path.GetTotalTime(last);
    EXPECT_EQ(last - now, 3u * (150 * 10 / 13));
}

TEST_F(MoveTest, NoPathLeavesTheActorStanding) {
    // Cells are stored row by row, so this closes cell (5, 2), the target itself. The refused move
    // also leaves m_cellX at 0.
    attr.m_cells[5 + 2 * 12].type = 1;
    const ActorMoveRecord move{static_cast<std::int32_t>(ServerNow()), 2, 2, 8, 8, 5, 2};
    actor.SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_cellX, 0);
}

TEST_F(MoveTest, MoveToWithoutSpeedKeepsTheFacing) {
    actor.m_angle = 33.0f;
    // The last value, the speed, is 0. At the actor's own 150 ms a cell the two cells would take
    // 300 ms, far more than the 80 ms that the five ticks below cover.
    actor.SendMsg(nullptr, AM_MOVE_TO, 4, 2, 0);
    ASSERT_EQ(actor.m_state, 1);
    EXPECT_EQ(actor.m_noTurn, 1);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(actor.m_state, 0);  // 2 ms a cell
    EXPECT_FLOAT_EQ(actor.m_angle, 33.0f);
    EXPECT_FLOAT_EQ(actor.m_pos.x, 22.5f);
}

TEST_F(MoveTest, EntriesPlaceTheActorAndMapTheRiddenJob) {
    ActorEntryRecord entry{};
    entry.m_id = 600;
    entry.m_job = 7;
    // Bit 5 turns job 7 into the ridden form 13. Bit 6 keeps the appear effect from being
    // launched, as the check further down shows.
    entry.m_option = static_cast<std::int32_t>(Bit(5) | Bit(6));
    entry.m_x = 3;
    entry.m_y = 4;
    entry.m_dir = 2;
    entry.m_speed = 120;
    entry.m_head = 5;
    entry.m_headPalette = 7;
    RecordingActor fresh;
    fresh.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&entry), 2, 0);
    EXPECT_EQ(fresh.m_id, 600u);
    EXPECT_EQ(fresh.m_baseJob, 7);
    EXPECT_EQ(fresh.GetJob(), 13);
    EXPECT_EQ(entry.m_job, 13);  // written back into the record
    EXPECT_EQ(fresh.m_petMark, 100);
    EXPECT_FLOAT_EQ(fresh.m_angle, 270.0f);
    EXPECT_FLOAT_EQ(fresh.m_pos.x, 17.5f);
    EXPECT_FLOAT_EQ(fresh.m_pos.z, 22.5f);
    EXPECT_EQ(fresh.m_moveSpeed, 120);
    EXPECT_TRUE(host.launched.empty());  // bit 6 hides the appear effect
    // The record is reused, now with job 13 written into it and no option bits, so the entry does
    // launch effect 344.
    entry.m_option = 0;
    RecordingActor shown;
    shown.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&entry), 2, 0);
    EXPECT_EQ(host.launched, (std::vector<int>{344}));
    RecordingActor faint;
    // The second message value selects the manner of entry: 1 gives a faint actor with a top
    // colour byte of 0x44.
    faint.SendMsg(nullptr, AM_NEW_ENTRY, reinterpret_cast<std::intptr_t>(&entry), 1, 0);
    EXPECT_EQ(faint.m_color, 0x44FFFFFFu);

    ActorMoveEntryRecord move{};
    move.m_id = 601;
    move.m_job = 1002;
    move.m_moveStartTime = static_cast<std::int32_t>(ServerNow());
    move.m_srcX = 6;
    move.m_srcY = 3;
    // A sub-position of 8 is the middle of a cell, so x = 6 * 5 + 2.5 = 32.5. With 0, sent later,
    // the actor stands on the cell's edge at 30.
    move.m_srcSubX = move.m_srcSubY = 8;
    move.m_dstX = 6;
    move.m_dstY = 3;  // no path: stands on the source centre
    move.m_speed = 150;
    RecordingActor placed;
    placed.SendMsg(nullptr, AM_PLACED_MOVE_ENTRY, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    EXPECT_EQ(placed.m_id, 601u);
    EXPECT_FLOAT_EQ(placed.m_pos.x, 32.5f);
    EXPECT_FLOAT_EQ(placed.m_pos.z, 17.5f);
    EXPECT_EQ(placed.m_state, 0);
    move.m_srcSubX = move.m_srcSubY = 0;
    placed.SendMsg(nullptr, AM_PLACED_MOVE_ENTRY, reinterpret_cast<std::intptr_t>(&move), 0, 0);
    EXPECT_FLOAT_EQ(placed.m_pos.x, 30.0f);
}

TEST_F(ActorTest, UnhandledIdsChangeNothing) {
    RecordingActor actor;
    // A colour other than the default, so that a handler resetting it would be noticed.
    actor.m_color = 0xFF102030;
    for (int id : {104, 112, 113, 116, 143, 500}) EXPECT_EQ(actor.SendMsg(nullptr, id, 1, 2, 3), 0);
    EXPECT_EQ(actor.m_color, 0xFF102030u);
    EXPECT_EQ(actor.m_state, 0);
}

// Each save sets a new opaque colour from its three values, but the stored bytes remain those of
// 0x80102030 from before the first one. Clearing gives up the lock and does not bring the old
// colour back.
TEST_F(ActorTest, SaveColorKeepsTheFirstSavedColour) {
    RecordingActor actor;
    actor.m_color = 0x80102030;
    actor.SendMsg(nullptr, AM_SAVE_COLOR, 200, 100, 50);
    actor.SendMsg(nullptr, AM_SAVE_COLOR, 1, 2, 3);
    EXPECT_EQ(actor.m_color, 0xFF010203u);
    EXPECT_EQ(std::vector<int>(actor.m_savedColor, actor.m_savedColor + 4), (std::vector<int>{0x80, 0x10, 0x20, 0x30}));
    EXPECT_EQ(actor.m_colorLocked, 1);
    actor.SendMsg(nullptr, AM_CLEAR_SAVED_COLOR, 0, 0, 0);
    EXPECT_EQ(actor.m_colorLocked, 0);
    EXPECT_EQ(actor.m_color, 0xFF010203u);
}

// The top colour byte falls from 255 to 250 in 10 ms, one step for every 2 ms. After 510 ms all
// 255 steps are used up, and ProcessState returns false to have the actor removed.
TEST_F(ActorTest, FadeOutDimsThenEnds) {
    RecordingActor actor;
    actor.m_id = 5;
    actor.SendMsg(nullptr, AM_FADE_OUT, 0, 0, 0);
    EXPECT_EQ(actor.m_id, 0xFFFFFFFFu);
    EXPECT_EQ(actor.m_hasShadow, 0);
    EXPECT_TRUE(actor.ProcessState());
    EXPECT_EQ(actor.GetColorByte(24), 255);
    clock.Advance(10);
    EXPECT_TRUE(actor.ProcessState());
    EXPECT_EQ(actor.GetColorByte(24), 250);
    clock.Advance(500);
    EXPECT_FALSE(actor.ProcessState());
}

TEST_F(ActorTest, ADeadMonsterLeavesAFadingCopyAndIsNeverFoundForALiveActor) {
    auto* corpse = new RecordingActor;
    corpse->m_id = 900;
    corpse->SetJob(1002);
    corpse->SetState(3);
    auto* live = new RecordingActor;
    live->m_id = 900;
    live->SetJob(1002);
    CWorld world;
    for (CGameActor* a : {static_cast<CGameActor*>(corpse), static_cast<CGameActor*>(live)}) {
        // The corpse goes in first, so a lookup that took the first matching id would return it in
        // place of the live actor.
        world.m_objects.push_back(a);
        world.m_actors.push_back(a);
    }
    EXPECT_TRUE(corpse->IsCorpse());
    EXPECT_EQ(world.FindActor(900), live);
    // The corpse leaves when its death motion ends (an actor without an ACT ends it at once).
    corpse->m_motionFinished = 1;
    // False tells the caller to remove the corpse. By then the host has been asked for one fading
    // copy.
    EXPECT_FALSE(corpse->ProcessState());
    EXPECT_EQ(host.fadingCopies, 1);
    world.ClearObjects();
    // A dead player stays.
    RecordingActor player;
    // Job 4 is a player job, so state 3 alone does not make this actor a corpse.
    player.SetJob(4);
    player.SetState(3);
    EXPECT_FALSE(player.IsCorpse());
}

}  // namespace
