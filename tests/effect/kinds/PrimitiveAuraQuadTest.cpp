// The four-corner aura kinds: the shared renderer's shapes and colour
// variants, and each kind's tick of alpha, turn, pulse, frame and position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using FourCornerAuraTest = PrimitiveFixture;

std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }
int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

EffectRing& Aura(CEffectPrimitive& p, int colour, float shape = 0.0f) {
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.alpha = 200;
    ring.radius = 10.0f;
    ring.segDone[2] = static_cast<std::uint8_t>(colour);
    ring.segValue[10] = shape;
    return ring;
}

TEST_F(FourCornerAuraTest, ColourVariantsDrawTheirOwnQuadsOnly) {
    struct Case {
        int variant;
        int faces;
        std::uint32_t first, second;
        BlendFactor dest;
    };
    // The chain variants (2, 4, 5, 10, 12) draw their own quad and nothing of the variants after them.
    const Case cases[] = {{0, 2, 0xFFFFFF, 0, BLEND_INVSRCALPHA},  {2, 2, 0x8282FA, 0, BLEND_ONE},
                          {3, 2, 0xFFFFFF, 0, BLEND_INVSRCALPHA},  {4, 2, 0xFFFFFF, 0, BLEND_ONE},
                          {5, 2, 0x7DFF7D, 0, BLEND_ONE},          {10, 2, 0x969696, 0, BLEND_ONE},
                          {12, 2, 0x323232, 0, BLEND_ONE},         {15, 2, 0x339999, 0, BLEND_ONE},
                          {16, 2, 0xFFFFFF, 0, BLEND_INVSRCALPHA}, {17, 2, 0xFFFFFF, 0, BLEND_ONE},
                          {18, 4, 0x0505FF, 0x9B9BFF, BLEND_ONE},  {19, 4, 0x05FF05, 0x9BFF9B, BLEND_ONE},
                          {20, 4, 0xFF0505, 0xFF9B9B, BLEND_ONE},  {1, 0, 0, 0, BLEND_ONE},
                          {7, 0, 0, 0, BLEND_ONE},                 {14, 0, 0, 0, BLEND_ONE},
                          {21, 0, 0, 0, BLEND_ONE}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(82);
        Aura(p, c.variant);
        ASSERT_EQ(Draw(p), c.faces) << c.variant;
        if (c.faces == 0) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), c.first) << c.variant;
        EXPECT_EQ(Alpha(p.m_tri[0]), 200);
        EXPECT_EQ(p.m_tri[0].destBlend, c.dest) << c.variant;
        if (c.faces == 4) {
            EXPECT_EQ(Rgb(p.m_tri[2]), c.second) << c.variant;
        }
    }
}

TEST_F(FourCornerAuraTest, ShapesPlaceTheCornersAndOthersCollapse) {
    // With a camera that leaves the card plane flat (yaw 0, pitch 0) and a view without turn, the
    // corners come out in the world as corner(a1), corner(a0), corner(a3), corner(a2).
    struct Case {
        float shape;
        int a[4];
    };
    const Case cases[] = {{0.0f, {0, 270, 180, 90}}, {1.0f, {0, 300, 180, 120}}, {2.0f, {0, 230, 180, 50}}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(82);
        EffectRing& ring = Aura(p, 16, c.shape);
        ring.arc = 0;
        p.m_ring[0].facing = 0;
        p.m_ring[1].facing = 0;
        ring.pointA = {0.0f, 0.0f, 0.0f};
        ASSERT_EQ(Draw(p), 2);
        // Face 1 is (A, B, C): corner(a1), corner(a0), corner(a3).
        const TLVertex& a = p.m_tri[0].v[0];
        const TLVertex& b = p.m_tri[0].v[1];
        TLVertex expectA{}, expectB{};
        g_renderer->ProjectVertex({10.0f * g_cosTable[c.a[1]], 0.0f, 10.0f * g_sinTable[c.a[1]]}, m_view, expectA);
        g_renderer->ProjectVertex({10.0f, 0.0f, 0.0f}, m_view, expectB);
        EXPECT_NEAR(a.x, expectA.x, 1e-2f) << c.shape;
        EXPECT_NEAR(a.y, expectA.y, 1e-2f) << c.shape;
        EXPECT_NEAR(b.x, expectB.x, 1e-2f) << c.shape;
    }
    // Any other shape puts the four corners on one point.
    CEffectPrimitive& p = Spawn(82);
    Aura(p, 0, 0.5f);
    ASSERT_EQ(Draw(p), 2);
    const PrimitiveFace& f = p.m_tri[0];
    EXPECT_FLOAT_EQ(f.v[0].x, f.v[1].x);
    EXPECT_FLOAT_EQ(f.v[1].y, f.v[2].y);
}

TEST_F(FourCornerAuraTest, ProcessesShapeAlphaTurnAndPosition) {
    struct Tick {
        int variant, age, alpha, arc;
        int alphaAfter, arcAfter;
    };
    const Tick ticks[] = {
        {0, 0, 10, 5, 11, 5},       {0, 298, 60, 5, 61, 5},    {0, 300, 60, 5, 59, 5},   {0, 299, 60, 5, 60, 5},
        {1, 10, 215, 5, 220, 5},    {3, 200, 100, 5, 95, 5},   {22, 0, 230, 5, 230, 5},  {11, 1, 0, 0, 150, 359},
        {12, 2, 0, 0, 150, 0},      {16, 1, 0, 10, 100, 9},    {14, 1, 0, 359, 50, 0},   {13, 5, 0, 5, 250, 6},
        {20, 0, 198, 5, 200, 5},    {18, 0, 0, -5, 100, 355},  {2, 50, 100, 5, 108, 5},  {2, 70, 5, 5, 0, 5},
        {25, 500, 300, 5, 255, 5},  {6, 10, 77, 5, 77, 5}};
    for (const Tick& t : ticks) {
        CEffectPrimitive& p = Spawn(82);
        EffectRing& ring = Aura(p, 0);
        ring.segDone[4] = static_cast<std::uint8_t>(t.variant);
        ring.age = t.age;
        ring.alpha = static_cast<std::int16_t>(t.alpha);
        ring.arc = static_cast<std::int16_t>(t.arc);
        p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alphaAfter) << t.variant << " " << t.age;
        EXPECT_EQ(ring.arc, t.arcAfter) << t.variant << " " << t.age;
    }
    // The pulse advances below variant 30; the quad follows the owner at the record's height; v 2 grows.
    m_effect.m_pos = {5.0f, -3.0f, 7.0f};
    for (int variant : {2, 29, 30}) {
        CEffectPrimitive& p = Spawn(82);
        EffectRing& ring = Aura(p, 0);
        ring.segDone[4] = static_cast<std::uint8_t>(variant);
        ring.segValue[8] = 358.0f;
        ring.pos.y = -20.0f;
        ring.age = 45;
        p.OnProcess();
        EXPECT_FLOAT_EQ(ring.segValue[8], variant < 30 ? 0.0f : 358.0f);
        EXPECT_FLOAT_EQ(ring.pointA.x, 5.0f);
        EXPECT_FLOAT_EQ(ring.pointA.y, -20.0f);
        EXPECT_FLOAT_EQ(ring.pointA.z, 7.0f);
        EXPECT_FLOAT_EQ(ring.radius, variant == 2 ? 10.7f : 10.0f);
    }
    // Only record 0 is processed, and nothing of it while it is off (the camera angles still are).
    m_host.heading = 30.0f;
    CEffectPrimitive& p = Spawn(82);
    p.m_ring[1].active = 1;
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].age, 0);
    EXPECT_EQ(p.m_ring[1].age, 0);
    EXPECT_EQ(p.m_ring[0].facing, 330);
}

TEST_F(FourCornerAuraTest, SymbolFlashAndFrameKindsStepTheirRecords) {
    // Kind 95: in by 10 to 255 for 30 ticks, then out by 3; it stays where it was put.
    struct Fade {
        int age, alpha, alphaAfter;
    };
    for (const Fade& f : {Fade{0, 250, 255}, Fade{29, 100, 110}, Fade{30, 100, 97}, Fade{40, 2, 0}}) {
        CEffectPrimitive& p = Spawn(95);
        EffectRing& ring = Aura(p, 0);
        ring.age = f.age;
        ring.alpha = static_cast<std::int16_t>(f.alpha);
        ring.segValue[8] = 361.0f;
        ring.pos.y = -9.0f;
        ring.pointA = {1.0f, 2.0f, 3.0f};
        p.OnProcess();
        EXPECT_EQ(ring.alpha, f.alphaAfter) << f.age;
        EXPECT_FLOAT_EQ(ring.segValue[8], 1.0f);
        EXPECT_FLOAT_EQ(ring.pointA.x, 1.0f);
        EXPECT_FLOAT_EQ(ring.pointA.y, -9.0f);
    }
    // Kind 128: a looping frame every 6 ticks (8 for variant 0), following the owner.
    struct Loop {
        int variant, ticks, texCount, frame;
    };
    for (const Loop& l : {Loop{0, 8, 3, 1}, Loop{0, 7, 3, 0}, Loop{1, 18, 3, 0}, Loop{1, 12, 3, 2},
                          Loop{1, 6, 0, 0}}) {
        CEffectPrimitive& p = Spawn(128);
        EffectRing& ring = Aura(p, 0);
        ring.segDone[4] = static_cast<std::uint8_t>(l.variant);
        p.m_texCount = l.texCount;
        for (int i = 0; i < l.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.segDone[0], l.frame) << l.variant << " " << l.ticks;
    }
    // Kind 140: plays its frames once, then its last frame fades 15 every third tick, on all records.
    struct Once {
        int texCount, ticks, frame, alpha;
    };
    for (const Once& o : {Once{1, 3, 0, 185}, Once{1, 9, 0, 155}, Once{3, 6, 2, 200}, Once{3, 9, 2, 185},
                          Once{0, 3, 0, 185}}) {
        CEffectPrimitive& p = Spawn(140);
        EffectRing& ring = p.m_ring[3];
        ring.active = 1;
        ring.alpha = 200;
        p.m_texCount = o.texCount;
        for (int i = 0; i < o.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.segDone[0], o.frame) << o.texCount << " " << o.ticks;
        EXPECT_EQ(ring.alpha, o.alpha) << o.texCount << " " << o.ticks;
    }
}

}  // namespace
