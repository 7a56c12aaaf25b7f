// The single band kinds: pending values, the target and ground tests, the
// texture scroll, the height swing, the colour cycle and the faces drawn.
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using BandKindTest = PrimitiveFixture;

TEST_F(BandKindTest, PendingValuesReplaceOnlyWhatTheySetAtTheirAge) {
    struct Case {
        int kind;
        bool resetAfter;
    };
    for (const Case& c : {Case{15, true}, Case{16, true}, Case{22, false}}) {
        CEffectPrimitive& p = Spawn(c.kind);
        p.m_pendingAge = 1;
        p.m_widthSpeed = 2.0f;
        p.m_nextWidthSpeed = kNoChange;
        p.m_nextSpeed = 3.0f;
        p.m_nextVelocityAccel = {kNoChange, 1.0f, kNoChange};
        p.m_age = 1;
        p.OnProcess();
        EXPECT_FLOAT_EQ(p.m_widthSpeed, 2.0f) << c.kind;
        EXPECT_FLOAT_EQ(p.m_speed, 3.0f) << c.kind;
        EXPECT_FLOAT_EQ(p.m_halfWidth, 2.0f) << c.kind;
        EXPECT_EQ(p.m_pendingDone, c.resetAfter ? 1 : 0) << c.kind;
        EXPECT_FLOAT_EQ(p.m_nextSpeed, c.resetAfter ? kNoChange : 3.0f) << c.kind;
        // Only the anchored kind takes the pending velocity growth.
        EXPECT_FLOAT_EQ(p.m_velocityAccel.y, c.resetAfter ? 0.0f : 1.0f) << c.kind;
    }
}

TEST_F(BandKindTest, BandsEndAtTheTargetAndLandOnTheGround) {
    // The target test: the band ends on the tick that starts within 3.0 of the target.
    CEffectPrimitive& p = Spawn(15);
    p.m_flags = 0x100 | 0x400;
    m_effect.m_target = {10.0f, 0.0f, 0.0f};
    p.m_speed = 1.0f;
    p.m_matrix[11] = 0.0f;
    // The velocity follows the motion matrix's z row: aim it along +x.
    p.m_matrix[6] = 1.0f, p.m_matrix[8] = 0.0f;
    int ticks = 0;
    while (p.OnProcess() && ticks < 50) ++ticks;
    EXPECT_EQ(p.m_hitTarget, 1);
    EXPECT_EQ(ticks, 7);  // the eighth tick starts at x = 7, within 3.0

    // The ground test: below the surface it stops, tells its script and lives 25 ticks more.
    CEffectPrimitive& q = Spawn(16);
    q.m_flags = 0x4;
    q.m_life = 500;
    q.m_speed = 2.0f;
    q.m_matrix[6] = 0.0f, q.m_matrix[7] = 1.0f, q.m_matrix[8] = 0.0f;  // falls along +y
    m_effect.m_state = 0;
    q.OnProcess();
    EXPECT_EQ(q.m_flags & 0x4u, 0u);
    EXPECT_FLOAT_EQ(q.m_speed, 0.0f);
    EXPECT_EQ(m_effect.m_state, 1);
    EXPECT_EQ(q.m_age, 476);  // 25 left, then this tick's own step
    int left = 0;
    while (q.OnProcess() && left < 100) ++left;
    EXPECT_EQ(left, 24);
}

TEST_F(BandKindTest, ScrollSwingAndColourCycleStepByTick) {
    CEffectPrimitive& p = Spawn(15);
    p.m_flags = 0x2;
    for (int i = 0; i < 12; ++i) {
        const int n = i % 10;
        p.OnProcess();
        EXPECT_NEAR(p.m_uvMin, 0.1f * static_cast<float>(n), 1e-5f) << i;
        EXPECT_NEAR(p.m_uvMax, 0.1f * static_cast<float>(n) + 1.0f, 1e-5f) << i;
    }

    // The height grows for ten ticks and shrinks for ten; above its maximum it stops, not lowered.
    CEffectPrimitive& s = Spawn(15);
    s.m_flags = 0x20;
    s.m_flipInterval = 10;
    s.m_heightSpeed = 1.0f;
    s.m_age = 1;
    for (int i = 0; i < 10; ++i) s.OnProcess();
    EXPECT_FLOAT_EQ(s.m_heightSize, 10.0f);
    for (int i = 0; i < 10; ++i) s.OnProcess();
    EXPECT_FLOAT_EQ(s.m_heightSize, 0.0f);
    s.OnProcess();
    EXPECT_FLOAT_EQ(s.m_heightSize, 1.0f);
    CEffectPrimitive& tall = Spawn(16);
    tall.m_heightMax = 5.0f;
    tall.m_heightSize = 4.5f;
    tall.m_heightSpeed = 1.0f;
    tall.OnProcess();
    tall.OnProcess();
    EXPECT_FLOAT_EQ(tall.m_heightSize, 5.5f);
    EXPECT_FLOAT_EQ(tall.m_heightSpeed, 0.0f);

    // The colour cycle pauses at 254 for the hold ticks, then wraps.
    CEffectPrimitive& c = Spawn(22);
    c.m_flags = 0x800;
    c.m_red = 250;
    c.m_redSpeed = 2;
    c.m_holdTicks = 3;
    const int reds[] = {252, 254, 254, 254, 0, 2};
    for (int red : reds) {
        c.OnProcess();
        EXPECT_EQ(c.m_red, red);
    }
    // Without the cycle red wraps and green is clamped.
    CEffectPrimitive& w = Spawn(15);
    w.m_red = 250, w.m_redSpeed = 10, w.m_green = 250, w.m_greenSpeed = 10;
    w.OnProcess();
    EXPECT_EQ(w.m_red, 0);
    EXPECT_EQ(w.m_green, 255);
}

TEST_F(BandKindTest, BandsDrawTheirFacesWithAClampedAlpha) {
    struct Case {
        int kind, faces;
    };
    for (const Case& c : {Case{15, 2}, Case{16, 4}, Case{22, 2}}) {
        CEffectPrimitive& p = Spawn(c.kind);
        p.m_halfWidth = 5.0f;
        p.m_heightSize = 8.0f;
        p.m_alpha = 400.0f;
        p.m_argb = 0x20FFFFFFu;
        p.m_motion = 7;  // past the texture count: the blank texture
        ASSERT_EQ(Draw(p), c.faces) << c.kind;
        EXPECT_EQ(p.m_tri[0].v[0].diffuse >> 24, 255u) << c.kind;
    }
    // The screen quad grows right and up from the projected point.
    CEffectPrimitive& p = Spawn(22);
    p.m_halfWidth = 5.0f;
    p.m_heightSize = 8.0f;
    ASSERT_EQ(Draw(p), 2);
    const TLVertex* v = p.m_tri[0].v;
    EXPECT_GT(v[1].x, v[0].x);
    EXPECT_LT(v[2].y, v[0].y);
    EXPECT_FLOAT_EQ(v[0].z, 0.8f);
}

}  // namespace
