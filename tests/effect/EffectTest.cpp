// The effect object on its own: life and frames, the pass without logic
// ticks, the owner's drawing modifiers, the dispatch blocks, invalid ids,
// messages and what its end tells the owner and the primitives.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/NullActorHost.h"
#include "actor/RenderObject.h"
#include "effect/Effect.h"
#include "session/tables/EffectLifeTable.h"
#include "tests/effect/EffectTestHost.h"
#include "tests/effect/StatedLives.h"
#include "tests/support/BoxRecorder.h"

namespace {

// An owner or a primitive that keeps what it was told.
struct Listener : CRenderObject {
    // Only the sender's address and the message number are kept. The sender may already be
    // destroyed when a test looks at it, so it is compared and not dereferenced.
    struct Got {
        CSceneObject* sender;
        int message;
    };
    std::vector<Got> got;
    // Messages are appended in the order they arrive, so got[0] is the first one. The three
    // arguments are dropped, and the sender gets 0 back.
    std::intptr_t SendMsg(CSceneObject* sender, int message, std::intptr_t, std::intptr_t, std::intptr_t) override {
        got.push_back({sender, message});
        return 0;
    }
    // Counts every arrival of the message, so a test can tell "once" from "at least once".
    int Count(int message) const {
        return static_cast<int>(std::count_if(got.begin(), got.end(), [&](const Got& g) { return g.message == message; }));
    }
};

class EffectTest : public ::testing::Test {
protected:
    // An effect of the id on the owner; life -1 keeps the table's.
    std::unique_ptr<CEffect> Make(int id, int life = -1) {
        auto effect = std::make_unique<CEffect>();
        // Init has to come first: it fills m_life from the table and would overwrite a life set
        // earlier.
        effect->Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        // Zero is a life to be set like any other, so only a negative value leaves the table's
        // life in place.
        if (life >= 0) effect->m_life = life;
        return effect;
    }
    // Steps until the effect ends (at most limit steps); the number of steps it ran.
    static int StepsUntilEnd(CEffect& effect, int limit) {
        // The step on which OnProcess returns false is counted too: life 3 gives true, true, false
        // and the result 3.
        for (int step = 1; step <= limit; ++step)
            if (!effect.OnProcess()) return step;
        // Still running after the limit; -1 cannot be mistaken for a count of steps.
        return -1;
    }
    // The host makes itself the actor host in its constructor. Both members outlive the effects,
    // which are locals of the tests, so an effect's end message still finds a living owner.
    EffectTestHost m_host;
    Listener m_owner;
};

TEST(EffectLifeTable, EveryStatedLifeIsTakenExactly) {
    for (const auto& stated : kStatedLives) EXPECT_EQ(EffectLifeOf(stated.first), stated.second) << stated.first;
    // The ids with life 0 are collected and compared as a whole set, so an entry that is zero by
    // omission fails the test just as a lost zero does.
    std::set<int> zeros;
    for (int id = 0; id < kEffectLifeCount; ++id) {
        EXPECT_GE(g_effectLifeTable[id], 0) << id;
        if (g_effectLifeTable[id] == 0) zeros.insert(id);
    }
    EXPECT_EQ(zeros, (std::set<int>{161, 184, 198}));
    // The weather, map ambience and fireworks last until the weather controller or the map ends them.
    for (int weather : {162, 163, 229, 230, 233, 297, 301, 333, 515, 516, 592, 697, 698, 945})
        EXPECT_EQ(EffectLifeOf(weather), 99999999) << weather;
    // The sight effects' intervals.
    EXPECT_EQ(EffectLifeOf(22), 270);
    EXPECT_EQ(EffectLifeOf(33), 200);
    // The id just below the table, the first one past it and one far outside must give 0 instead
    // of reading beyond the array.
    for (int outside : {-1, kEffectLifeCount, 60000}) EXPECT_EQ(EffectLifeOf(outside), 0) << outside;
}

TEST_F(EffectTest, InitTakesTheOwnerTheTableAndTheOffset) {
    // Values unlike the defaults, so that the checks show they were copied from the owner.
    m_owner.m_pos = {10.0f, -3.0f, 20.0f};
    m_owner.m_angle = 135.0f;
    CEffect effect;
    // The three floats go to m_target and are not added to the position: x stays 10 although 1 is
    // passed.
    effect.Init(&m_owner, 145, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(effect.m_effectId, 145);
    EXPECT_EQ(effect.m_owner, &m_owner);
    EXPECT_EQ(effect.m_pos.x, 10.0f);
    EXPECT_EQ(effect.m_pos.z, 20.0f);
    EXPECT_EQ(effect.m_direction, 135.0f);
    EXPECT_EQ(effect.m_life, g_effectLifeTable[145]);
    EXPECT_EQ(effect.m_target.x, 1.0f);
    EXPECT_EQ(effect.m_target.y, 2.0f);
    EXPECT_EQ(effect.m_target.z, 3.0f);
    EXPECT_EQ(effect.m_frame, 0);
}

TEST_F(EffectTest, AnEffectRunsItsLifeInStepsAndAtLeastOnce) {
    // Lives 0 and 1 both take one step, because a step counts its frame before the life ends the
    // effect.
    const struct {
        int id, life, steps;
    } cases[] = {
        {105, 0, 1}, {105, 1, 1}, {105, 3, 3}, {310, 5, 5}, {600, 2, 2},
        // Ids past the table have no life entry: one step, no error.
        {1000, kUnlistedEffectLife, 1},
    };
    for (const auto& c : cases) {
        auto effect = Make(c.id, c.life);  // short lives, so that the count of steps shows
        EXPECT_EQ(StepsUntilEnd(*effect, 10), c.steps) << c.id << " life " << c.life;
        // The ending step also counts, so the frames equal the steps.
        EXPECT_EQ(effect->m_frame, c.steps) << c.id;
    }
}

TEST_F(EffectTest, APassWithoutTicksStepsOnlyTheAlwaysStepIds) {
    const struct {
        int id;
        bool steps;
    } cases[] = {{105, false}, {37, true}, {470, true}, {300, false}, {312, true}, {530, true}, {600, false},
                 {940, true}};
    for (const auto& c : cases) {
        auto effect = Make(c.id);
        // The host starts with one tick, so the pass without ticks has to be asked for.
        m_host.ticks = 0;
        // A pass that steps nothing still returns true; otherwise the effect would be taken as
        // ended while the logic waits.
        EXPECT_TRUE(effect->OnProcess()) << c.id;
        EXPECT_TRUE(effect->OnProcess()) << c.id;
        EXPECT_EQ(effect->m_frame, c.steps ? 2 : 0) << c.id;
        m_host.ticks = 3;
        EXPECT_TRUE(effect->OnProcess()) << c.id;
        // A pass with three ticks adds one frame, not three: 2 becomes 3 for the ids that step
        // anyway, and 0 becomes 1 for the others.
        EXPECT_EQ(effect->m_frame, c.steps ? 3 : 1) << c.id;
    }
}

TEST_F(EffectTest, AStepWithTicksClearsTheOwnersDrawnModifiers) {
    // The flags are cleared only when the pass has a tick and m_lookReset is set. If either is
    // missing, both fields keep their values.
    const struct {
        int ticks;
        std::uint8_t shown;
        std::uint32_t flagsAfter;
    } cases[] = {{1, 1, 0}, {1, 0, 0x4001}, {0, 1, 0x4001}};
    for (const auto& c : cases) {
        auto effect = Make(37);  // steps on passes without ticks too
        // Set again for each case, since the case before may have cleared them.
        m_owner.m_lookFlags = 0x4001;
        m_owner.m_lookReset = c.shown;
        m_host.ticks = c.ticks;
        effect->OnProcess();
        // The braces turn the byte into an int, which prints as a number and not as a character.
        EXPECT_EQ(m_owner.m_lookFlags, c.flagsAfter) << c.ticks << " " << int{c.shown};
        EXPECT_EQ(m_owner.m_lookReset, c.flagsAfter == 0 ? 0 : c.shown) << c.ticks;
    }
}

// Ids come from the server: no box inside the logic tick (the trace reports them).
TEST_F(EffectTest, IdsWithoutACaseEndAtTheirFirstStepWithoutABox) {
    // The table gives 19 and 243 lives above zero (its zeros are 161, 184 and 198), so it is the
    // lack of a case that ends them, not the life.
    for (int id : {19, 243, -1}) {
        BoxRecorder boxes;
        auto effect = Make(id);
        EXPECT_FALSE(effect->OnProcess()) << id;
        // No frame is counted here, unlike an effect with life 0, which counts one before it ends.
        EXPECT_EQ(effect->m_frame, 0) << id;
        EXPECT_TRUE(boxes.Texts().empty()) << id;
    }
}

// A block whose step reports an end, as an STR step does once its animation is over.
struct EndingBlocks : CEffect {
    bool ProcessIdBlock300() override { return false; }
    bool ProcessIdBlock491() override { return false; }
};

TEST_F(EffectTest, TheBlocksResultDoesNotEndTheEffect) {
    for (int id : {300, 373, 491, 958}) {
        EndingBlocks effect;
        // Set up by hand because Make builds a plain CEffect, without the overridden blocks.
        effect.Init(&m_owner, id, 0.0f, 0.0f, 0.0f);
        effect.m_life = 4;
        // If OnProcess passed on the false of an overridden block, the effect would end at step 1
        // and not at step 4.
        EXPECT_EQ(StepsUntilEnd(effect, 10), 4) << id;
    }
}

TEST_F(EffectTest, PresetsSetTheLevelTheColourOrTheLife) {
    // An ordinary a becomes the level and b and c are ignored: {7, 243, 100} leaves the life at 9.
    // With 0xFFFF, b picks the values written to m_pos, and 243 also takes c as the life. With
    // 0xFFFE, 128 and 130 give negative values. A b without a preset changes nothing.
    const struct {
        std::intptr_t a, b, c;
        int level, life;
        C3dVector pos;
    } cases[] = {
        {60, 0, 0, 50, 9, {1, 1, 1}},
        {50, 0, 0, 50, 9, {1, 1, 1}},
        {7, 243, 100, 7, 9, {1, 1, 1}},
        {0xFFFF, 128, 0, 0, 9, {250, 150, 150}},
        {0xFFFF, 250, 0, 0, 9, {200, 200, 0}},
        {0xFFFF, 169, 0, 0, 9, {180, 180, 250}},
        {0xFFFF, 243, 100, 0, 100, {250, 250, 250}},
        {0xFFFF, 824, 0, 0, 9, {250, 250, 250}},
        {0xFFFF, 5, 0, 0, 9, {1, 1, 1}},
        {0xFFFE, 128, 0, 0, 9, {-1, -1, -1}},
        {0xFFFE, 130, 0, 0, 9, {-2, -2, -2}},
        {0xFFFE, 169, 0, 0, 9, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        auto effect = Make(105, 9);  // a life apart from the 100 that preset 243 sets
        // Starting from 1 in each component tells an untouched position from one that was written.
        effect->m_pos = {1, 1, 1};
        effect->SendMsg(nullptr, AM_EFFECT_PRESET, c.a, c.b, c.c);
        EXPECT_EQ(effect->m_level, c.level) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_life, c.life) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_pos.x, c.pos.x) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_pos.y, c.pos.y) << c.a << " " << c.b;
        EXPECT_EQ(effect->m_pos.z, c.pos.z) << c.a << " " << c.b;
    }
}

TEST_F(EffectTest, Preset243EndsTheEffectWhenItsFramesReachTheGivenLife) {
    auto effect = Make(105, 99999999);  // a long life that the preset shortens
    effect->SendMsg(nullptr, AM_EFFECT_PRESET, 0xFFFF, 243, 100);
    // No step ran before the preset, so the frames count from 0 up to the new life of 100.
    EXPECT_EQ(StepsUntilEnd(*effect, 1000), 100);
}

TEST_F(EffectTest, MessagesSetTargetVelocityParametersAndLife) {
    auto effect = Make(105);
    const float target[3] = {1.0f, 2.0f, 3.0f}, velocity[3] = {4.0f, 5.0f, 6.0f};
    const float params[4] = {7.0f, 8.0f, 9.0f, 10.0f};
    // The message carries addresses as integers: the target in the first argument, the velocity in
    // the second. A zero leaves that vector as it was, which the next checks show both ways.
    effect->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(target), 0, 0);
    EXPECT_EQ(effect->m_target.z, 3.0f);
    EXPECT_EQ(effect->m_velocity.x, 0.0f);
    effect->SendMsg(nullptr, AM_SET_TARGET_POS, 0, reinterpret_cast<std::intptr_t>(velocity), 0);
    EXPECT_EQ(effect->m_target.z, 3.0f);
    EXPECT_EQ(effect->m_velocity.y, 5.0f);
    effect->SendMsg(nullptr, AM_SET_EFFECT_PARAMS, reinterpret_cast<std::intptr_t>(params), 0, 0);
    EXPECT_EQ(effect->m_param[3], 10.0f);
    // The first argument becomes the life, so the effect ends at its second step.
    effect->SendMsg(nullptr, AM_HELD_EFFECT_PARAM, 2, 0, 0);
    EXPECT_EQ(StepsUntilEnd(*effect, 10), 2);
}

TEST_F(EffectTest, DroppingPrimitives) {
    Listener a, b, stranger;
    auto effect = Make(105);
    // The primitives are locals declared before the effect, so they are still there when it is
    // destroyed.
    effect->m_primitives = {&a, &b};
    // A sender that is not in the list must not change it.
    effect->SendMsg(&stranger, AM_DROP_PRIMITIVES, 0, 0, 0);
    EXPECT_EQ(effect->m_primitives, (std::vector<CSceneObject*>{&a, &b}));
    // A primitive that sends the message itself is taken out without being sent AM_OWNER_GONE in
    // return.
    effect->SendMsg(&a, AM_DROP_PRIMITIVES, 0, 0, 0);
    EXPECT_EQ(effect->m_primitives, (std::vector<CSceneObject*>{&b}));
    EXPECT_TRUE(a.got.empty());
    // With no sender and 1 as the first argument the whole list is emptied, and the primitive
    // still in it is told.
    effect->SendMsg(nullptr, AM_DROP_PRIMITIVES, 1, 0, 0);
    EXPECT_TRUE(effect->m_primitives.empty());
    EXPECT_EQ(b.Count(AM_OWNER_GONE), 1);
}

TEST_F(EffectTest, TheEndTellsThePrimitivesAndTheOwnerOnce) {
    Listener a, b;
    auto effect = Make(105);
    effect->m_primitives = {&a, &b};
    // Kept for comparing addresses only; the object is gone after the reset.
    CEffect* sender = effect.get();
    effect.reset();
    // The size is asserted first, because the next lines index the first entry.
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].message, AM_OWNER_GONE);
    EXPECT_EQ(a.got[0].sender, nullptr);
    EXPECT_EQ(b.Count(AM_OWNER_GONE), 1);
    ASSERT_EQ(m_owner.got.size(), 1u);
    EXPECT_EQ(m_owner.got[0].message, AM_EFFECT_ENDED);
    // The owner gets the effect as sender and can tell which one ended, while the primitives get
    // null.
    EXPECT_EQ(m_owner.got[0].sender, sender);
}

TEST_F(EffectTest, AnEffectWhoseOwnerIsGoneEndsAndTellsNoOne) {
    auto effect = Make(105);
    EXPECT_TRUE(effect->OnProcess());
    effect->SendMsg(nullptr, AM_OWNER_GONE, 0, 0, 0);
    EXPECT_FALSE(effect->OnProcess());
    // The ending pass returns before it counts a frame, so only the first pass shows.
    EXPECT_EQ(effect->m_frame, 1);
    effect.reset();
    // After AM_OWNER_GONE the effect must not send its end message to the old owner.
    EXPECT_TRUE(m_owner.got.empty());

    CEffect ownerless;
    ownerless.Init(nullptr, 105, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(ownerless.OnProcess());
}

}  // namespace
