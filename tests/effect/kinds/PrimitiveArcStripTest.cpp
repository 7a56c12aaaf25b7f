// The arc and ring strip kinds: their records' ticks, the segments each band
// draws, a closed band's last points and the texture strips of the segments.
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using ArcStripTest = PrimitiveFixture;

// Fills record 0 with values that give a visible band: the alpha of 120 matters because kind 73
// draws nothing at alpha 0, and every segValue entry gets the same 4.0. The record comes back by
// reference, so a test can change a single field afterwards, such as alpha or startAngle.
EffectRing& Band(CEffectPrimitive& p, int arc) {
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.alpha = 120;
    ring.arc = static_cast<std::int16_t>(arc);
    ring.radius = 20.0f;
    ring.height = 6.0f;
    for (float& w : ring.segValue) w = 4.0f;
    return ring;
}

TEST_F(ArcStripTest, BandsDrawASegmentBetweenEachTwoPoints) {
    struct Case {
        int kind;
        int arc;
        int faces;
    };
    // The counts follow from whole-degree steps and two faces per segment. For kind 62 an arc of
    // 360 has points at 0, 17 .. 357, so 21 segments and 42 faces; an arc of 120 has steps of 5 up
    // to 115, so 23 segments and 46 faces, more than the full circle.
    const Case cases[] = {
        {62, 360, 42},  // steps of 17 below 360: 22 points
        {62, 120, 46},  {62, 0, 0},   {62, -10, 0}, {62, 10, 0},   // a step of 0 draws nothing
        {73, 360, 40},  {73, 0, 0},   {73, 19, 0},  {73, -40, 0},
        {74, 360, 218},  // ten passes of 11 points, joined
        {74, 9, 0},     {77, 180, 40}, {91, 180, 40}, {77, 0, 0},   {91, -1, 0},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(c.kind);
        Band(p, c.arc);
        EXPECT_EQ(Draw(p), c.faces) << c.kind << " arc " << c.arc;
    }
    // A flash ring without alpha draws nothing.
    CEffectPrimitive& p = Spawn(73);
    Band(p, 360).alpha = 0;
    EXPECT_EQ(Draw(p), 0);
}

TEST_F(ArcStripTest, AClosedWallEndsAtItsStartAndStripsFollowThePointNumbers) {
    CEffectPrimitive& wall = Spawn(62);
    Band(wall, 360).startAngle = 30;
    // Segment s starts at face 2s, so face 40 below opens segment 20, the last of 21. The assert
    // stops the test before it reads faces that were not drawn.
    ASSERT_EQ(Draw(wall), 42);
    // Points 20 and 21 both sit at the start: the last segment has no length.
    const PrimitiveFace& last = wall.m_tri[40];
    EXPECT_FLOAT_EQ(last.v[0].x, last.v[1].x);
    EXPECT_FLOAT_EQ(last.v[0].y, last.v[1].y);
    EXPECT_FLOAT_EQ(wall.m_tri[0].v[0].tu, 0.0f);
    // A segment's strip starts at its number over 21, but the number stops at 19, so segments 19
    // and 20 share one strip.
    EXPECT_FLOAT_EQ(wall.m_tri[38].v[0].tu, 19.0f / 21.0f);
    EXPECT_FLOAT_EQ(wall.m_tri[40].v[0].tu, 19.0f / 21.0f);

    // The ring of ten passes numbers on: the second pass from 10, the later ones all 19.
    CEffectPrimitive& ring = Spawn(74);
    Band(ring, 360);
    ASSERT_EQ(Draw(ring), 218);
    EXPECT_FLOAT_EQ(ring.m_tri[18].v[0].tu, 9.0f / 21.0f);
    EXPECT_FLOAT_EQ(ring.m_tri[20].v[0].tu, 10.0f / 21.0f);
    // Face 60 opens segment 30. Without the stop at 19 its coordinate would be 30/21, past the
    // edge of the texture.
    EXPECT_FLOAT_EQ(ring.m_tri[60].v[0].tu, 19.0f / 21.0f);
    EXPECT_FLOAT_EQ(ring.m_tri[216].v[0].tu, 19.0f / 21.0f);
}

TEST_F(ArcStripTest, GrowingWallsWidenFadeAndDriftByMode) {
    struct Case {
        int mode;
        int age, alpha, arc;  // before the tick
        int alphaAfter, arcAfter;
        float radiusAfter;
    };
    // The arc widens by 3 a tick up to the mode's limit, 120 for mode 1 and 180 for mode 2, so 119
    // ends at 120 and not at 122. Mode 1 gains 10 alpha at age 0 and loses 2 at age 30 but 5 at
    // age 1500; mode 2 still holds its alpha at age 20. Mode 3 neither fades nor drifts.
    const Case cases[] = {
        {1, 0, 0, 30, 10, 33, 5.0f},        {2, 0, 0, 178, 1, 180, 5.0f},      {1, 0, 0, 119, 10, 120, 5.0f},
        {1, 30, 100, 120, 98, 120, 5.1f},   {2, 60, 100, 180, 99, 180, 5.1f},  {2, 20, 100, 150, 100, 153, 5.1f},
        {1, 1500, 100, 120, 95, 120, 5.1f}, {3, 1500, 100, 120, 100, 120, 5.0f}, {0, 5, 245, 30, 250, 33, 5.0f},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(62);
        EffectRing& ring = p.m_ring[1];
        ring.active = 1;
        ring.facing = static_cast<std::int16_t>(c.mode);
        ring.age = c.age;
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        ring.arc = static_cast<std::int16_t>(c.arc);
        ring.radius = 5.0f;
        ring.startAngle = 357;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alphaAfter) << c.mode << " " << c.age;
        EXPECT_EQ(ring.arc, c.arcAfter) << c.mode << " " << c.age;
        EXPECT_FLOAT_EQ(ring.radius, c.radiusAfter) << c.mode << " " << c.age;
        // The turn of 5 degrees a tick is the same in all the modes: 357 + 5 wraps to 2.
        EXPECT_EQ(ring.startAngle, 2);
    }
}

TEST_F(ArcStripTest, FlashRingsRiseAndGoOutRingsOfPassesFadeInBandsTurn) {
    struct Case {
        int facing;
        int ticks;
        int alpha;
        bool active;
    };
    // Mode 0 gains 10 a tick for eight ticks, then loses 30: 80, 50, 20, and the next loss would
    // pass below 0, so alpha stops at 0 and the record switches itself off. Mode 1 climbs by 5 to
    // 40 and is off by tick 10.
    const Case cases[] = {{0, 8, 80, true}, {0, 9, 50, true},  {0, 11, 0, false},
                          {1, 8, 40, true}, {1, 10, 0, false}, {1, 3, 15, true}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(73);
        EffectRing& ring = p.m_ring[2];
        ring.active = 1;
        ring.facing = static_cast<std::int16_t>(c.facing);
        ring.tilt = -20;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alpha) << c.facing << " " << c.ticks;
        EXPECT_EQ(ring.active == 1, c.active) << c.facing << " " << c.ticks;
        EXPECT_EQ(ring.tilt, 0);
    }

    CEffectPrimitive& passes = Spawn(74);
    EffectRing& fading = passes.m_ring[0];
    fading.active = 1;
    // Thirty ticks also cover the hold: alpha reaches 10 at tick 10 and must still be there twenty
    // ticks later.
    for (int i = 0; i < 30; ++i) passes.OnProcess();
    EXPECT_EQ(fading.alpha, 10) << "in by 1 for ten ticks";

    CEffectPrimitive& band = Spawn(77);
    EffectRing& turning = band.m_ring[3];
    turning.active = 1;
    turning.startAngle = 355;
    // The turning speed is a float but the angle is whole degrees: 355 + 7.9 passes 360 and leaves
    // 2, the fraction lost.
    turning.segValue[1] = 7.9f;
    band.OnProcess();
    EXPECT_EQ(turning.startAngle, 2);

    CEffectPrimitive& tilted = Spawn(91);
    EffectRing& swaying = tilted.m_ring[0];
    swaying.active = 1;
    swaying.radius = 10.0f;
    swaying.tilt = 359;
    tilted.OnProcess();
    EXPECT_EQ(swaying.alpha, 2);
    EXPECT_FLOAT_EQ(swaying.radius, 10.1f);
    // The tilt step is not fixed, so both 359 + 1 and 359 + 2, wrapped, are accepted.
    EXPECT_TRUE(swaying.tilt == 0 || swaying.tilt == 1) << swaying.tilt;
    // With the tick above this makes 81: alpha has climbed to 50, held, and lost 2 on each of
    // ticks 71 to 81, which leaves 28.
    for (int i = 0; i < 80; ++i) tilted.OnProcess();
    EXPECT_EQ(swaying.alpha, 50 - 2 * 11) << "out by 2 after 70";
}

}  // namespace
