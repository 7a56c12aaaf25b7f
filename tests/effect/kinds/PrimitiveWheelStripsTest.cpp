// The wheel square, sliding strip, tumbling square and scrolling strip kinds:
// their records' ticks and the quads, colours, alphas and textures they draw.
#include <gtest/gtest.h>

#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using WheelStripKindTest = PrimitiveFixture;

// Both helpers read corner 0 alone and trust it for the whole face. A diffuse of 0xFFE1E150 splits
// into the colour 0xE1E150 from the low 24 bits and the alpha 255 from the top byte.
std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }
int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

// Switches one record on and hands back a reference into the primitive, so a test fills the record
// in place. Record 1 is the default, which leaves record 0 untouched and shows that a record works
// without its predecessor being set here.
EffectRing& On(CEffectPrimitive& p, int record = 1) {
    EffectRing& ring = p.m_ring[record];
    ring.active = 1;
    return ring;
}

TEST_F(WheelStripKindTest, WheelSquaresGrowFadeAndDrawByVariant) {
    struct Tick {
        int age, alpha, alphaAfter;
    };
    // The rows straddle two edges in age: 9 still loses 5 where 10 gains 15, and 19 still gains
    // where 20 loses again. An alpha of 3 stops at 0 and does not reach -2, while 300 becomes 295,
    // so a tick has a floor but no ceiling at 255.
    const Tick ticks[] = {{0, 20, 15}, {9, 3, 0}, {10, 0, 15}, {19, 100, 115}, {20, 300, 295}, {50, 0, 0}};
    for (const Tick& t : ticks) {
        CEffectPrimitive& p = Spawn(44);
        EffectRing& ring = On(p);
        ring.age = t.age;
        ring.alpha = static_cast<std::int16_t>(t.alpha);
        ring.radius = 5.0f;
        ring.segValue[0] = 0.5f;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alphaAfter) << t.age;
        // The radius grows by segValue[0] in fading and brightening rows alike: 5 + 0.5 = 5.5.
        EXPECT_FLOAT_EQ(ring.radius, 5.5f);
    }
    struct Look {
        std::uint8_t variant;
        std::uint32_t rgb;
        BlendFactor dest;
    };
    const Look looks[] = {{0, 0xE1E150, BLEND_ONE},
                          {1, 0xFFFFFF, BLEND_ONE},
                          {2, 0x3737FF, BLEND_ONE},
                          {7, 0xC8C8FF, BLEND_INVSRCALPHA}};
    for (const Look& l : looks) {
        CEffectPrimitive& p = Spawn(44);
        EffectRing& ring = On(p);
        // Since ticks let alpha pass 255, the limit has to be applied while drawing. Without it,
        // 400 squeezed into the top byte would come out as 144.
        ring.alpha = 400;  // drawn at most opaque
        ring.radius = 10.0f;
        ring.segValue[1] = 2.0f;
        ring.segDone[1] = 0xFF;  // -1
        ring.segDone[0] = l.variant;
        ASSERT_EQ(Draw(p), 2) << int(l.variant);
        EXPECT_EQ(Rgb(p.m_tri[0]), l.rgb) << int(l.variant);
        EXPECT_EQ(Alpha(p.m_tri[0]), 255);
        EXPECT_EQ(p.m_tri[0].destBlend, l.dest) << int(l.variant);
    }
    CEffectPrimitive& p = Spawn(44);
    // An active record with no alpha yields no faces at all, not two transparent ones.
    On(p).alpha = 0;
    EXPECT_EQ(Draw(p), 0);
}

TEST_F(WheelStripKindTest, SlidingStripsSlideWrapFadeAndDrawByVariant) {
    struct Tick {
        std::uint8_t variant;
        int ticks;
        int alpha;
        float position, speed;
    };
    // From position 190 at speed 1 (fast variants speed up by 0.05 a tick).
    const Tick ticks[] = {{0, 1, 12, 191.0f, 1.0f},    {0, 10, 120, 0.0f, 1.0f}, {0, 30, 80, 20.0f, 1.0f},
                          {0, 60, 0, 50.0f, 1.0f},     {10, 1, 20, 191.05f, 1.05f},
                          {10, 30, 180, 43.25f, 2.5f}};
    for (const Tick& t : ticks) {
        CEffectPrimitive& p = Spawn(56);
        EffectRing& ring = On(p);
        ring.segDone[0] = t.variant;
        ring.segValue[1] = 190.0f;
        ring.segValue[3] = 1.0f;
        for (int i = 0; i < t.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alpha) << int(t.variant) << " " << t.ticks;
        // The wrap takes 200 off and keeps the remainder. In 30 fast ticks the strip covers 30 +
        // 0.05 * 465 = 53.25, so 243.25 becomes 43.25. The first fast row gives 191.05, which
        // shows that the speed rises before the move.
        EXPECT_NEAR(ring.segValue[1], t.position, 1e-3f) << int(t.variant) << " " << t.ticks;
        EXPECT_NEAR(ring.segValue[3], t.speed, 1e-4f);
    }
    struct Look {
        std::uint8_t variant;
        int faces;
        std::uint32_t rgb;
        BlendFactor dest;
    };
    const Look looks[] = {{0, 2, 0xE1E1FF, BLEND_INVSRCALPHA}, {2, 2, 0xB9B9FF, BLEND_INVSRCALPHA},
                          {11, 2, 0xFFFFCD, BLEND_INVSRCALPHA}, {22, 2, 0xB9FFB9, BLEND_INVSRCALPHA},
                          {30, 2, 0x6969FF, BLEND_ONE},         {32, 2, 0x1919FF, BLEND_ONE},
                          {3, 0, 0, BLEND_ONE},                 {40, 0, 0, BLEND_ONE}};
    for (const Look& l : looks) {
        CEffectPrimitive& p = Spawn(56);
        EffectRing& ring = On(p);
        ring.alpha = 100;
        ring.height = 2.0f;
        ring.segValue[2] = 30.0f;
        ring.segDone[0] = l.variant;
        ASSERT_EQ(Draw(p), l.faces) << int(l.variant);
        // Variants 3 and 40 draw nothing, so m_tri[0] holds no face of this draw to compare.
        if (l.faces == 0) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), l.rgb) << int(l.variant);
        EXPECT_EQ(p.m_tri[0].destBlend, l.dest) << int(l.variant);
    }
}

TEST_F(WheelStripKindTest, TumblingSquaresFallRestartTwiceThenStayClear) {
    // A fixed seed makes the random restart places repeat from run to run.
    SeedActorRandom(7);
    CEffectPrimitive& p = Spawn(78);
    EffectRing& ring = On(p);
    ring.radius = 5.0f;
    ring.height = 4.0f;
    ring.pointA = {0.0f, -100.0f, 0.0f};
    // These three values come out as red, green and blue: 10.9 is cut to 0x0A, 300 is held at 0xFF
    // and -4 is held at 0, which gives the 0x0AFF00 expected below.
    ring.segValue[0] = 10.9f;
    ring.segValue[1] = 300.0f;
    ring.segValue[2] = -4.0f;
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 5);
    EXPECT_EQ(ring.tilt, 2);
    EXPECT_FLOAT_EQ(ring.pointA.y, -95.0f);
    ASSERT_EQ(Draw(p), 2);
    EXPECT_EQ(Rgb(p.m_tri[0]), 0x0AFF00u);
    EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
    int restarts = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t age = ring.age;
        p.OnProcess();
        // A restart shows only as an age lower than the one before the tick, so the old age must
        // be read before OnProcess.
        if (ring.age < age) {
            ++restarts;
            EXPECT_GE(ring.pointA.y, -159.0f);
            EXPECT_LE(ring.pointA.y, -110.0f);
            EXPECT_GE(ring.pointA.x, -50.0f);
            EXPECT_LE(ring.pointA.x, 50.0f);
        }
        EXPECT_LE(ring.alpha, 250);
    }
    // The count is exact: a third restart anywhere in the 2000 ticks would fail, as would an alpha
    // that came back after the last fall.
    EXPECT_EQ(restarts, 2);
    EXPECT_GE(ring.arc, 3);
    EXPECT_EQ(ring.alpha, 0);
}

TEST_F(WheelStripKindTest, ScrollingStripsStepTheirOffsetAndCycleTextures) {
    struct Case {
        float height;
        int age;
        std::uint8_t variant;
        int faces;
        float firstV;  // the first segment's texture starts here
    };
    // A height of 4 repeats after four ticks of age: age 1 gives 0.25 and age 6 gives 2 / 4 = 0.5.
    // Variant 1 runs the other way, so its age 1 gives 1 - 0.25 = 0.75. Heights of 0.5 and -3
    // still draw one segment of two faces.
    const Case cases[] = {{0.5f, 7, 0, 2, 1.0f},   {-3.0f, 7, 0, 2, 1.0f}, {4.0f, 0, 0, 10, 0.0f},
                          {4.0f, 1, 0, 10, 0.25f}, {4.0f, 1, 1, 10, 0.75f}, {4.0f, 6, 10, 10, 0.5f}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(79);
        EffectRing& ring = On(p);
        ring.alpha = 120;
        ring.height = c.height;
        ring.age = c.age;
        ring.radius = 8.0f;
        ring.segDone[1] = c.variant;
        // Six values bound five segments, and two faces for each make the ten that the taller
        // cases expect.
        for (int j = 0; j < 6; ++j) ring.segValue[j] = 20.0f * static_cast<float>(j);
        ASSERT_EQ(Draw(p), c.faces) << c.height << " " << c.age;
        EXPECT_NEAR(p.m_tri[0].v[2].tv, c.firstV, 1e-5f) << c.height << " " << c.age;
        const std::uint32_t rgb = c.variant == 1 ? 0x3737FFu : c.variant == 10 ? 0xFF37FFu : 0xFFFFFFu;
        EXPECT_EQ(Rgb(p.m_tri[0]), rgb);
    }
    // Age counts only for records that are on.
    CEffectPrimitive& p = Spawn(79);
    EffectRing& ring = On(p);
    // The mark is deliberately not 1: a record counts as on for this nonzero value too.
    ring.active = 'c';
    p.m_ring[2].active = 0;
    p.OnProcess();
    EXPECT_EQ(ring.age, 1);
    EXPECT_EQ(p.m_ring[2].age, 0);
}

}  // namespace
