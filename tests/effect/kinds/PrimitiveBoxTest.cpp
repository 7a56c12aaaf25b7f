// The box, wall, ground strip and blade fan kinds: their records' ticks and
// the quads, colours and alphas they draw.
#include <gtest/gtest.h>

#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using BoxKindTest = PrimitiveFixture;

std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }
int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

EffectRing& Box(CEffectPrimitive& p) {
    EffectRing& ring = p.m_ring[1];
    ring.active = 1;
    ring.height = 40.0f;
    ring.segValue[0] = 10.0f;
    ring.segValue[1] = 6.0f;
    return ring;
}

TEST_F(BoxKindTest, RisingBoxesGrowFadeAndEnd) {
    struct Case {
        int age, alpha;  // before the tick
        int alphaAfter;
        float height;  // in greatest heights
        bool active;
    };
    const Case cases[] = {{0, 0, 9, g_sinTable[1], true},     {8, 72, 81, g_sinTable[9], true},
                          {89, 50, 49, 1.0f, true},           {20, 0, 0, g_sinTable[21], true},
                          {30, 1, 0, g_sinTable[31], false},  {400, 60, 59, g_sinTable[41], true}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(37);
        EffectRing& ring = Box(p);
        ring.age = c.age;
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alphaAfter) << c.age;
        EXPECT_FLOAT_EQ(ring.segValue[2], c.height * 40.0f) << c.age;
        EXPECT_EQ(ring.active == 1, c.active) << c.age;
        EXPECT_FLOAT_EQ(ring.segValue[0], 10.005f);
    }
    // Four blended white sides, then the base twice at half the alpha.
    CEffectPrimitive& p = Spawn(37);
    EffectRing& ring = Box(p);
    ring.alpha = 101;
    ring.segValue[2] = 20.0f;
    ASSERT_EQ(Draw(p), 12);
    EXPECT_EQ(Rgb(p.m_tri[0]), 0xFFFFFFu);
    EXPECT_EQ(Alpha(p.m_tri[7]), 101);
    EXPECT_EQ(Alpha(p.m_tri[8]), 50);
    EXPECT_EQ(p.m_tri[0].destBlend, BLEND_INVSRCALPHA);
    EXPECT_EQ(p.m_tri[8].destBlend, BLEND_ONE);
}

TEST_F(BoxKindTest, PulsingBoxesDrawByVariant) {
    struct Case {
        float variant;
        int alpha;
        int faces;
        std::uint32_t rgb;
        int diagonalAlpha;
    };
    const Case cases[] = {{0.0f, 100, 8, 0xFFFFFF, 0}, {1.0f, 100, 8, 0xEBFFEB, 0}, {2.0f, 100, 12, 0x505050, 200},
                          {2.0f, 200, 12, 0x505050, 255}, {3.0f, 100, 0, 0, 0}, {0.5f, 100, 0, 0, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(64);
        EffectRing& ring = Box(p);
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        ring.segValue[2] = 15.0f;
        ring.segValue[3] = c.variant;
        ASSERT_EQ(Draw(p), c.faces) << c.variant;
        if (c.faces == 0) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), c.rgb) << c.variant;
        EXPECT_EQ(p.m_tri[0].destBlend, c.variant == 0.0f ? BLEND_ONE : BLEND_INVSRCALPHA);
        if (c.faces == 12) {
            EXPECT_EQ(Alpha(p.m_tri[8]), c.diagonalAlpha);
        }
    }
    // The pulse: the height follows the arc and rises with the age until 90; the fade waits for its tick.
    struct Tick {
        int age, arc, fadeAt, alphaAfter;
        float height;
    };
    const Tick ticks[] = {{0, 89, 50, 100, (0.65f + 0.35f) * g_sinTable[1]},
                          {100, 269, 50, 98, 0.65f - 0.35f},
                          {100, 359, 500, 100, 0.65f}};
    for (const Tick& t : ticks) {
        CEffectPrimitive& p = Spawn(64);
        EffectRing& ring = Box(p);
        ring.age = t.age;
        ring.arc = static_cast<std::int16_t>(t.arc);
        ring.facing = static_cast<std::int16_t>(t.fadeAt);
        ring.alpha = 100;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alphaAfter) << t.age;
        EXPECT_NEAR(ring.segValue[2], t.height * 40.0f, 1e-3f) << t.age << " " << t.arc;
    }
}

TEST_F(BoxKindTest, WallsSwayStripsAndBladesFadeAndDraw) {
    // The wall's height swings about 20 by its phase; the first variant swings twice as fast.
    struct Wall {
        float variant;
        int arcAfter;
        std::uint32_t rgb;
        BlendFactor dest;
    };
    const Wall walls[] = {{1.0f, 4, 0xFF9B9B, BLEND_INVSRCALPHA}, {2.0f, 2, 0x9BFF9B, BLEND_INVSRCALPHA},
                          {3.0f, 2, 0xFFFF64, BLEND_ONE},         {4.0f, 2, 0xFF9696, BLEND_ONE},
                          {7.0f, 2, 0xFFFFFF, BLEND_ONE}};
    for (const Wall& w : walls) {
        CEffectPrimitive& p = Spawn(48);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 90;
        ring.segValue[0] = w.variant;
        ring.pointA = {-10.0f, 0.0f, 0.0f};
        ring.pos = {10.0f, 0.0f, 5.0f};
        p.OnProcess();
        EXPECT_EQ(ring.arc, w.arcAfter);
        EXPECT_FLOAT_EQ(ring.height, 10.0f * g_sinTable[w.arcAfter] + 20.0f);
        ASSERT_EQ(Draw(p), 2);
        EXPECT_EQ(Rgb(p.m_tri[0]), w.rgb) << w.variant;
        EXPECT_EQ(p.m_tri[0].destBlend, w.dest) << w.variant;
    }

    // The ground strip: in by 4 to age 20, out by 2 after 50.
    struct Strip {
        int ticks, alpha;
    };
    for (const Strip& s : {Strip{20, 80}, Strip{50, 80}, Strip{60, 60}, Strip{95, 0}}) {
        CEffectPrimitive& p = Spawn(55);
        EffectRing& ring = p.m_ring[2];
        ring.active = 1;
        ring.radius = 10.0f;
        ring.height = 2.0f;
        for (int i = 0; i < s.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, s.alpha) << s.ticks;
        EXPECT_EQ(Draw(p), s.alpha > 0 ? 2 : 0);
    }

    // The blade fan: three blades, the side ones at a third of the alpha; it ends when its alpha runs out.
    struct Fan {
        std::uint8_t slow;
        int ticks, alpha;
        bool active;
        float radius, height;
    };
    // A height of -1: not checked (the float steps may end a step either side of the limit).
    const Fan fans[] = {{0, 7, 35, true, 14.0f, 2.8f},  {1, 5, 25, true, 5.0f, 1.0f}, {0, 12, 31, true, 24.0f, -1.0f},
                        {1, 30, 0, false, 23.0f, -1.0f}};
    for (const Fan& f : fans) {
        CEffectPrimitive& p = Spawn(75);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.segDone[0] = f.slow;
        for (int i = 0; i < f.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, f.alpha) << int(f.slow) << " " << f.ticks;
        EXPECT_EQ(ring.active == 1, f.active) << int(f.slow) << " " << f.ticks;
        EXPECT_FLOAT_EQ(ring.radius, f.radius);
        if (f.height >= 0.0f) {
            EXPECT_NEAR(ring.height, f.height, 1e-4f);
        }
        if (!f.active) continue;
        ASSERT_EQ(Draw(p), 6);
        EXPECT_EQ(Alpha(p.m_tri[0]), f.alpha / 3);
        EXPECT_EQ(Alpha(p.m_tri[2]), f.alpha);
    }
}

}  // namespace
