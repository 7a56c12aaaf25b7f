// The scan arcs, spiral column, light pillars, orbs, ice sticks, water panel,
// ground decals and bubble rings: their records' ticks on a fake clock, the
// faces each draws and the texture frame each shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

class ScanWaterTest : public PrimitiveFixture {
protected:
    void SetUp() override {
        PrimitiveFixture::SetUp();
        m_host.ticks = 1;
        SeedActorRandom(7);
    }
    // One logic tick of the primitive.
    void Tick(CEffectPrimitive& p, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(p.OnProcess());
    }
    // Distinct textures in every slot, so a face shows which slot it was given.
    void Textures(CEffectPrimitive& p, int count) {
        p.m_texCount = count;
        p.AllocTextures();
        for (int i = 0; i < count; ++i) {
            m_textures.push_back(std::make_unique<C3dTexture>(4u, 4u, 0, nullptr));
            p.m_textures[i] = m_textures.back().get();
        }
    }
    // A primitive that outlives the test's ticks.
    CEffectPrimitive& Make(int kind) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 100000;
        return p;
    }
    std::vector<std::unique_ptr<C3dTexture>> m_textures;
};

int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

EffectRing& Arc(CEffectPrimitive& p, int i, int alpha, int facing) {
    EffectRing& ring = p.m_ring[i];
    ring.active = 1;
    ring.alpha = static_cast<std::int16_t>(alpha);
    ring.facing = static_cast<std::int16_t>(facing);
    ring.height = 0.1f;
    ring.radius = 20.0f;
    ring.tilt = 100;
    ring.pointB = {0.05f, 20.0f, 0.0f};
    return ring;
}

TEST_F(ScanWaterTest, ScanArcsBuildTheirProfileTurnByDirectionAndFadeFromTick61) {
    CEffectPrimitive& p = Make(135);
    Arc(p, 0, 250, 1);
    Arc(p, 1, 110, 0);
    Tick(p);
    const EffectRing& lead = p.m_ring[0];
    EXPECT_FLOAT_EQ(lead.segValue[0], 180.0f);
    EXPECT_FLOAT_EQ(lead.segValue[1], 180.0f);
    EXPECT_FLOAT_EQ(lead.segValue[2], 171.0f);
    EXPECT_FLOAT_EQ(lead.segValue[20], 9.0f);
    EXPECT_EQ(lead.tilt, 102);
    EXPECT_EQ(p.m_ring[1].tilt, 100);  // arc 1 waits 10 ticks
    EXPECT_FLOAT_EQ(lead.pointA.y, m_effect.m_pos.y - 10.0f);
    Tick(p, 10);
    EXPECT_EQ(lead.tilt, 122);
    EXPECT_EQ(p.m_ring[1].tilt, 98);  // turns the other way from tick 11
    Tick(p, 49);
    EXPECT_EQ(lead.alpha, 250);
    Tick(p);
    EXPECT_EQ(lead.alpha, 244);
    EXPECT_EQ(p.m_ring[1].alpha, 104);
    Tick(p, 30);
    EXPECT_EQ(p.m_ring[1].alpha, 0);  // held at 0
    EXPECT_EQ(p.m_ring[1].active, 1);

    // A point count beyond the arrays is kept within them.
    CEffectPrimitive& wild = Make(135);
    Arc(wild, 0, 250, 1).pointB.y = 5000.0f;
    Tick(wild);
    EXPECT_FLOAT_EQ(wild.m_ring[0].segValue[20], 9.0f);
}

TEST_F(ScanWaterTest, ScanArcsDrawATubeOf18SegmentsAndSectorsBehindTheLeadingArc) {
    struct Case {
        int alphas[4];
        int faces;
    };
    const Case cases[] = {
        {{250, 0, 0, 0}, 108},     // three quads round each of segments 1-18
        {{250, 110, 80, 50}, 216},  // one sector quad per segment of each trailing arc
        {{60, 0, 0, 0}, 66},        // alpha - 5 j runs out after segment 11
        {{0, 110, 80, 50}, 0},      // no leading arc this frame: no sector
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Make(135);
        for (int i = 0; i < 4; ++i) Arc(p, i, c.alphas[i], 1);
        Tick(p);
        EXPECT_EQ(Draw(p), c.faces) << c.alphas[0] << " " << c.alphas[1];
    }
    CEffectPrimitive& p = Make(135);
    Arc(p, 0, 250, 1);
    Arc(p, 1, 110, 1);
    Tick(p);
    ASSERT_EQ(Draw(p), 144);
    EXPECT_EQ(Alpha(p.m_tri[0]), 245);                   // segment 1
    EXPECT_EQ(p.m_tri[0].v[0].diffuse & 0xFFFFu, 0x0303u);  // green and blue 3 j
    EXPECT_EQ(Alpha(p.m_tri[108]), 36);                  // a third of the first trailing arc
    EXPECT_EQ(p.m_tri[108].v[0].diffuse & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(ScanWaterTest, SpiralColumnFadesInHoldsAndFadesOutThenStopsDrawing) {
    m_host.latitude = 80.0f;
    m_host.heading = 30.0f;
    CEffectPrimitive& p = Make(136);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.radius = 1.0f;
    ring.arc = 45;
    Tick(p);
    EXPECT_EQ(ring.alpha, 0);
    EXPECT_EQ(ring.arc, 35);
    EXPECT_EQ(p.m_ring[0].facing, 330);
    EXPECT_EQ(p.m_ring[1].facing, 10);
    EXPECT_EQ(Draw(p), 0);  // nothing before the second tick
    Tick(p);
    EXPECT_EQ(ring.alpha, 10);
    EXPECT_EQ(ring.arc, 25);
    EXPECT_EQ(Draw(p), 144);  // 36 squares, a core and a glow each
    Tick(p, 8);
    EXPECT_EQ(ring.alpha, 90);
    EXPECT_EQ(ring.arc, 305);  // wrapped below 0
    Tick(p, 91);
    EXPECT_EQ(ring.alpha, 89);
    Tick(p, 89);
    EXPECT_EQ(ring.alpha, 0);
    EXPECT_EQ(ring.active, 1);
    Tick(p);
    EXPECT_EQ(ring.active, 0);
    EXPECT_EQ(Draw(p), 0);

    // Four records would need 576 faces: the builder stops at 510.
    CEffectPrimitive& full = Make(136);
    for (EffectRing& r : full.m_ring) {
        r.active = 1;
        r.alpha = 90;
        r.radius = 1.0f;
    }
    EXPECT_EQ(Draw(full), 510);
}

TEST_F(ScanWaterTest, PillarsRiseAlongAQuarterSineStandThenSinkAndFade) {
    CEffectPrimitive& p = Make(137);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.arc = 360;
    ring.height = 120.0f;
    ring.alpha = 150;
    ring.tilt = 90;
    ring.radius = 0.2f;
    ring.age = 98;
    struct Step {
        int age;
        float height;  // of every point after the tick
        int alpha;
    };
    const Step steps[] = {{99, 0.0f, 150},   {100, 0.0f, 150},  {105, 120.0f * g_sinTable[30], 150},
                          {115, 120.0f, 150}, {124, 120.0f, 150}, {125, 115.0f, 135}};
    for (const Step& s : steps) {
        while (ring.age < s.age) Tick(p);
        EXPECT_NEAR(ring.segValue[4], s.height, 1e-3f) << s.age;
        EXPECT_EQ(ring.alpha, s.alpha) << s.age;
    }
    EXPECT_EQ(ring.startAngle, 27);
    // A core and a shell of four walls each; the core with a fifth of the alpha.
    ASSERT_EQ(Draw(p), 16);
    EXPECT_EQ(Alpha(p.m_tri[0]), 27);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse & 0xFFFFFFu, 0xFF0A0Au);
    Tick(p, 20);
    EXPECT_EQ(ring.alpha, 0);
    // An arc below 4 has no step: nothing is drawn.
    ring.alpha = 100;
    ring.arc = 3;
    EXPECT_EQ(Draw(p), 0);
}

TEST_F(ScanWaterTest, OrbsStepTheirOrbitByTypeAndFadeInToFull) {
    struct Case {
        int type;
        int steps;  // orbit steps over 12 ticks
    };
    const Case cases[] = {{0, 12}, {5, 6}, {10, 12}, {11, 6}, {12, 4}, {13, 3}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Make(138);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.radius = 1.5f;
        ring.segDone[0] = static_cast<std::uint8_t>(c.type);
        ring.segValue[6] = 355.0f;
        ring.segValue[7] = -15.0f;
        Tick(p, 12);
        EXPECT_FLOAT_EQ(ring.segValue[6], static_cast<float>((355 + c.steps) % 360)) << c.type;
        EXPECT_EQ(ring.alpha, 24);
        EXPECT_NEAR(ring.pointA.y, -15.0f, 1.0f);
    }
    CEffectPrimitive& p = Make(138);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.alpha = 254;
    ring.segValue[10] = 1.0f;  // the small orbit
    ring.segValue[0] = 0.0f;   // a wandering angle at 0 at its target
    ring.segValue[1] = 0.0f;
    Tick(p);
    EXPECT_EQ(ring.alpha, 255);
    EXPECT_FLOAT_EQ(ring.segValue[1], 359.0f);
    EXPECT_NEAR(std::hypot(ring.pointA.x, ring.pointA.z), 5.5f, 1.5f);
    // The orb and its halo; type 10 draws the halo red from slot 1.
    Textures(p, 2);
    ring.segDone[0] = 10;
    ASSERT_EQ(Draw(p), 4);
    EXPECT_EQ(p.m_tri[0].texture, p.m_textures[0]);
    EXPECT_EQ(p.m_tri[2].texture, p.m_textures[1]);
    EXPECT_EQ(p.m_tri[2].v[0].diffuse & 0xFFFFFFu, 0xFF1414u);
    ring.alpha = 0;
    EXPECT_EQ(Draw(p), 0);
}

TEST_F(ScanWaterTest, IceSticksWaitGrowToFullThenFadeInFrontOfTheScene) {
    CEffectPrimitive& p = Make(141);
    for (int i = 0; i < 2; ++i) {
        EffectRing& ring = p.m_ring[i];
        ring.active = 1;
        ring.age = -10 * i;
        ring.radius = 20.0f;
        ring.arc = 215;
        ring.alpha = 255;
        ring.pos.y = -30.0f + 10.0f * static_cast<float>(i);
    }
    Tick(p);
    EXPECT_EQ(p.m_ring[0].startAngle, 5);
    EXPECT_EQ(p.m_ring[1].startAngle, 0);  // still waiting
    EXPECT_FLOAT_EQ(p.m_ring[1].pointA.y, -20.0f);
    Tick(p, 19);
    EXPECT_EQ(p.m_ring[0].startAngle, 100);
    EXPECT_EQ(p.m_ring[0].alpha, 255);
    Tick(p);
    EXPECT_EQ(p.m_ring[0].alpha, 253);
    ASSERT_EQ(Draw(p), 4);
    for (int f = 0; f < 4; ++f) {
        EXPECT_FLOAT_EQ(p.m_tri[f].v[0].z, 1e-9f);
        EXPECT_FLOAT_EQ(p.m_tri[f].v[0].rhw, 1.0f);
    }
    EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0xFD6464FFu);
    Tick(p, 130);
    EXPECT_EQ(p.m_ring[0].alpha, 0);
}

TEST_F(ScanWaterTest, WaterPanelAndDecalsShowTheFrameOfTheirAge) {
    CEffectPrimitive& panel = Make(142);
    Textures(panel, 117);
    EffectRing& water = panel.m_ring[0];
    water.active = 1;
    water.alpha = 230;
    water.radius = 40.0f;
    water.age = 31;
    ASSERT_EQ(Draw(panel), 8);
    // Surface, lower wall, upper wall, bubbles: the water on frame 1, the bubbles on frame 4.
    const int slots[] = {88, 1, 31, 64};
    for (int q = 0; q < 4; ++q) EXPECT_EQ(panel.m_tri[2 * q].texture, panel.m_textures[slots[q]]) << q;
    Tick(panel);
    EXPECT_EQ(water.age, 32);

    struct Case {
        float still;
        int frames;
        int startAngle, tilt;  // after 8 ticks
        float frame;
    };
    const Case cases[] = {{0.0f, 13, 58, 29, 2.0f}, {1.0f, 51, 10, 5, 2.0f}, {0.0f, 2, 58, 29, 0.0f},
                          {0.0f, 0, 58, 29, 0.0f}};
    for (const Case& c : cases) {
        CEffectPrimitive& decal = Make(143);
        decal.m_texCount = c.frames;
        EffectRing& ring = decal.m_ring[0];
        ring.active = 1;
        ring.alpha = 200;
        ring.radius = 18.0f;
        ring.startAngle = 10;
        ring.tilt = 5;
        ring.segValue[0] = -2.0f;
        ring.segValue[2] = c.still;
        Tick(decal, 8);
        EXPECT_EQ(ring.startAngle, c.startAngle) << c.frames;
        EXPECT_EQ(ring.tilt, c.tilt) << c.frames;
        EXPECT_FLOAT_EQ(ring.segValue[1], c.frame) << c.frames;
        ASSERT_EQ(Draw(decal), 2);
        EXPECT_FLOAT_EQ(ring.pos.y, -2.0f);
        EXPECT_EQ(decal.m_tri[0].destBlend, c.still == 1.0f ? BLEND_INVSRCALPHA : BLEND_ONE);
    }
    // Frame 12 of 13 is followed by frame 0.
    CEffectPrimitive& torch = Make(143);
    torch.m_texCount = 13;
    torch.m_ring[0].active = 1;
    torch.m_ring[0].segValue[1] = 12.0f;
    torch.m_ring[0].age = 3;
    Tick(torch);
    EXPECT_FLOAT_EQ(torch.m_ring[0].segValue[1], 0.0f);
}

TEST_F(ScanWaterTest, BubbleRingsWidenFadeRestartAndAnimateTheirTexture) {
    struct Case {
        int kind;
        int age;
        float radius;
        int alpha;
        int life;
        float radiusAfter;
        int alphaAfter;
        int tiltAfter;
    };
    const Case cases[] = {
        {144, 0, 3.0f, 50, 100, 3.07f, 60, 79},     // below 4: fades in
        {144, 0, 4.1f, 180, 100, 4.17f, 177, 79},   // fades out
        {144, 10, 4.1f, 2, 100, 3.37f, 0, 74},      // starts over
        {144, 80, 4.1f, 2, 100, 4.17f, 0, 79},      // too late to start over
        {158, 0, 3.0f, 50, 100, 3.07f, 60, 79},
        {158, 0, 3.5f, 50, 100, 3.57f, 47, 79},     // fades from 3.5
        {158, 80, 3.5f, 2, 100, 2.87f, 0, 74},      // always starts over
        {144, 0, 3.0f, 32760, 100, 3.07f, 32767, 79},  // no cap but no wrap
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Make(c.kind);
        p.m_life = c.life;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.arc = 360;
        ring.height = 30.0f;
        ring.tilt = 80;
        ring.radius = c.radius;
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        ring.age = c.age;
        Tick(p);
        EXPECT_NEAR(ring.radius, c.radiusAfter, 1e-4f) << c.kind << " " << c.age;
        EXPECT_EQ(ring.alpha, c.alphaAfter) << c.kind << " " << c.age;
        EXPECT_EQ(ring.tilt, c.tiltAfter) << c.kind << " " << c.age;
    }
    // The height wave: 0.3 for kind 144, 0.15 for kind 158, at ring 0's phase 90 + age.
    for (int kind : {144, 158}) {
        CEffectPrimitive& p = Make(kind);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.height = 30.0f;
        ring.age = 89;
        ring.tilt = 80;
        Tick(p);
        const float wave = kind == 144 ? 0.3f : 0.15f;
        EXPECT_NEAR(ring.segValue[10], 30.0f * (1.0f + wave * g_sinTable[90] * g_sinTable[90]), 1e-3f);
        EXPECT_NEAR(ring.segValue[0], 30.0f, 1e-3f);
    }
    // Each ring draws 20 segments with the texture of its age; kind 158 not before age 1, lowered by 5.
    for (int kind : {144, 158}) {
        CEffectPrimitive& p = Make(kind);
        Textures(p, 27);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.arc = 360;
        ring.alpha = 300;
        ring.radius = 4.0f;
        ring.tilt = 80;
        for (float& h : ring.segValue) h = 30.0f;
        EXPECT_EQ(Draw(p), kind == 144 ? 40 : 0);
        ring.age = 29;
        ASSERT_EQ(Draw(p), 40);
        EXPECT_EQ(p.m_tri[0].texture, p.m_textures[2]);
        EXPECT_EQ(Alpha(p.m_tri[0]), 255);  // above 255 drawn full, not wrapped
    }
}

}  // namespace
