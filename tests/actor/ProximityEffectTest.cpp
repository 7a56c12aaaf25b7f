// The map's effect sources: the period and its random start, relaunching
// while the player is near, and periods from the map that are 0 or negative.
#include <climits>
#include <cmath>

#include "actor/world/ProximityEffect.h"
#include "res/format/RswFormat.h"
#include "tests/actor/ActorFixture.h"

namespace {

// Drives a map effect emitter tick by tick against a fake host that records launched effect ids.
// Source builds a map record, Place hands it over in a message, and LaunchTicks or a direct
// OnProcess call then runs the emitter. The tests read its period and counter fields straight
// after placement, because the counter's start is random. The player's position relative to the
// record's decides whether a due launch happens.
RswEffectSource Source(int id, float period) {
    RswEffectSource s;
    s.position = {10, 2, -30};
    s.effectId = id;
    s.period = period;
    s.params[0] = 1.5f;
    s.params[3] = -4.0f;
    return s;
}

class ProximityEffectTest : public ActorTest {
protected:
    void SetUp() override { host.player = &player; }
    void Place(CProximityEffect& emitter, const RswEffectSource& record) {
        // The record's address travels as an integer argument, so the record has to be alive while
        // the message is handled.
        emitter.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&record), 0, 0);
    }
    // The ticks (from 0) at which the emitter launched its effect.
    std::vector<int> LaunchTicks(CProximityEffect& emitter, int ticks) {
        std::vector<int> at;
        for (int t = 0; t < ticks; ++t) {
            // A launch shows as growth of the host's list during this one call, so a tick is
            // listed once however many effects it adds.
            const std::size_t before = host.launched.size();
            EXPECT_TRUE(emitter.OnProcess());
            if (host.launched.size() != before) at.push_back(t);
        }
        return at;
    }
    CGameActor player;
};

TEST_F(ProximityEffectTest, RelaunchesEveryPeriodOnlyWhileThePlayerIsNear) {
    CProximityEffect emitter;
    const RswEffectSource record = Source(12, 360.0f);
    Place(emitter, record);
    EXPECT_EQ(emitter.m_effectId, 12);
    EXPECT_EQ(emitter.m_period, 360);
    // The random start lies at most 23 ticks below the period, so the first launch is due on one
    // of ticks 0 to 23.
    EXPECT_GE(emitter.m_counter, 360 - 23);
    EXPECT_LE(emitter.m_counter, 360);
    EXPECT_FLOAT_EQ(emitter.m_pos.z, -30.0f);
    EXPECT_FLOAT_EQ(emitter.m_params[3], -4.0f);

    player.m_pos = {10 + 129.9f, 0, -30};
    const int first = 360 - emitter.m_counter;
    // With a start of 350, first is 10 and the launches fall on ticks 10, 370 and 730; the next,
    // 1090, lies beyond the 1000 ticks run.
    EXPECT_EQ(LaunchTicks(emitter, 1000), (std::vector<int>{first, first + 360, first + 720}));
    EXPECT_EQ(host.launched, (std::vector<int>{12, 12, 12}));
    EXPECT_EQ(host.Effect(0)->received, (std::vector<int>{AM_SET_EFFECT_PARAMS}));

    // The range is exclusive: 129.9 units away still launches, 130 does not. The 1000 ticks span
    // more than two periods, so an empty list comes from the distance.
    player.m_pos = {10 + 130.0f, 0, -30};
    EXPECT_TRUE(LaunchTicks(emitter, 1000).empty());
}

TEST_F(ProximityEffectTest, PeriodsFromTheMapOfEveryKindGiveDefinedCounters) {
    struct Case {
        int id;
        float period;
        int periodLow, periodHigh, counterLow, counterHigh;
    };
    // Id 45 draws its counter from 0 upward, while id 7 starts up to 23 below the period like id
    // 12, hence -23 for period 0. Floats beyond the int range end at its limits and NaN becomes 0,
    // since a plain conversion of them is undefined in C++.
    const Case cases[] = {
        {45, 100.0f, 95, 104, 0, 100},        // spread: e below 10 added to 95
        {45, 0.0f, 0, 0, 0, 0},
        {45, -1.0f, 0, 0, 0, 0},              // whole period + 1 is 0: no remainder by 0
        {45, -50.0f, -47, -43, 0, 48},      // remainders by negative bounds as the draw gives them
        {45, NAN, 0, 0, 0, 0},
        {45, 1e30f, INT_MAX, INT_MAX, 0, INT_MAX},
        {7, 0.0f, 0, 0, -23, 0},
        {7, -1e30f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        CProximityEffect emitter;
        const RswEffectSource record = Source(c.id, c.period);
        Place(emitter, record);
        EXPECT_GE(emitter.m_period, c.periodLow) << c.id << " " << c.period;
        EXPECT_LE(emitter.m_period, c.periodHigh) << c.id << " " << c.period;
        EXPECT_GE(emitter.m_counter, c.counterLow) << c.id << " " << c.period;
        EXPECT_LE(emitter.m_counter, c.counterHigh) << c.id << " " << c.period;
        player.m_pos = {10, 0, -30};
        emitter.OnProcess();  // any period: no fault, the object stays
    }
}

TEST_F(ProximityEffectTest, WithoutAnEffectTheCounterStillRestarts) {
    host.showEffects = false;
    CProximityEffect emitter;
    const RswEffectSource record = Source(12, 10.0f);
    Place(emitter, record);
    // Overrides the random start so that the very first call is due.
    emitter.m_counter = 10;
    player.m_pos = {10, 0, -30};
    emitter.OnProcess();
    EXPECT_TRUE(host.launched.empty());
    // A counter that merely ran on would read 11; 1 shows that it restarted although nothing was
    // launched.
    EXPECT_EQ(emitter.m_counter, 1);
}

}  // namespace
