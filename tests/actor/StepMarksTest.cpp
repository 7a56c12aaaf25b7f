// The player's footprints: which effects a walk leaves, when, where and
// turned by how much, and how the tick count starts again.
#include <climits>

#include "actor/ActorOptions.h"
#include "actor/player/PlayerActor.h"
#include "engine/math/Matrix.h"
#include "tests/actor/ActorFixture.h"

namespace {

// The two ways a walk leaves marks: this bit in m_option gives one every 12 ticks, bit 15 of
// m_lookFlags one every 7.
constexpr std::uint32_t kStepOption = 1u << 14;
constexpr std::uint32_t kStepLook = 1u << 15;

class StepMarksTest : public ActorTest {
protected:
    // One drawn frame per logic tick, the player moving by (dx, dz) before each.
    void Walk(int frames, float dx, float dz) {
        // The position changes before the frame is drawn, so after n frames Render has seen n
        // moves: at 0.5 a frame the 12th frame sees x = 6.
        for (int i = 0; i < frames; ++i) {
            player.m_pos.x += dx;
            player.m_pos.z += dz;
            player.Render(view);
        }
    }
    std::vector<int> Effects() const {
        std::vector<int> out;
        for (const auto& a : host.anchored) out.push_back(a.effect);
        return out;
    }

    C3dMatrix view;
    CPlayerActor player;
};

TEST_F(StepMarksTest, WalkingWithOptionBit14LeavesAlternatingFootprintsEvery12Ticks) {
    player.m_option = kStepOption;
    Walk(11, 0.5f, 0.0f);
    EXPECT_TRUE(host.anchored.empty());
    Walk(26, 0.5f, 0.0f);
    ASSERT_EQ(Effects(), (std::vector<int>{326, 327, 326}));
    for (std::size_t i = 0; i < host.anchored.size(); ++i) {
        const auto& a = host.anchored[i];
        EXPECT_EQ(a.frames, 333);
        EXPECT_EQ(a.value, 135.0f);
        // Where the player stood on that tick.
        EXPECT_FLOAT_EQ(a.pos.x, 6.0f * static_cast<float>(i + 1)) << i;
        EXPECT_EQ(a.pos.z, 0.0f);
    }
    // 37 ticks have passed by now; the count reached 24, went on from 1 at tick 25 and so stands
    // at 13.
    EXPECT_EQ(player.m_stepMarkCount, 13);
}

TEST_F(StepMarksTest, TheMarkTurnsAlongTheLastStretch) {
    // The angles are whole degrees compared exactly. Opposite directions need not be 180 apart:
    // (0, 1) gives 226 and (0, -1) gives 44, a difference of 182, so a change of rounding shows up
    // here.
    const struct {
        float dx, dz;
        float angle;
    } cases[] = {
        {1, 0, 135}, {-1, 0, 315}, {0, 1, 226}, {0, -1, 44}, {1, 1, 181}, {-1, -1, 359}, {1, -1, 89},
    };
    player.m_option = kStepOption;
    for (const auto& c : cases) {
        player.m_pos = player.m_stepMarkPos = {};
        player.m_stepMarkCount = 0;
        host.anchored.clear();
        Walk(12, c.dx, c.dz);
        ASSERT_EQ(host.anchored.size(), 1u) << c.dx << "," << c.dz;
        EXPECT_EQ(host.anchored[0].value, c.angle) << c.dx << "," << c.dz;
    }
}

TEST_F(StepMarksTest, LookBit15MarksEvery7TicksOnlyWithTheEffectCounterAbove7) {
    player.m_lookFlags = kStepLook;
    player.m_lookPulse = 7;
    Walk(14, 1.0f, 0.0f);
    EXPECT_TRUE(host.anchored.empty());
    player.m_lookPulse = 8;
    Walk(14, 1.0f, 0.0f);
    ASSERT_EQ(Effects(), (std::vector<int>{447, 448}));
    // The first walk ended at x = 14, so ticks 7 and 14 of the second one fall at 21 and 28.
    EXPECT_EQ(host.anchored[0].pos.x, 21.0f);
    EXPECT_EQ(host.anchored[1].pos.x, 28.0f);
    EXPECT_EQ(host.anchored[0].frames, 333);
}

TEST_F(StepMarksTest, NoMarksStandingStillOrOnPassesWithoutLogicTicks) {
    player.m_option = kStepOption;
    player.m_lookFlags = kStepLook;
    player.m_lookPulse = 100;
    player.m_pos = player.m_stepMarkPos = {40.0f, 0.0f, 40.0f};
    Walk(200, 0.0f, 0.0f);
    EXPECT_TRUE(host.anchored.empty());

    const int count = player.m_stepMarkCount;
    // With no logic ticks the frames still move and draw the player, but neither the count nor the
    // marks may follow.
    host.logicTicks = 0;
    Walk(100, 1.0f, 1.0f);
    EXPECT_TRUE(host.anchored.empty());
    EXPECT_EQ(player.m_stepMarkCount, count);
}

TEST_F(StepMarksTest, TheCountStartsAgainAbove2cAndFromZeroBelowZero) {
    // Mode 1 wraps after 24 and mode 2 after 14, two intervals each. INT_MAX must give 1 without
    // an overflowing increment, and a negative start gives 0 however low it is.
    const struct {
        int mode, start, count;
    } cases[] = {
        {1, 23, 24}, {1, 24, 1}, {1, 100, 1}, {1, INT_MAX, 1}, {2, 14, 1}, {2, 15, 1},
        {1, -1, 0},  {1, -5, 0}, {2, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        player.m_pos = {5.0f, 0.0f, 7.0f};
        player.m_stepMarkPos = {};
        player.m_stepMarkCount = c.start;
        player.EmitStepMarks(c.mode);
        EXPECT_EQ(player.m_stepMarkCount, c.count) << c.mode << " " << c.start;
        // At 0 the count takes the position as the start of the next stretch.
        EXPECT_EQ(player.m_stepMarkPos.x, c.count == 0 || c.count == 24 ? 5.0f : 0.0f) << c.start;
    }
}

}  // namespace
