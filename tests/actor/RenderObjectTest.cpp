// Screen directions, facing, colours and the animation clock of sprite objects.
#include "actor/RenderObject.h"
#include "engine/device/ActRes.h"
#include "tests/actor/ActorFixture.h"

namespace {

// Checks sprite objects without drawing them: angles are compared through tables, and motions are
// stepped by a fake clock that the tests advance by hand. MotionTest writes a small action file,
// loads it into one object and sets the motion's start time, after which each ProcessMotion call
// derives the shown motion from the elapsed time or from an override. A tick is 24 ms, and delays
// are counted in ticks. The remaining tests cover colours, distances, motion sounds, missing files
// and the shared sprites held by the global session.
struct DirCase {
    float heading, angle;
    int truncated, rounded, wholeDegrees;
};

class ScreenDir : public ActorTest, public ::testing::WithParamInterface<DirCase> {};

TEST_P(ScreenDir, TruncatedRoundedAndWholeDegrees) {
    const DirCase& c = GetParam();
    host.heading = c.heading;
    // Each direction spans 45 degrees. Truncating cuts a / 45 down, while rounding first adds half
    // a direction: for a = 260, 260 / 45 gives 5, but 282.5 / 45 gives 6. At a = 337.5 rounding
    // reaches 360, which wraps to direction 0.
    EXPECT_EQ(CSceneObject::GetScreenDirEx(c.angle, false), c.truncated);
    EXPECT_EQ(CSceneObject::GetScreenDirEx(c.angle, true), c.rounded);
    EXPECT_EQ(CSceneObject::GetScreenAngle(c.angle), c.wholeDegrees);
    CRenderObject object;
    EXPECT_EQ(object.GetScreenDir(c.angle), c.truncated);
}

// a = -heading - angle, wrapped into [0, 360).
INSTANTIATE_TEST_SUITE_P(Table, ScreenDir,
                         ::testing::Values(DirCase{0, 0, 0, 0, 0}, DirCase{0, 22.5f, 7, 0, 337},
                                           DirCase{0, 337.5f, 0, 1, 22}, DirCase{0, 337.6f, 0, 0, 22},
                                           DirCase{90, 0, 6, 6, 270}, DirCase{0, 100, 5, 6, 260},
                                           DirCase{-45, 0, 1, 1, 45}, DirCase{0, 359.9f, 0, 0, 0}));

struct FaceCase {
    float dx, dz, angle;
};

TEST_F(ActorTest, FaceToUsesTheProgramsPiAndWraps) {
    // atan2(dx, -dz) x 180 / 3.141592: a little over a right angle per quarter.
    const FaceCase cases[] = {{0, -10, 0.0f}, {10, 0, 90.00005f}, {0, 10, 180.0001f}, {-10, 0, 269.99995f},
                              {10, -10, 45.00002f}};
    for (const FaceCase& c : cases) {
        CRenderObject object;
        // Standing away from the origin makes the test notice if the target's absolute coordinates
        // were used in place of the difference.
        object.m_pos = {50, 0, 50};
        object.FaceTo(50 + c.dx, 50 + c.dz);
        EXPECT_NEAR(object.m_angle, c.angle, 2e-4) << c.dx << "," << c.dz;
        EXPECT_NEAR(AngleToPoint(50, 50, 50 + c.dx, 50 + c.dz), c.angle, 2e-4);
        // The result is half-open, [0, 360): a target toward negative x gives about -90 from atan2
        // and has to come back as about 270.
        EXPECT_GE(object.m_angle, 0.0f);
        EXPECT_LT(object.m_angle, 360.0f);
    }
}

TEST_F(ActorTest, SetColorKeepsMinusOneAndAddColorClamps) {
    CRenderObject object;
    object.m_color = 0x80402010;
    // The arguments run alpha, red, green, blue, and -1 leaves a channel as it is, so red alone
    // goes from 0x40 to 0x80.
    object.SetColor(-1, 128, -1, -1);
    EXPECT_EQ(object.m_color, 0x80802010u);
    object.AddColor(200, -100, 250, 5);
    // Per channel: 128 + 200 clamps to 255, 128 - 100 = 28 (0x1C), 32 + 250 clamps to 255, and 16
    // + 5 = 21 (0x15).
    EXPECT_EQ(object.m_color, 0xFF1CFF15u);
    // The lock makes AddColor a no-op; otherwise the alpha would drop to 0 here.
    object.m_colorLocked = 1;
    object.AddColor(-255, 0, 0, 0);
    EXPECT_EQ(object.m_color, 0xFF1CFF15u);
}

TEST_F(ActorTest, DistancesOnTheGroundAndInSpace) {
    CRenderObject object;
    object.m_pos = {3, 10, 4};
    // On the ground y is ignored: 3 and 4 give 5. In space the height difference of 12 joins in,
    // and 5 and 12 give 13.
    EXPECT_FLOAT_EQ(object.GetDistance(0, 0), 5.0f);
    EXPECT_FLOAT_EQ(object.GetDistance3D(0, -2, 0), 13.0f);
}

// Group 0: 4 motions, delay 2 ticks; group 1: 1 motion, delay 1 tick; group 2: 3 motions with sound events.
class MotionTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        ActWriterDoc doc = ActionGroups({4, 1, 3}, {2.0f, 1.0f, 3.0f});
        doc.events = {"step.wav", "atk", "hum.wav"};
        for (int d = 0; d < 8; ++d) {
            // Every group holds eight directions, so group 2 starts at action 16. The events are
            // deliberately out of order, so an event index cannot be mistaken for a motion index:
            // motion 0 has hum.wav, motion 1 step.wav and motion 2 atk.
            doc.actions[16 + d][0].eventIndex = 2;
            doc.actions[16 + d][1].eventIndex = 0;
            doc.actions[16 + d][2].eventIndex = 1;
        }
        WriteDataFile("qvm_body.act", WriteAct(doc));
        object.SetActRes("qvm_body.act");
        ASSERT_NE(object.GetActRes(), nullptr);
        object.m_motionStartTime = NowMs();
    }
    // The motion after ms milliseconds of the clock.
    int After(std::uint32_t ms) {
        // The clock is not reset between calls, so successive steps add up from m_motionStartTime.
        clock.Advance(ms);
        object.ProcessMotion();
        return object.m_motion;
    }
    CRenderObject object;
};

TEST_F(MotionTest, SetActionTakesTheActDelayAndResets) {
    // These values are set so that the reset done by SetAction can be seen. The speed factor is
    // used before it is reset: the file's delay of 2 times 1.5 gives 3, and the next SetAction
    // yields the plain delay of 1.
    object.m_speedFactor = 1.5f;
    object.m_ovRangeOn = 1;
    object.m_motionFinished = 1;
    object.SetAction(0, 4, 1);
    EXPECT_FLOAT_EQ(object.m_motionDelay, 3.0f);
    EXPECT_FLOAT_EQ(object.m_speedFactor, 1.0f);
    EXPECT_EQ(object.m_ovRangeOn, 0);
    EXPECT_EQ(object.m_motionFinished, 0);
    EXPECT_EQ(object.m_playMode, 1);
    object.SetAction(8, 4, 0);
    EXPECT_FLOAT_EQ(object.m_motionDelay, 1.0f);
    EXPECT_EQ(object.m_actionBase, 8);
}

TEST_F(MotionTest, LoopWrapsAndPlayOnceHoldsTheLastMotion) {
    object.SetAction(0, 4, 0);
    // 2 ticks (48 ms) a motion, 4 motions.
    const std::pair<std::uint32_t, int> loop[] = {{47, 0}, {1, 1}, {96, 3}, {48, 0}};
    // The steps accumulate to 47, 48, 144 and 192 ms; at 192 the fourth motion is over and the
    // loop is back at 0.
    for (const auto& step : loop) EXPECT_EQ(After(step.first), step.second);
    object.SetAction(0, 4, 1);
    // Moves the start to now, so that the 192 ms of the loop above do not count toward this pass.
    object.m_motionStartTime = NowMs();
    EXPECT_EQ(After(191), 3);
    EXPECT_EQ(object.m_motionFinished, 0);
    // At 192 ms the last motion has had its full 48 ms. The finished flag is raised at that point,
    // not when the last motion first appears.
    EXPECT_EQ(After(1), 3);
    EXPECT_EQ(object.m_motionFinished, 1);
    EXPECT_EQ(After(500), 3);
}

TEST_F(MotionTest, PlayOnceOfOneMotionFinishesAfter24Ms) {
    object.SetAction(8, 4, 1);
    object.m_motionStartTime = NowMs();
    After(23);
    EXPECT_EQ(object.m_motionFinished, 0);
    After(1);
    EXPECT_EQ(object.m_motionFinished, 1);
}

TEST_F(MotionTest, FrozenMotionStaysAndOtherModesDoNotAdvance) {
    // Mode 0 loops and mode 1 plays once; in mode 2 elapsed time does not move the motion.
    object.SetAction(0, 4, 2);
    EXPECT_EQ(After(500), 0);
    object.SetAction(0, 4, 0);
    object.m_motion = 9;
    object.m_motionFrozen = 1;
    // Frozen still means kept within the action: 9 is beyond the four motions and is cut to the
    // last index, 3, rather than wrapped to 1.
    EXPECT_EQ(After(500), 3);
}

TEST_F(MotionTest, DirectionIsAddedToTheActionBase) {
    host.heading = 0;
    object.m_angle = 100;  // relative 260: direction 5
    object.SetAction(8, 4, 0);
    object.ProcessMotion();
    // The truncated direction is used, 8 + 5; rounding 260 degrees would give direction 6 and
    // action 14.
    EXPECT_EQ(object.m_action, 13);
}

TEST_F(MotionTest, RangeOverrideWithoutTimedFlagHoldsForEver) {
    object.m_ovRangeOn = 1;
    object.m_ovAction = 16;
    object.m_ovMotion = 2;
    object.m_ovTimed = 0;
    // Five seconds pass without a change, and no end time was set: without the timed flag the
    // override does not run out.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(After(100), 2);
    EXPECT_EQ(object.m_actionBase, 16);
}

TEST_F(MotionTest, TimedRangeOverrideStepsByCallsThenEnds) {
    object.m_ovRangeOn = 1;
    object.m_ovTimed = 1;
    object.m_ovAction = 0;
    object.m_ovMotion = object.m_ovFirst = 1;
    object.m_ovLast = 3;
    object.m_ovNextAction = 8;
    object.m_ovNextMotion = 0;
    object.m_ovTicksPerStep = 2;
    object.m_ovTick = 1;
    // The end time lies far beyond the eight 1 ms calls below, so the motions seen there come from
    // counting calls and not from the clock.
    object.m_ovEndTime = NowMs() + 1000;
    std::vector<int> motions;
    // Motion 3 is shown on calls 5 and 6; the step after call 6 passes m_ovLast, so calls 7 and 8
    // show the follow-up, action 8 with motion 0.
    for (int i = 0; i < 8; ++i) motions.push_back(After(1));
    // Each call shows the motion, then steps on every second call.
    EXPECT_EQ(motions, (std::vector<int>{1, 1, 2, 2, 3, 3, 0, 0}));
    EXPECT_EQ(object.m_ovDone, 1);
    EXPECT_EQ(object.m_actionBase, 8);
    // Now 1008 ms have passed and the end time is behind. The override switches itself off and
    // leaves the object as a finished play-once motion.
    After(1000);
    EXPECT_EQ(object.m_ovRangeOn, 0);
    EXPECT_EQ(object.m_motionFinished, 1);
    EXPECT_EQ(object.m_playMode, 1);
}

TEST_F(MotionTest, SequenceOverrideWalksItsFiveSteps) {
    const std::uint8_t actions[5] = {0, 0, 16, 16, 8}, motions[5] = {0, 3, 1, 2, 0};
    std::copy(actions, actions + 5, object.m_ovActions);
    std::copy(motions, motions + 5, object.m_ovMotions);
    object.m_ovSequenceOn = 1;
    object.m_ovTimed = 1;
    // This is the index of the last step, not the number of steps.
    object.m_ovLast = 4;
    object.m_ovTicksPerStep = 1;
    object.m_ovTick = 1;
    object.m_ovEndTime = NowMs() + 1000;
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < 6; ++i) {
        After(1);
        shown.emplace_back(object.m_actionBase, object.m_motion);
    }
    // One step per call; the sixth call has no further step and repeats the fifth.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {16, 1}, {16, 2}, {8, 0}, {8, 0}}));
    EXPECT_EQ(object.m_ovDone, 1);
}

TEST_F(MotionTest, MotionSoundsPlayThePassedEventsOnly) {
    object.m_actionBase = object.m_action = 16;
    // The action last used for sounds has to match the current one, or the first call would count
    // as a change of action and stay silent.
    object.m_soundActionBase = 16;
    object.m_motion = 2;  // 1: step.wav, 2: atk
    object.PlayMotionSounds();
    // Motion 2 was passed as well, but its event atk does not reach the host as a wave.
    EXPECT_EQ(host.waves, (std::vector<std::string>{"step.wav"}));
    object.m_motion = 0;  // wrapped: nothing after 2, then motion 0 (hum.wav)
    object.PlayMotionSounds();
    EXPECT_EQ(host.waves, (std::vector<std::string>{"step.wav", "hum.wav"}));
    host.waves.clear();
    object.m_actionBase = object.m_action = 0;  // a new action plays nothing of its motion 0
    object.PlayMotionSounds();
    EXPECT_TRUE(host.waves.empty());
}

TEST_F(ActorTest, MissingFilesLeaveNoResourceAndNoMotion) {
    CRenderObject object;
    object.SetSprRes("qvm_none.spr");
    object.SetActRes("qvm_none.act");
    EXPECT_EQ(object.GetSprRes(), nullptr);
    EXPECT_EQ(object.GetActName(), nullptr);
    // An arbitrary marker: with no action file there is no motion count to wrap or clamp it by, so
    // it has to survive.
    object.m_motion = 5;
    clock.Advance(1000);
    object.ProcessMotion();
    EXPECT_EQ(object.m_motion, 5);
    EXPECT_EQ(object.m_motionFinished, 0) << "a looping motion never ends";
    EXPECT_FALSE(object.OnProcess());
    // A motion played once has nothing to play: it ends at the first step.
    object.SetAction(0, 4, 1);
    object.ProcessMotion();
    EXPECT_EQ(object.m_motionFinished, 1);
}

}  // namespace

TEST_F(ActorTest, CommonSpritesAreHeldOnceHoweverOftenTheyArePreloaded) {
    WriteDataFile("shadow.act", WriteAct(ActionGroups({1}, {1.0f})));
    WriteDataFile("shadow.spr", WriteSpr(0x201, {{2, 2, std::vector<std::uint8_t>(4, 1)}}, {}, std::vector<std::uint32_t>(256)));
    for (int login = 0; login < 3; ++login) g_session.PreloadCommonSprites();
    // One action file and one sprite file for the shadow; three preloads without a check for
    // duplicates would hold six.
    EXPECT_EQ(g_session.m_commonSprites.size(), 2u);  // the cursors and numbers are missing here
    // The session is global, so sprites left in it would carry over into later tests.
    g_session.m_commonSprites.clear();
}
