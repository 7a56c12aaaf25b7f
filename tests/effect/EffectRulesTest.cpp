// The time rules an effect id sets: its life at launch, which passes step
// it and which block dispatches it, played on a fake clock of passes with
// set logic-tick counts. Pure rules: this test also runs natively.
#include <gtest/gtest.h>

#include <vector>

#include "effect/EffectLaunchRules.h"
#include "session/tables/EffectLifeTable.h"

namespace {

// The fake clock: the logic ticks of each pass of the game loop. An effect steps on a pass when the rules
// say so; a step advances its frame and it lives while frame < life (the rule of the effect object).
// Returns the pass (from 1) at whose step the effect ends, or 0 when it outlives the clock.
int EndingPass(int effectId, const std::vector<int>& ticksPerPass) {
    const std::int32_t life = LaunchLife(effectId);
    std::int32_t frame = 0;
    for (std::size_t pass = 0; pass < ticksPerPass.size(); ++pass) {
        if (!StepsOnPass(effectId, ticksPerPass[pass])) continue;
        if (++frame >= life) return static_cast<int>(pass) + 1;
    }
    return 0;
}

TEST(EffectRules, LivesAtLaunch) {
    const struct {
        int id;
        std::int32_t life;
    } cases[] = {
        {0, 100},       {25, 40},         {54, 40},      {145, 32797}, {161, 0},     {162, 99999999},
        {200, 99999999}, {218, 199},      {300, 300},    {305, 90},    {343, 1000},  {357, 99999999},
        {367, 60},      {373, 50},        {488, 400},    {959, 100},   {960, kUnlistedEffectLife},
        {60000, kUnlistedEffectLife},     {-1, kUnlistedEffectLife},   {-2147483647 - 1, kUnlistedEffectLife},
    };
    for (const auto& c : cases) EXPECT_EQ(LaunchLife(c.id), c.life) << c.id;
}

TEST(EffectRules, EveryIdFallsInOneBlock) {
    int cases = 0, block300 = 0, block491 = 0;
    for (int id = 0; id < kEffectLifeCount; ++id) {
        switch (DispatchBlockOf(id)) {
        case EffectBlock::Cases: ++cases; break;
        case EffectBlock::Block300: ++block300; break;
        case EffectBlock::Block491: ++block491; break;
        }
    }
    EXPECT_EQ(cases, 300 + (490 - 374 + 1));
    EXPECT_EQ(block300, 74);
    EXPECT_EQ(block491, kEffectLifeCount - 491);
    EXPECT_EQ(DispatchBlockOf(-5), EffectBlock::Cases);
    EXPECT_EQ(DispatchBlockOf(60000), EffectBlock::Block491);
}

TEST(EffectRules, WhenEffectsEndOnTheFakeClock) {
    // Passes: ticks 1, 0, 2, 0, 0, 1, ... repeated.
    std::vector<int> clock;
    for (int i = 0; i < 200; ++i) clock.push_back(i % 3 == 1 ? 0 : (i % 5 == 0 ? 2 : 1));
    std::vector<int> idle(200, 0);
    const struct {
        int id;
        const std::vector<int>* passes;
        int endingPass;
    } cases[] = {
        // Life 40, stepped on ticked passes only: the 40th ticked pass.
        {54, &clock, 60},
        // Life 40 and always stepped: the 40th pass.
        {25, &clock, 40},
        // Life 0 and life 1: the first step ends them.
        {161, &clock, 1},
        {960, &clock, 1},
        // Without ticks only the always-step ids run.
        {54, &idle, 0},
        {25, &idle, 40},
        {52, &idle, 40},
        // Endless ids outlive any clock.
        {200, &clock, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EndingPass(c.id, *c.passes), c.endingPass) << c.id;
}

TEST(EffectRules, TheAlwaysStepListHoldsItsIdsAndNoOthers) {
    const int listed[] = {25, 200, 312, 328, 467, 473, 490, 523, 536, 920, 940};
    for (int id : listed) EXPECT_TRUE(StepsWithoutTicks(id)) << id;
    const int unlisted[] = {0, 24, 26, 199, 204, 300, 474, 522, 537, 941, 959, 960, -25};
    for (int id : unlisted) EXPECT_FALSE(StepsWithoutTicks(id)) << id;
    int count = 0;
    for (int id = 0; id < kEffectLifeCount; ++id) count += StepsWithoutTicks(id);
    EXPECT_EQ(count, 82);
}

}  // namespace
