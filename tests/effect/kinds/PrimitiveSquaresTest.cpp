// The flat-square kinds and the cross of rising walls: colours, blends and
// copies by size, how a square breathes and turns, the ticks of each process
// routine, and the walls' shape, rise, fade and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/kinds/CardFixture.h"

namespace {

using SquareKindTest = CardFixture;

// Sizes are matched exactly: 113.5 and -1 fall through to plain white with BLEND_ONE, so a size
// must not be cut down to a whole number before the match. Four faces instead of two mean the
// square is drawn as two copies.
TEST_F(SquareKindTest, SizeChoosesColourBlendDepthAndCopies) {
    struct Case {
        float size;
        int faces;
        std::uint32_t rgb;
        BlendFactor dest;
        bool onTop;
    };
    const Case cases[] = {
        {101.0f, 4, 0xFF0000, BLEND_ONE, false},       {102.0f, 2, 0xFFFF00, BLEND_ONE, false},
        {111.0f, 2, 0x3737FF, BLEND_ONE, false},       {112.0f, 2, 0x69E169, BLEND_ONE, false},
        {100.0f, 4, 0xFFFFFF, BLEND_ONE, false},       {110.0f, 2, 0xFFFFFF, BLEND_INVSRCALPHA, false},
        {113.0f, 2, 0x0505FF, BLEND_ONE, true},        {114.0f, 2, 0x9B0505, BLEND_ONE, true},
        {15.0f, 2, 0x23FF23, BLEND_ONE, false},        {17.0f, 2, 0x6969FF, BLEND_ONE, false},
        {18.0f, 2, 0x2323FF, BLEND_ONE, false},        {0.0f, 2, 0xFFFFFF, BLEND_INVSRCALPHA, false},
        {5.0f, 2, 0xFFFFFF, BLEND_ONE, false},         {113.5f, 2, 0xFFFFFF, BLEND_ONE, false},
        {-1.0f, 2, 0xFFFFFF, BLEND_ONE, false},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(26);
        p.m_size = c.size;
        EffectRing& ring = p.m_ring[1];
        ring.active = 1;
        ring.alpha = 200;
        ring.radius = 10.0f;
        ASSERT_EQ(Draw(p), c.faces) << c.size;
        for (int f = 0; f < c.faces; ++f) {
            EXPECT_EQ(p.m_tri[f].v[0].diffuse, 0xC8000000u | c.rgb) << c.size;
            EXPECT_EQ(p.m_tri[f].destBlend, c.dest) << c.size;
            EXPECT_EQ(p.m_tri[f].v[1].z == 1e-9f, c.onTop) << c.size;
        }
    }
}

// The half diagonal is radius * (0.9 + 0.1 * sin(tilt)): tilt 90 gives 1.0, 0 and 180 give 0.9,
// 270 gives 0.8. A tilt of -90 has to give the same 0.8 as 270, so negative angles must work too.
TEST_F(SquareKindTest, SquaresBreatheWithTheTiltAndTurnOnlyForSomeSizes) {
    struct Case {
        float size, variant;
        int record, tilt, startAngle;
        float scale;  // half diagonal over the radius
        int angle;    // of the first corner
    };
    // Rows that turn take the first corner from startAngle, reduced to 0-359 (400 becomes 40). The
    // others ignore it and stand at 23 degrees times the record index: size 5 in record 2 gives
    // 46, size 4 with variant 0 in record 1 gives 23, size 101 in record 3 gives 69. Variant 4
    // lets size 4 follow startAngle again.
    const Case cases[] = {
        {110.0f, 0.0f, 0, 90, 30, 1.0f, 30},  {110.0f, 0.0f, 0, 270, 30, 0.8f, 30}, {110.0f, 0.0f, 0, 0, 30, 0.9f, 30},
        {110.0f, 0.0f, 0, 180, 30, 0.9f, 30}, {110.0f, 0.0f, 0, -90, 30, 0.8f, 30}, {5.0f, 0.0f, 2, 90, 30, 1.0f, 46},
        {4.0f, 4.0f, 1, 90, 200, 1.0f, 200},  {4.0f, 0.0f, 1, 90, 200, 1.0f, 23},   {0.0f, 0.0f, 3, 90, 300, 1.0f, 300},
        {100.0f, 0.0f, 3, 90, 10, 1.0f, 10},  {101.0f, 0.0f, 3, 90, 10, 1.0f, 69},  {120.0f, 0.0f, 3, 90, 400, 1.0f, 40},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(26);
        p.m_pos = {5.0f, 0.0f, -5.0f};
        p.m_size = c.size;
        EffectRing& ring = p.m_ring[c.record];
        ring.active = 1;
        ring.alpha = 100;
        ring.radius = 10.0f;
        ring.tilt = static_cast<std::int16_t>(c.tilt);
        ring.startAngle = static_cast<std::int16_t>(c.startAngle);
        ring.segValue[0] = -2.0f;
        ring.segValue[4] = c.variant;
        ASSERT_GE(Draw(p), 2);
        const float s = 10.0f * c.scale;
        const int a = c.angle;
        ExpectAt(p.m_tri[0].v[0], C3dVector{s * g_cosTable[a], -2.0f, s * g_sinTable[a]} + p.m_pos, "first corner");
        // v[0] and v[2] are opposite corners, so the two checks together fix size, direction and
        // centre. The remainder keeps the table index below 360: 300 + 180 becomes 120.
        const int opposite = (a + 180) % 360;
        ExpectAt(p.m_tri[0].v[2], C3dVector{s * g_cosTable[opposite], -2.0f, s * g_sinTable[opposite]} + p.m_pos,
                 "third corner");
    }
}

TEST_F(SquareKindTest, EachKindTurnsPulsesOrFadesItsRecords) {
    struct Case {
        int kind;
        float size, variant;
        std::uint8_t active;
        int ticks;
        int startAngle, tilt, alpha;
        int startAfter, tiltAfter, alphaAfter;
    };
    // Kind 26 turns by 1 a tick, backwards for variant 14 and forwards for variant 0. Kind 28
    // moves the tilt by 3, wrapping 358 to 1. Kind 39 adds 6 to startAngle and 3 to the tilt for
    // variant 4, only 1 to the tilt for variant 2, and leaves a record with active 0 alone. Kind
    // 88 at size 113 gains 6 alpha a tick up to 60 at tick 10, then drops by 1 a tick, so tick 12
    // shows 58.
    const Case cases[] = {
        {26, 0.0f, 14.0f, 1, 1, 0, 0, 50, 359, 0, 50},    {26, 0.0f, 0.0f, 0, 2, 359, 0, 50, 1, 0, 50},
        {28, 0.0f, 0.0f, 0, 1, 10, 358, 50, 10, 1, 50},   {39, 0.0f, 4.0f, 1, 1, 357, 0, 50, 3, 3, 50},
        {39, 0.0f, 2.0f, 1, 2, 357, 359, 50, 357, 1, 50}, {39, 0.0f, 4.0f, 0, 3, 357, 0, 50, 357, 0, 50},
        {67, 0.0f, 0.0f, 1, 4, 0, 0, 10, 0, 0, 8},        {67, 0.0f, 0.0f, 0, 3, 0, 0, 1, 0, 0, 0},
        {88, 113.0f, 0.0f, 1, 10, 0, 0, 0, 0, 0, 60},     {88, 113.0f, 0.0f, 1, 12, 0, 0, 0, 0, 0, 58},
        {88, 0.0f, 0.0f, 7, 10, 0, 0, 0, 0, 0, 20},       {88, 0.0f, 0.0f, 200, 10, 0, 0, 0, 0, 0, 0},
        {88, 0.0f, 0.0f, 1, 40, 0, 0, 0, 0, 0, 0},        {161, 0.0f, 0.0f, 0, 6, 0, 0, 100, 0, 18, 92},
        {161, 0.0f, 0.0f, 1, 7, 0, 355, 100, 0, 16, 84},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(c.kind);
        // With a life of 30, kind 161 shows alpha 92 after six ticks and 84 after seven, which
        // fits a fade of 8 a tick from the sixth on. Its tilt gains 3 a tick: 355 + 21 wraps to
        // 16.
        p.m_life = c.kind == 161 ? 30 : 100;
        p.m_size = c.size;
        for (int r = 0; r < 2; ++r) {
            EffectRing& ring = p.m_ring[r];
            ring.active = c.active;
            ring.segValue[4] = c.variant;
            ring.startAngle = static_cast<std::int16_t>(c.startAngle);
            ring.tilt = static_cast<std::int16_t>(c.tilt);
            ring.alpha = static_cast<std::int16_t>(c.alpha);
            ring.radius = 2.0f;
        }
        for (int i = 0; i < c.ticks; ++i) ASSERT_TRUE(p.OnProcess());
        EXPECT_EQ(p.m_ring[0].startAngle, c.startAfter) << c.kind << " after " << c.ticks;
        EXPECT_EQ(p.m_ring[0].tilt, c.tiltAfter) << c.kind << " after " << c.ticks;
        EXPECT_EQ(p.m_ring[0].alpha, c.alphaAfter) << c.kind << " after " << c.ticks;
        // Growth compounds by 7 per cent a tick: radius 2 is about 3.93 after ten. The tolerance
        // scales with the radius because rounding builds up over the multiplications.
        if (c.kind == 88 && c.active == 1) {
            EXPECT_NEAR(p.m_ring[0].radius, 2.0f * std::pow(1.07f, static_cast<float>(c.ticks)),
                        1e-4f * p.m_ring[0].radius);
        }
    }
}

TEST_F(SquareKindTest, SquaresFollowTheirEffect) {
    for (int kind : {26, 28, 39, 67, 88, 161}) {
        CEffectPrimitive& p = Spawn(kind);
        m_effect.m_pos = {7.0f, -1.0f, 3.0f};
        m_host.ticks = kind == 28 || kind == 161 ? 0 : 1;  // these two follow on passes without ticks too
        p.OnProcess();
        EXPECT_FLOAT_EQ(p.m_pos.x, 7.0f) << kind;
        EXPECT_FLOAT_EQ(p.m_pos.z, 3.0f) << kind;
        // The effect and the host are shared by every kind in the loop, so both are put back
        // before the next Spawn.
        m_effect.m_pos = {};
        m_host.ticks = 1;
    }
}

class WallCrossTest : public CardFixture {
protected:
    // The grand cross as the script sets it up.
    CEffectPrimitive& Cross(float size) {
        CEffectPrimitive& p = Spawn(34);
        // Longer than the 400 ticks the rise test allows, so a wall that ends there does so
        // through its own record and not through the life.
        p.m_life = 1000;
        StartGrandCross(p, size, 200, 120.0f);
        return p;
    }
};

TEST_F(WallCrossTest, FourWallsOfEightQuadsRoundTheirOffsets) {
    CEffectPrimitive& p = Cross(1.0f);
    p.m_pos = {100.0f, 0.0f, 50.0f};
    for (EffectRing& ring : p.m_ring)
        for (float& h : ring.segValue) h = 50.0f;
    // Four walls of eight quads, two triangles each. A wall takes 16 faces in record order, so
    // face 14 opens its last quad and face 16 the second wall.
    ASSERT_EQ(Draw(p), 64);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0xC8FFAFAFu) << "preset 1";
    EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
    const float r = 19.9f;
    // Record 0: from 180 to 260 degrees round (23, 23), the side towards the centre.
    ExpectAt(p.m_tri[0].v[0], C3dVector{r * g_cosTable[180] + 23.0f, 0.0f, r * g_sinTable[180] + 23.0f} + p.m_pos,
             "first inner point");
    ExpectAt(p.m_tri[14].v[1], C3dVector{r * g_cosTable[260] + 23.0f, 0.0f, r * g_sinTable[260] + 23.0f} + p.m_pos,
             "last inner point");
    // Upright: the outer point stands the height straight over the inner one.
    ExpectAt(p.m_tri[0].v[2],
             C3dVector{r * g_cosTable[190] + 23.0f, -50.0f * g_sinTable[90], r * g_sinTable[190] + 23.0f} + p.m_pos,
             "outer point");
    // Record 1 starts at 90 round (23, -23).
    ExpectAt(p.m_tri[16].v[0], C3dVector{r * g_cosTable[90] + 23.0f, 0.0f, r * g_sinTable[90] - 23.0f} + p.m_pos,
             "second wall");

    CEffectPrimitive& dark = Cross(12.0f);
    ASSERT_EQ(Draw(dark), 64);
    EXPECT_EQ(dark.m_tri[0].v[0].diffuse, 0xC8323232u) << "preset 12";
    EXPECT_EQ(dark.m_tri[0].destBlend, BLEND_INVSRCALPHA);
}

TEST_F(WallCrossTest, LeaningWallsMirrorTheirLeanOnRecordsOneAndThree) {
    struct Case {
        int record, theta;
        int beta;
    };
    // Records 0 and 2 lean along 90 - theta: 90 - 30 is 60, and 90 - 100 is -10, or 350. Records 1
    // and 3 add 180 to that, giving 240 and 170.
    const Case cases[] = {{0, 30, 60}, {1, 30, 240}, {2, 100, 350}, {3, 100, 170}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(34);
        EffectRing& ring = p.m_ring[c.record];
        ring.active = 1;
        ring.arc = 90;
        ring.radius = 10.0f;
        ring.tilt = 0;
        ring.alpha = 100;
        // Arc 90 makes steps of 10 degrees and v[2] lies one step past the start, so starting 10
        // early puts it at theta. Tilt 0 lays the wall flat and turns its height of 5 into a
        // sideways lean.
        ring.startAngle = static_cast<std::int16_t>(c.theta - 10);
        for (float& h : ring.segValue) h = 5.0f;
        ASSERT_EQ(Draw(p), 16);
        const C3dVector inner{10.0f * g_cosTable[c.theta], 0.0f, 10.0f * g_sinTable[c.theta]};
        const C3dVector lean{5.0f * g_cosTable[c.beta], 0.0f, 5.0f * g_sinTable[c.beta]};
        ExpectAt(p.m_tri[0].v[2], inner + lean, "outer point");
    }
}

TEST_F(WallCrossTest, ArcsThatCannotStepDrawNothing) {
    // The step is a ninth of the arc in whole degrees: 8 / 9 is 0 and -90 gives -10. Without a
    // step above 0 there are no faces.
    for (int arc : {0, 1, 8, -90}) {
        CEffectPrimitive& p = Cross(1.0f);
        for (EffectRing& ring : p.m_ring) ring.arc = static_cast<std::int16_t>(arc);
        EXPECT_EQ(Draw(p), 0) << arc;
    }
    CEffectPrimitive& p = Cross(1.0f);
    p.m_ring[0].arc = 360;  // points 0, 40 .. 320
    p.m_ring[1].active = p.m_ring[2].active = p.m_ring[3].active = 0;
    // Nine points 40 degrees apart make eight quads; the gap from 320 back to 0 stays open.
    EXPECT_EQ(Draw(p), 16);
}

// Alpha rises by 10 for nine ticks, then falls by 1 a tick. Record 0 goes from 255 to 345 at tick
// 9 and reaches 0 at 354; record 1 goes from -80 to 10 and reaches 0 at 19. A wall switches off
// once its alpha is gone and its age is past 30.
TEST_F(WallCrossTest, WallsRiseFadeAndEndOnTheirOwn) {
    CEffectPrimitive& p = Cross(1.0f);
    p.m_ring[0].alpha = 255;
    p.m_ring[1].alpha = -80;  // peaks at 10 and runs out at age 19
    m_effect.m_pos = {30.0f, 0.0f, 30.0f};
    int endedAt = 0, peak = 0;
    for (int tick = 1; tick <= 400 && p.m_ring[0].active; ++tick) {
        ASSERT_TRUE(p.OnProcess());
        const EffectRing& ring = p.m_ring[0];
        peak = std::max<int>(peak, ring.alpha);
        if (tick == 90) {
            EXPECT_NEAR(ring.segValue[20], 120.0f, 1e-3f);
        }
        if (tick == 30) {
            EXPECT_NEAR(ring.segValue[0], 120.0f * g_sinTable[30], 1e-3f);
            EXPECT_NEAR(ring.radius, 19.9f - 0.3f, 1e-4f);
            // Record 1 ran out at age 20 but stays on until its age passes 30.
            EXPECT_EQ(p.m_ring[1].active, 1);
            EXPECT_EQ(p.m_ring[1].alpha, 0);
            // Running out puts the radius back to 20; a wall still shrinking by 0.01 a tick would
            // be at 19.6 here.
            EXPECT_FLOAT_EQ(p.m_ring[1].radius, 20.0f);
        }
        if (tick == 31) {
            EXPECT_EQ(p.m_ring[1].active, 0);
        }
        endedAt = tick;
    }
    EXPECT_EQ(peak, 345);
    EXPECT_EQ(endedAt, 354);
    EXPECT_FLOAT_EQ(p.m_ring[0].radius, 20.0f);
    EXPECT_EQ(p.m_ring[0].tilt, 90);
    EXPECT_FLOAT_EQ(p.m_pos.x, 0.0f) << "the walls stay where they rose";
}

}  // namespace
