// The late kinds with their own shapes: gathering needles, the standing
// tree picture, the blue rays, blades, tile streams and spiral arms, the
// curved ribbons. Tables of their records' ticks and of the faces they draw,
// on the fixture's renderer without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using LateGroundKindTest = PrimitiveFixture;

void Ticks(CEffectPrimitive& p, int n) {
    for (int i = 0; i < n; ++i) p.OnProcess();
}

std::uint32_t Rgb(const CEffectPrimitive& p, int face) { return p.m_tri[face].v[0].diffuse & 0xFFFFFFu; }
int AlphaOf(const CEffectPrimitive& p, int face) { return static_cast<int>(p.m_tri[face].v[0].diffuse >> 24); }

// A record of the radiating family as the scripts leave it, in the direction of the tilt.
void Radiate(EffectRing& ring, int tilt, float radius) {
    ring.active = 1;
    ring.alpha = 255;
    ring.tilt = static_cast<std::int16_t>(tilt);
    ring.radius = radius;
    ring.height = 15.0f;
    ring.segValue[0] = -5.0f;
}

TEST_F(LateGroundKindTest, NeedlesWaitFadeInSwirlAtTheCentreAndWanderOff) {
    // A needle heading along x from 20 out, half a unit a tick: below 12 after 17 ticks, so the swirl
    // starts on tick 18 and the wandering on tick 27, each step on its switching tick.
    struct Case {
        int ticks;
        int phase;
        int tilt;
        int startAngle;
        int alpha;
    };
    const Case cases[] = {{17, 0, 0, 0, 85}, {18, 1, 9, 0, 88}, {19, 1, 18, 0, 91},
                          {26, 1, 81, 0, 77}, {27, 2, 87, 1, 75}, {28, 2, 84, 2, 75}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(159);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.radius = 4.0f;
        ring.segValue[1] = 0.5f;
        ring.pointA = {20.0f, 0.0f, 0.0f};
        Ticks(p, c.ticks);
        EXPECT_EQ(ring.segDone[0], c.phase) << c.ticks;
        EXPECT_EQ(ring.tilt, c.tilt) << c.ticks;
        EXPECT_EQ(ring.startAngle, c.startAngle) << c.ticks;
        EXPECT_EQ(ring.alpha, c.alpha) << c.ticks;
    }

    // A start age of -100 holds the needle until its age becomes 1, 101 ticks on.
    CEffectPrimitive& late = Spawn(159);
    EffectRing& waiting = late.m_ring[0];
    waiting.active = 1;
    waiting.age = -100;
    waiting.segValue[1] = 0.5f;
    waiting.pointA = {70.0f, 0.0f, 0.0f};
    Ticks(late, 100);
    EXPECT_EQ(waiting.pointA.x, 70.0f);
    EXPECT_EQ(waiting.alpha, 0);
    EXPECT_EQ(Draw(late), 0) << "not drawn before it has alpha";
    late.OnProcess();
    EXPECT_EQ(waiting.pointA.x, 69.5f);
    EXPECT_EQ(waiting.alpha, 5);

    // Wandering past age 300 it loses 1 a tick and 1 % of its length: gone at age 375.
    CEffectPrimitive& old = Spawn(159);
    EffectRing& fading = old.m_ring[0];
    fading.active = 1;
    fading.age = 300;
    fading.alpha = 75;
    fading.radius = 4.0f;
    fading.segDone[0] = 2;
    fading.pointA = {300.0f, 0.0f, 0.0f};
    Ticks(old, 74);
    EXPECT_EQ(fading.alpha, 1);
    EXPECT_EQ(Draw(old), 4) << "a core and a glow";
    old.OnProcess();
    EXPECT_EQ(fading.alpha, 0);
    EXPECT_NEAR(fading.radius, 4.0f * std::pow(0.99f, 75.0f), 1e-4f);
    EXPECT_EQ(Draw(old), 0);
}

TEST_F(LateGroundKindTest, NeedleColoursByIndexAndAFixedColourOutsideTheTable) {
    struct Case {
        std::uint8_t index;
        std::uint32_t core, glow;
    };
    const Case cases[] = {{0, 0x00FAFA, 0xFA0000}, {1, 0xFAFAFA, 0xFAFA00}, {2, 0xFA6464, 0xFFA6D2},
                          {3, 0xC8C8FF, 0x0505FF}, {4, 0x00FAFA, 0xFA0000}, {255, 0x00FAFA, 0xFA0000}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(159);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 300;
        ring.radius = 4.0f;
        ring.segDone[2] = c.index;
        ASSERT_EQ(Draw(p), 4) << int{c.index};
        EXPECT_EQ(Rgb(p, 0), c.core) << int{c.index};
        EXPECT_EQ(Rgb(p, 2), c.glow) << int{c.index};
        EXPECT_EQ(AlphaOf(p, 0), 255) << "an alpha above 255 is drawn at 255";
    }
}

TEST_F(LateGroundKindTest, TreePictureFacesTheCameraFadesInAndKeepsItsBaseHeight) {
    m_host.heading = 0.0f;
    m_host.latitude = 90.0f;
    CEffectPrimitive& p = Spawn(160);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.radius = 36.0f;
    ring.arc = 135;
    ring.pos.y = -3.0f;
    m_owner.m_pos = {10.0f, -50.0f, 20.0f};
    m_effect.m_pos = m_owner.m_pos;
    struct Case {
        int age;
        int alpha;
    };
    const Case cases[] = {{1, 3}, {19, 57}, {20, 60}, {29, 60}, {40, 60}};
    int age = 0;
    for (const Case& c : cases) {
        Ticks(p, c.age - age);
        age = c.age;
        EXPECT_EQ(ring.alpha, c.alpha) << c.age;
    }
    EXPECT_EQ(p.m_ring[0].facing, 360);
    EXPECT_EQ(p.m_ring[1].facing, 0) << "450 - 90 - 360";
    EXPECT_EQ(ring.pointA.x, 10.0f);
    EXPECT_EQ(ring.pointA.y, -3.0f) << "the base stays at the height of the spawn";
    EXPECT_EQ(ring.pointA.z, 20.0f);
    EXPECT_EQ(ring.segValue[8], 40.0f);
    ASSERT_EQ(Draw(p), 4);
    EXPECT_EQ(Rgb(p, 0), 0xCDFFCDu);
    EXPECT_EQ(Rgb(p, 2), 0x69FF69u);
    // The pulse angle starts over below 360.
    ring.segValue[8] = 359.0f;
    p.OnProcess();
    EXPECT_EQ(ring.segValue[8], 0.0f);
}

TEST_F(LateGroundKindTest, RaysBladesAndTilesDrawTheirShapesAndTheTilesFlowIn) {
    // Kind 164 with tiles 15 apart: those beyond 100 and those at 0 or less are not drawn.
    struct Case {
        int ticks;
        float radius;
        int tiles;
    };
    const Case cases[] = {{0, 100.0f, 1}, {1, 99.0f, 1}, {85, 15.0f, 6}, {100, 0.0f, 5}, {101, 14.0f, 6}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(164);
        Radiate(p.m_ring[0], 30, 100.0f);
        Ticks(p, c.ticks);
        EXPECT_FLOAT_EQ(p.m_ring[0].radius, c.radius) << c.ticks;
        EXPECT_EQ(Draw(p), 2 * c.tiles) << c.ticks;
        EXPECT_EQ(Rgb(p, 0), 0x6969FFu) << c.ticks;
    }

    // Kind 162: one wedge per record in front of the scene; kind 163: one blade each, cycling its frames.
    CEffectPrimitive& rays = Spawn(162);
    for (int k = 0; k < 4; ++k) Radiate(rays.m_ring[k], 30 * k, 100.0f);
    rays.OnProcess();
    ASSERT_EQ(Draw(rays), 8);
    EXPECT_EQ(Rgb(rays, 0), 0x0000FFu);
    EXPECT_EQ(rays.m_tri[0].v[0].z, 1e-9f) << "drawn in front of everything";
    CEffectPrimitive& blades = Spawn(163);
    blades.m_texCount = 3;
    blades.AllocTextures();
    Radiate(blades.m_ring[0], 0, 50.0f);
    blades.m_ring[1].active = 0;
    std::vector<float> frames;
    for (int i = 0; i < 4; ++i) {
        blades.OnProcess();
        frames.push_back(blades.m_ring[0].segValue[1]);
    }
    EXPECT_EQ(frames, (std::vector<float>{1.0f, 2.0f, 0.0f, 1.0f}));
    ASSERT_EQ(Draw(blades), 2);
    EXPECT_EQ(Rgb(blades, 0), 0x6969FFu);
    EXPECT_NE(blades.m_tri[0].v[0].z, 1e-9f);
    // A hostile frame number only picks a slot within the textures.
    blades.m_ring[0].segValue[1] = 1e30f;
    EXPECT_EQ(Draw(blades), 2);
}

TEST_F(LateGroundKindTest, SpiralArmsFadeInAndTheirTwoStreamsCycle) {
    CEffectPrimitive& p = Spawn(165);
    EffectRing& ring = p.m_ring[0];
    Radiate(ring, 0, 0.0f);
    ring.alpha = 0;
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.radius, 14.34f);
    EXPECT_FLOAT_EQ(ring.segValue[10], 14.0f);
    EXPECT_EQ(ring.alpha, 2);
    Ticks(p, 127);
    EXPECT_EQ(ring.alpha, 255) << "full from age 128 on";

    // The seventh tile of a stream lies at 90 + its start: drawn while the start is 10 or less.
    struct Case {
        float first, second;
        int tiles;
    };
    const Case cases[] = {{10.0f, 10.0f, 14}, {10.5f, 10.0f, 13}, {0.0f, 0.0f, 12}, {14.0f, -1.0f, 12}};
    for (const Case& c : cases) {
        ring.radius = c.first;
        ring.segValue[10] = c.second;
        ASSERT_EQ(Draw(p), 2 * c.tiles) << c.first << " " << c.second;
        EXPECT_EQ(Rgb(p, 0), 0x4141FFu);
        EXPECT_EQ(Rgb(p, 2 * c.tiles - 1), 0x2323FFu);
    }
}

TEST_F(LateGroundKindTest, SpiralArmsBendBy5DegreesPastEachThreshold) {
    // One tile at d (the next lies beyond 100) on the arm of direction 0, which turns 5 degrees past
    // 20, 33, 46, 59, 71 and 84: its first corner against the path point W and the piece's direction c.
    struct Case {
        float d;
        int pieces;  // full pieces passed
        float rest;
    };
    const Case cases[] = {{20.0f, 0, 20.0f}, {20.01f, 1, 0.01f}, {90.0f, 6, 6.0f}};
    const float lengths[] = {20.0f, 13.0f, 13.0f, 13.0f, 12.0f, 13.0f};
    for (const Case& c : cases) {
        C3dVector w{};
        for (int k = 0; k < c.pieces; ++k)
            w += C3dVector{lengths[k] * g_cosTable[5 * k], 0.0f, lengths[k] * g_sinTable[5 * k]};
        const int dir = 5 * c.pieces;
        w += C3dVector{c.rest * g_cosTable[dir], 0.0f, c.rest * g_sinTable[dir]};
        const int a = WrapDegree(dir - 165);
        const C3dVector corner = w + C3dVector{15.0f * g_cosTable[a], -5.0f, 15.0f * g_sinTable[a]};
        TLVertex expected{};
        g_renderer->ProjectVertex(corner, m_view, expected);

        CEffectPrimitive& p = Spawn(165);
        EffectRing& ring = p.m_ring[0];
        Radiate(ring, 0, c.d);
        ring.segValue[10] = -200.0f;
        ASSERT_GE(Draw(p), 2) << c.d;
        EXPECT_NEAR(p.m_tri[0].v[0].x, expected.x, 1e-3f) << c.d;
        EXPECT_NEAR(p.m_tri[0].v[0].y, expected.y, 1e-3f) << c.d;
    }
}

TEST_F(LateGroundKindTest, RibbonsScrollTheirTextureAndCurveInSixQuads) {
    struct Case {
        float speed;
        int wrapTick;
        float after;
    };
    const Case cases[] = {{0.01f, 101, 0.01f}, {0.015f, 67, 0.005f}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(166);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.segValue[2] = c.speed;
        float before = 0.0f;
        int tick = 0;
        while (tick < 200) {
            ++tick;
            before = ring.segValue[9];
            p.OnProcess();
            if (ring.segValue[9] < before) break;
        }
        EXPECT_EQ(tick, c.wrapTick) << c.speed;
        EXPECT_NEAR(ring.segValue[9], c.after, 1e-3f) << c.speed;
    }

    // Six quads a record; the wide ribbon in the deep colour; with the phase at 0 the first quad of each
    // section carries the whole texture.
    for (float wide : {0.0f, 1.0f}) {
        CEffectPrimitive& p = Spawn(166);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 205;
        ring.radius = wide == 1.0f ? 10.5f : 6.0f;
        ring.segValue[0] = -5.0f;
        ring.segValue[3] = wide;
        ASSERT_EQ(Draw(p), 12) << wide;
        EXPECT_EQ(Rgb(p, 0), wide == 1.0f ? 0x1E1EFFu : 0x9B9BFFu);
        EXPECT_EQ(AlphaOf(p, 0), 205);
        EXPECT_EQ(p.m_tri[0].v[0].tu, 0.0f);
        EXPECT_EQ(p.m_tri[0].v[1].tu, 1.0f);
        EXPECT_EQ(p.m_tri[2].v[1].tu, 0.0f) << "the second quad spans u 0 to 0";
    }
}

}  // namespace
