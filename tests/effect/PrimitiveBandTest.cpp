// The sparks and bands of the hit bursts (kinds 5, 6 and 13) and the trail
// copies they keep, tick by tick on a fake host whose logic ticks and random
// numbers the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "effect/EffectStandIn.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "tests/effect/EffectTestHost.h"

namespace {

class PrimitiveBand : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        SeedActorRandom(5);
        SetStandInRecorder([](const StandInCall&) {});
        m_owner.m_pos = {10.0f, 0.0f, 20.0f};
        m_effect.Init(&m_owner, 2, 0.0f, 0.0f, 0.0f);
        m_effect.m_life = 1000;
    }
    // The recorder is shared beyond this fixture, so it is taken out again after each test.
    void TearDown() override { SetStandInRecorder(nullptr); }
    // The reference stays valid while the host's world holds the primitive; clearing the world
    // destroys it.
    CEffectPrimitive& Spawn(int kind) { return *m_effect.SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f); }
    // Ticks until the primitive ends or the count runs out; the ticks it lived.
    static int Run(CEffectPrimitive& p, int ticks) {
        // The tick that returns false is not counted although it still updates the primitive: a
        // life of 15 gives 15 here but 16 updates.
        int lived = 0;
        while (lived < ticks && p.OnProcess()) ++lived;
        return lived;
    }

    // Declared first and so destroyed last: the effect's end still finds its owner and the
    // primitives in the host's world.
    EffectTestHost m_host;
    CRenderObject m_owner;
    CEffect m_effect;
};

TEST_F(PrimitiveBand, TheBandOpensTravelsAndFadesOutByItsEnd) {
    CEffectPrimitive& band = Spawn(13);
    band.m_life = 15;
    band.m_anchorOffset = {0.0f, -10.0f, 0.0f};
    band.m_speed = 0.7f;
    // Over 15 ticks this takes away half of the starting speed, from 0.7 to 0.35.
    band.m_speedAccel = -0.5f * 0.7f / 15.0f;
    band.m_radiusA = band.m_radiusB = 1.5f;
    band.m_radiusBSpeed = 0.1f;
    band.m_heightSpeed = 0.5f;
    band.m_heightAccel = 0.2f;
    band.m_fadeOutAge = 10;
    // Its axis (row 1) along z: it travels toward -z.
    const float axisZ[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
    std::copy(std::begin(axisZ), std::end(axisZ), band.m_dirMatrix);
    EXPECT_EQ(Run(band, 100), 15);
    // Sixteen updates add 0.5 each, which is 8. The acceleration acts from the second update on,
    // 0.2 times 0 + 1 + ... + 15 = 120, which is 24, so the height is 32.
    EXPECT_NEAR(band.m_height, 0.5f * 16 + 0.2f * (15 * 16 / 2), 1e-3f);
    EXPECT_NEAR(band.m_radiusB, 1.5f + 0.1f * 16, 1e-4f);
    EXPECT_LT(band.m_pos.z, 20.0f - 5.0f);
    EXPECT_FLOAT_EQ(band.m_pos.y, -10.0f);
    EXPECT_FLOAT_EQ(band.m_pos.x, 10.0f);
    EXPECT_LT(band.m_alpha, 1.0f);
}

TEST_F(PrimitiveBand, HeightIsCappedAndFlagOneShrinksTheTopRingToNothing) {
    CEffectPrimitive& band = Spawn(13);
    band.m_life = 20;
    band.m_heightSpeed = 10.0f;
    // At 10 per tick the height would be 30 on the third tick and is held at 25.
    band.m_heightMax = 25.0f;
    band.m_radiusB = 4.0f;
    band.m_flags = 1;
    band.m_fadeOutAge = 10;
    // Nine ticks stay short of m_fadeOutAge, so the top radius must still be whole; it shrinks
    // only after that age.
    Run(band, 9);
    EXPECT_EQ(band.m_height, 25.0f);
    EXPECT_EQ(band.m_radiusB, 4.0f);
    Run(band, 100);
    EXPECT_NEAR(band.m_radiusB, 0.0f, 1e-4f);
    // The shrinking must stop at zero and not turn the radius negative.
    EXPECT_GE(band.m_radiusB, 0.0f);
}

TEST_F(PrimitiveBand, TheBandDrawsAQuadPerCornerAngleAndBoundsTheOddOnes) {
    CRenderer renderer(0, nullptr);
    renderer.SetScreenSize(640, 480);
    g_renderer = &renderer;
    C3dMatrix view;
    view.t2 = 100.0f;
    // The count is 360 divided by the corner angle, rounded up: 7 gives 51.4 and so 52, and 720
    // gives 1. Zero, negative, tiny and NaN angles all give the limit of 120, which keeps the
    // drawing loop bounded.
    const struct {
        float corner;
        std::size_t quads;
    } cases[] = {{36.0f, 10}, {45.0f, 8}, {7.0f, 52}, {720.0f, 1}, {0.0f, 120}, {-5.0f, 120}, {1e-6f, 120},
                 {std::numeric_limits<float>::quiet_NaN(), 120}};
    for (const auto& c : cases) {
        CEffectPrimitive& band = Spawn(13);
        band.m_radiusA = 2.0f;
        band.m_radiusB = 5.0f;
        band.m_height = 5.0f;
        band.m_cornerAngle = c.corner;
        band.OnProcess();
        // Cleared for each case, so the list holds the quads of this band alone.
        renderer.ClearRenderLists();
        band.Render(view);
        EXPECT_EQ(renderer.ListSize(CRenderer::ListForFlags(static_cast<std::uint32_t>(band.m_renderFlags))), c.quads)
            << c.corner;
    }
    renderer.ClearRenderLists();
    // The renderer is a local, so the global pointer must not outlive it.
    g_renderer = nullptr;
}

TEST_F(PrimitiveBand, SparksFlyAlongTheirDirectionAndSlowDown) {
    CEffectPrimitive& spark = Spawn(5);
    spark.m_life = 10;
    spark.m_speed = 1.0f;
    spark.m_speedAccel = -0.1f;
    spark.m_size = 1.0f;
    spark.m_sizeSpeed = -0.2f;
    EXPECT_EQ(Run(spark, 100), 10);
    // Row 2 of the identity is +z: 1.0 + 0.9 + ... + 0.0 (eleven ticks).
    EXPECT_NEAR(spark.m_pos.z, 20.0f + 5.5f, 1e-3f);
    // The size loses 0.2 per tick, reaches 0 after five and is held there for the ticks that
    // follow.
    EXPECT_EQ(spark.m_size, 0.0f);
}

TEST_F(PrimitiveBand, SparkFlags) {
    CEffectPrimitive& accel = Spawn(5);
    accel.m_flags = 0x400;
    accel.m_accel = {0.5f, 0.0f, 0.0f};
    Run(accel, 3);
    // Velocities 0, 0.5, 1.0 added in turn.
    EXPECT_NEAR(accel.m_pos.x, 10.0f + 1.5f, 1e-4f);

    CEffectPrimitive& drift = Spawn(5);
    drift.m_flags = 2;
    drift.m_drift = {0.0f, -1.0f, 0.0f};
    // Flag 2 adds m_drift to the position on each tick, so four ticks give -4.
    Run(drift, 4);
    EXPECT_NEAR(drift.m_pos.y, -4.0f, 1e-4f);

    // Flag 0x100 ends the spark once it is within 3 units of the target.
    m_effect.m_target = {10.0f, 0.0f, 30.0f};
    CEffectPrimitive& homing = Spawn(5);
    homing.m_flags = 0x100;
    homing.m_speed = 1.0f;
    // The spark starts 10 units from the target and nears it by 1 per tick. After 7 ticks 3 units
    // are left, and the next tick ends it.
    EXPECT_EQ(Run(homing, 100), 7);
}

TEST_F(PrimitiveBand, ThrownSparksBounceOnTheGroundWithASound) {
    CEffectPrimitive& coin = Spawn(6);
    coin.m_life = 200;
    // Negative y is up: the coin rises at 2 units per tick, and the acceleration turns it back
    // after eight ticks.
    coin.m_riseSpeed = -2.0f;
    coin.m_riseAccel = 0.25f;
    coin.m_bounceSound = 1;
    float lowest = 0.0f;
    int bounces = 0;
    float previousSpeed = coin.m_riseSpeed;
    for (int tick = 0; tick < 60; ++tick) {
        coin.OnProcess();
        EXPECT_LE(coin.m_pos.y, 0.0f) << tick;  // never below the ground
        lowest = std::min(lowest, coin.m_pos.y);
        // A bounce shows as a speed that was downward (positive) before the tick and is upward
        // after it.
        if (previousSpeed > 0.0f && coin.m_riseSpeed < 0.0f) ++bounces;
        previousSpeed = coin.m_riseSpeed;
    }
    EXPECT_LT(lowest, -5.0f);
    EXPECT_GE(bounces, 2);
    ASSERT_FALSE(m_host.waves.empty());
    EXPECT_EQ(m_host.waves.size(), static_cast<std::size_t>(bounces));
    // Only the first 14 characters are compared, so the rest of the file name may differ between
    // bounces.
    for (const auto& w : m_host.waves) EXPECT_EQ(w.file.compare(0, 14, "effect\\EF_Coin"), 0) << w.file;

    // Without the sound flag it bounces silently.
    m_host.waves.clear();
    // m_bounceSound is left at its default here.
    CEffectPrimitive& quiet = Spawn(6);
    quiet.m_riseSpeed = -2.0f;
    quiet.m_riseAccel = 0.25f;
    Run(quiet, 60);
    EXPECT_TRUE(m_host.waves.empty());
}

TEST_F(PrimitiveBand, TheTrailStartsAtThePrimitiveAndFollowsItFainterAndSmaller) {
    CEffectPrimitive& spark = Spawn(5);
    spark.m_trailCount = 3;
    spark.m_speed = 1.0f;
    spark.m_size = 2.0f;
    spark.m_alpha = 240.0f;
    // This puts all three records at the primitive's present place, so the trail does not start at
    // the origin.
    EXPECT_EQ(spark.SyncSubEntries(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spark.m_trail[i].m_pos.z, 20.0f) << i;
    Run(spark, 3);
    // Positions of the last three ticks, newest first.
    EXPECT_FLOAT_EQ(spark.m_trail[0].m_pos.z, 23.0f);
    EXPECT_FLOAT_EQ(spark.m_trail[1].m_pos.z, 22.0f);
    EXPECT_FLOAT_EQ(spark.m_trail[2].m_pos.z, 21.0f);
    EXPECT_FLOAT_EQ(spark.m_trail[0].m_alpha, 240.0f);
    // Each record loses a third of the alpha per place: 240, 160, 80.
    EXPECT_FLOAT_EQ(spark.m_trail[1].m_alpha, 160.0f);
    EXPECT_FLOAT_EQ(spark.m_trail[2].m_alpha, 80.0f);
    // The size falls half as fast as the alpha: the last record loses two thirds of 2, halved, and
    // is left with about 1.33.
    EXPECT_FLOAT_EQ(spark.m_trail[2].m_size, 2.0f - 2.0f * 2.0f / 3.0f * 0.5f);
    EXPECT_EQ(spark.m_trail[2].m_argb >> 24, 80u);
}

TEST_F(PrimitiveBand, TrailCountsOutsideTheRecordsAreKeptWithinThem) {
    for (int count : {0, -4, 51, 100000}) {
        CEffectPrimitive& spark = Spawn(5);
        spark.m_trailCount = count;
        // The count that comes back is the one kept, at least one record and at most
        // kTrailRecords.
        const int kept = spark.SyncSubEntries();
        EXPECT_GE(kept, 1) << count;
        EXPECT_LE(kept, kTrailRecords) << count;
        // Ticking on makes the trail code use the kept count on the real records.
        Run(spark, 3);
    }
}

TEST_F(PrimitiveBand, HitBurstsSpawnSparksWhoseTrailStartsAtTheEffect) {
    CEffect burst;
    burst.Init(&m_owner, 2, 0.0f, 0.0f, 0.0f);
    // Emptied before the step, so that only the burst's own primitives are counted.
    m_host.world.clear();
    burst.OnProcess();
    int sparks = 0;
    for (const auto& object : m_host.world) {
        auto* p = dynamic_cast<CEffectPrimitive*>(object.get());
        // The world may hold other objects and other kinds; only the sparks matter here.
        if (!p || p->m_kind != 5) continue;
        ++sparks;
        EXPECT_EQ(p->m_trailCount, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p->m_trail[i].m_pos.x, 10.0f);
        // Each spark lives out its life.
        const int life = p->m_life;
        EXPECT_EQ(Run(*p, 1000), life);
    }
    EXPECT_EQ(sparks, 8);
}

}  // namespace
