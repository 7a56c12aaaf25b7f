// The arc tube and stacked square kinds: how their paths are laid out and
// travel, the clamped path count, the segments and alphas the tubes draw,
// and the squares of the stack.
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using ArcTubeStackTest = PrimitiveFixture;

// Colour and alpha are read from a face's first vertex; diffuse keeps alpha in the top byte and
// red, green and blue below it.
std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }
int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

// Sets up a path record for the tube kinds. The number of segments travels as a float in pointB.y,
// which is why the tests can pass fractions, negative numbers and values no int can hold.
EffectRing& Path(CEffectPrimitive& p, float segments, int record = 0) {
    EffectRing& ring = p.m_ring[record];
    ring.active = 1;
    ring.alpha = 200;
    ring.height = 1.0f;
    ring.radius = 20.0f;
    ring.pointB = {1.0f, segments, 0.0f};
    return ring;
}

TEST_F(ArcTubeStackTest, SweepingArcWaitsMovesItsHeadAndShiftsThePath) {
    CEffectPrimitive& p = Spawn(100);
    EffectRing& ring = Path(p, 3.0f);
    ring.age = -1;
    p.OnProcess();  // age 0: still waiting
    EXPECT_FLOAT_EQ(ring.segValue[0], 0.0f);
    m_effect.m_pos = {4.0f, 5.0f, 6.0f};
    ring.segDone[0] = 7;
    // Each tick moves the head on by 6 and then shifts the path one place, with segDone moving
    // along. After three ticks the entries from 1 on read 18, 12, 6, 0, and the 7 put in
    // segDone[0] has reached segDone[3].
    for (int i = 0; i < 3; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[0], 18.0f);
    EXPECT_FLOAT_EQ(ring.segValue[1], 18.0f);
    EXPECT_FLOAT_EQ(ring.segValue[2], 12.0f);
    EXPECT_FLOAT_EQ(ring.segValue[3], 6.0f);
    EXPECT_FLOAT_EQ(ring.segValue[4], 0.0f);
    EXPECT_EQ(ring.segDone[3], 7);
    EXPECT_FLOAT_EQ(ring.pointA.x, 4.0f);
    // 177 + 6 would be 183, so this tick checks the stop at 180; the age of 40 also brings the
    // first loss of 5 alpha.
    ring.segValue[0] = 177.0f;
    ring.age = 40;
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[0], 180.0f);
    EXPECT_EQ(ring.alpha, 195);

    // Three segments at alphas 200, 190, 180 (the first has no length but is drawn); scheme 3 adds the outer tube.
    struct Look {
        int scheme, faces;
        std::uint32_t third;
    };
    for (const Look& l : {Look{0, 18, 0xFFC83C}, Look{1, 18, 0x3636FF}, Look{2, 18, 0xFFC864}, Look{3, 36, 0xA5A5A5},
                          Look{4, 18, 0xA5A5A5}, Look{-1, 0, 0}}) {
        CEffectPrimitive& q = Spawn(100);
        EffectRing& r = Path(q, 3.0f);
        r.age = 1;
        r.facing = static_cast<std::int16_t>(l.scheme);
        // The head and the first path entry are equal here, as a tick leaves them, which is what
        // makes the first segment empty.
        r.segValue[0] = r.segValue[1] = 30.0f;
        r.segValue[2] = 24.0f;
        r.segValue[3] = 18.0f;
        ASSERT_EQ(Draw(q), l.faces) << l.scheme;
        if (l.faces == 0) continue;
        // This is a face index, while l.third is the colour expected there. A segment takes 6
        // faces, or 12 with the outer tube, so the third starts at face 12 or 24 and the second at
        // half of that.
        const int third = l.scheme == 3 ? 24 : 12;
        EXPECT_EQ(Alpha(q.m_tri[0]), 200);
        EXPECT_EQ(Alpha(q.m_tri[third / 2]), 190);
        EXPECT_EQ(Alpha(q.m_tri[third]), 180) << l.scheme;
        EXPECT_EQ(Rgb(q.m_tri[third]), l.third) << l.scheme;
        EXPECT_EQ(q.m_tri[0].destBlend, BLEND_ONE);
        if (l.scheme == 3) {
            // Faces 6 to 11 are the outer tube of the first segment, blue and at half the path's
            // alpha: 100 of 200.
            EXPECT_EQ(Rgb(q.m_tri[6]), 0x0000FFu);
            EXPECT_EQ(Alpha(q.m_tri[6]), 100);
        }
    }
}

TEST_F(ArcTubeStackTest, PathCountsFromFloatsStayInsideTheRecord) {
    struct Case {
        float segments;
        int faces100;
    };
    // Every whole k below the count is a segment, at most 20; alpha 200 - 10k stays above 0 for all of them.
    const Case cases[] = {{0.0f, 0}, {-5.0f, 0}, {0.5f, 6}, {20.0f, 120}, {25.0f, 120}, {1e30f, 120}, {3e9f, 120}};
    for (const Case& c : cases) {
        for (int kind : {100, 101, 102}) {
            CEffectPrimitive& p = Spawn(kind);
            EffectRing& ring = Path(p, c.segments, 2);
            ring.age = 1;
            for (float& v : ring.segValue) v = 45.0f;
            const int faces = Draw(p);
            if (kind == 100) EXPECT_EQ(faces, c.faces100) << c.segments;
            else EXPECT_LE(faces, 18 * 6) << kind << " " << c.segments;
            // A path entry read from outside the record could show up as a wild coordinate, which
            // the face count alone would not reveal.
            for (int f = 0; f < faces; ++f) ASSERT_TRUE(IsFiniteFace(p.m_tri[f])) << kind << " " << c.segments;
            // Ticking writes the path as well, so the same counts are tried there; an angle above
            // 360 would mean a missed stop or wrap.
            for (int i = 0; i < 3; ++i) p.OnProcess();
            for (float v : ring.segValue) EXPECT_LE(v, 360.0f) << kind << " " << c.segments;
        }
    }
}

TEST_F(ArcTubeStackTest, ElectricArcAndWaveAreLaidOutOnTheFirstTick) {
    CEffectPrimitive& arc = Spawn(101);
    EffectRing& a = Path(arc, 20.0f);
    a.alpha = 0;
    a.radius = 1.0f;
    arc.OnProcess();
    // 20 steps of 9 reach 180; the 21st adds nothing and shifts nothing.
    EXPECT_FLOAT_EQ(a.segValue[0], 180.0f);
    // Entry k holds 180 - 9 (k - 1): 180 at 1, 171 at 2 and 9 at 20.
    EXPECT_FLOAT_EQ(a.segValue[1], 180.0f);
    EXPECT_FLOAT_EQ(a.segValue[2], 171.0f);
    EXPECT_FLOAT_EQ(a.segValue[20], 9.0f);
    EXPECT_GE(a.alpha, 5);
    EXPECT_LE(a.alpha, 8);
    EXPECT_FLOAT_EQ(a.radius, 1.4f);
    // Segments 1-18 only, alpha 200 - 5k; scheme 3 draws random reddish colours on blue.
    a.alpha = 200;
    ASSERT_EQ(Draw(arc), 108);
    EXPECT_EQ(Alpha(arc.m_tri[0]), 195);
    EXPECT_EQ(Rgb(arc.m_tri[0]), 0x0606FFu);
    // Kind 101 takes its colour scheme from arc, where kind 100 takes it from facing.
    a.arc = 3;
    Draw(arc);
    for (int f = 0; f < 108; f += 2) {
        const std::uint32_t rgb = Rgb(arc.m_tri[f]);
        EXPECT_EQ(rgb & 0xFF, 0xFFu);
        EXPECT_GE(rgb >> 16, 200u);
        EXPECT_LT(rgb >> 16, 250u);
        EXPECT_LT((rgb >> 8) & 0xFF, 100u);
    }

    CEffectPrimitive& wave = Spawn(102);
    EffectRing& w = Path(wave, 20.0f);
    wave.OnProcess();
    // The 20th step brings 342 to 360, which wraps to 0 without a shift.
    EXPECT_FLOAT_EQ(w.segValue[0], 18.0f);
    // After the wrap one more step takes the head from 0 to 18 and shifts, so 342, the last value
    // stored before the wrap, now sits at entry 2.
    EXPECT_FLOAT_EQ(w.segValue[1], 18.0f);
    EXPECT_FLOAT_EQ(w.segValue[2], 342.0f);
    EXPECT_FLOAT_EQ(w.segValue[20], 18.0f);
    wave.OnProcess();
    // From the second tick on the entries no longer shift: each moves on by 8 by itself, and entry
    // 2 goes 350, 358, then 366, which wraps to 6.
    EXPECT_FLOAT_EQ(w.segValue[0], 26.0f);
    EXPECT_FLOAT_EQ(w.segValue[2], 350.0f);
    wave.OnProcess();
    EXPECT_FLOAT_EQ(w.segValue[2], 358.0f);
    wave.OnProcess();
    EXPECT_FLOAT_EQ(w.segValue[2], 6.0f);
    // Brightest in the middle: alpha - 135 + 15k up to k 9, alpha + 150 - 15k from 10.
    w.alpha = 150;
    ASSERT_EQ(Draw(wave), 108);
    // Drawing starts at k = 1, so segment k begins at face 6 (k - 1). With alpha 150 the ends k =
    // 1 and k = 18 both give 30, and the middle pair k = 9 and k = 10 both give 150.
    EXPECT_EQ(Alpha(wave.m_tri[0]), 30);
    EXPECT_EQ(Alpha(wave.m_tri[6 * 8]), 150);
    EXPECT_EQ(Alpha(wave.m_tri[6 * 9]), 150);
    EXPECT_EQ(Alpha(wave.m_tri[6 * 17]), 30);
    EXPECT_LE((Rgb(wave.m_tri[0]) >> 16), 120u);
    EXPECT_EQ(Rgb(wave.m_tri[0]) & 0xFF, 0xFFu);
}

TEST_F(ArcTubeStackTest, StackedSquaresSpinShrinkAndTakeTheirSchemesLook) {
    CEffectPrimitive& p = Spawn(103);
    EffectRing& ring = p.m_ring[1];
    ring.active = 1;
    ring.startAngle = 358;
    ring.age = 60;
    ring.alpha = 100;
    p.OnProcess();
    // The spin varies between 3 and 5 degrees a tick, so 358 wraps to somewhere from 1 to 3.
    EXPECT_GE(ring.startAngle, 1);
    EXPECT_LE(ring.startAngle, 3);
    EXPECT_EQ(ring.alpha, 99);
    // When the fade begins depends on segDone[5]: with 1 the alpha holds on the very next tick,
    // and with 10 it holds even at age 500.
    ring.segDone[5] = 1;
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 99);
    ring.segDone[5] = 10;
    ring.age = 500;
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 99);

    // The corner distance shrinks by (2.2 - 0.2 j) x radius from one square to the next: 4.0, then 3.6.
    ring.startAngle = 0;
    ring.height = 20.0f;
    ring.radius = 2.0f;
    ring.segValue[0] = 10.0f;
    ring.segValue[1] = 3.0f;
    ring.segDone[0] = 3;
    ring.segDone[4] = 0;
    ASSERT_EQ(Draw(p), 6);
    // Three squares give six faces, and face 4 opens the third. Its corner distance is 20 - 4.0 -
    // 3.6 = 12.4, and it is raised by two spacings of 3, the 6 in the point below.
    const float r2 = 20.0f - 4.0f - 3.6f;
    TLVertex expect{};
    g_renderer->ProjectVertex(p.m_pos + C3dVector{0.0f, -10.0f + 6.0f - 1.0f, r2}, m_view, expect);
    EXPECT_NEAR(p.m_tri[4].v[0].x, expect.x, 1e-2f);
    EXPECT_NEAR(p.m_tri[4].v[0].y, expect.y, 1e-2f);

    struct Look {
        int scheme, faces;
        std::uint32_t rgb;
        int alpha;
        BlendFactor dest;
    };
    // These alphas build on the 99 left by the ticks above: scheme 8 draws at a tenth, cut to 9,
    // and scheme 11 at a third, 33. Scheme 11 has twice the faces because a red additive layer
    // joins the white one. Schemes 9 and 12 have no look and draw nothing.
    const Look looks[] = {{0, 6, 0x3232FF, 99, BLEND_ONE},          {1, 6, 0xA48837, 99, BLEND_INVSRCALPHA},
                          {5, 6, 0x050505, 99, BLEND_INVSRCALPHA},  {8, 6, 0xE1E1FF, 9, BLEND_INVSRCALPHA},
                          {10, 6, 0x7D7DFF, 99, BLEND_ONE},         {11, 12, 0xFFFFFF, 33, BLEND_INVSRCALPHA},
                          {9, 0, 0, 0, BLEND_ONE},                  {12, 0, 0, 0, BLEND_ONE}};
    for (const Look& l : looks) {
        ring.segDone[4] = static_cast<std::uint8_t>(l.scheme);
        ASSERT_EQ(Draw(p), l.faces) << l.scheme;
        if (l.faces == 0) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), l.rgb) << l.scheme;
        EXPECT_EQ(Alpha(p.m_tri[0]), l.alpha) << l.scheme;
        EXPECT_EQ(p.m_tri[0].destBlend, l.dest) << l.scheme;
        if (l.scheme == 11) {
            EXPECT_EQ(Rgb(p.m_tri[2]), 0xFF3737u);
            EXPECT_EQ(p.m_tri[2].destBlend, BLEND_ONE);
        }
    }
    // A negative square count draws nothing.
    ring.segDone[0] = 0xF0;
    EXPECT_EQ(Draw(p), 0);
}

}  // namespace
