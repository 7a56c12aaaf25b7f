// The actor-bound shells and the halo: facing the launching actor (and
// keeping the last facing once it is gone), the alpha cycles, the wave over
// the dome, the shapes' points, the face buffer's limit, and the halo
// squares' sizes, colours and texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

constexpr float kRad = 3.14159265f / 180.0f;

float Sin(float degree) { return std::sin(degree * kRad); }
float Cos(float degree) { return std::cos(degree * kRad); }

class ShellKindTest : public PrimitiveFixture {
protected:
    CEffectPrimitive& Shell(int kind, int arc, std::int16_t alpha) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 100000;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.arc = static_cast<std::int16_t>(arc);
        ring.alpha = alpha;
        ring.radius = 8.0f;
        ring.height = 8.0f;
        return p;
    }
    // The vertex is the world point (relative to the primitive) projected.
    void ExpectAt(const CEffectPrimitive& p, const TLVertex& v, const C3dVector& world) {
        TLVertex want{};
        m_renderer.ProjectVertex(world + p.m_pos, m_view, want);
        EXPECT_NEAR(v.x, want.x, 0.05f);
        EXPECT_NEAR(v.y, want.y, 0.05f);
    }
};

TEST_F(ShellKindTest, ShellsTurnWithTheirActorAndKeepTheLastFacingOnceItIsGone) {
    struct Case {
        int kind;
        float actorAngle;
        int startAngle;
        float axis;  // length of the offset at right angles
    };
    const Case cases[] = {{104, 0.0f, 180, 5.0f}, {105, 200.7f, 20, 5.0f}, {106, 179.5f, 359, 1.0f},
                          {104, 359.0f, 179, 5.0f}, {106, 90.0f, 270, 1.0f}};
    for (const Case& c : cases) {
        m_owner.m_angle = c.actorAngle;
        CEffectPrimitive& p = Shell(c.kind, 360, 0);
        ASSERT_TRUE(p.OnProcess());
        const EffectRing& ring = p.m_ring[0];
        EXPECT_EQ(ring.startAngle, c.startAngle) << c.kind << " " << c.actorAngle;
        EXPECT_NEAR(ring.pointB.x, c.axis * Cos(c.startAngle + 90.0f), 1e-4f) << c.kind;
        EXPECT_NEAR(ring.pointB.z, c.axis * Sin(c.startAngle + 90.0f), 1e-4f) << c.kind;
    }
    CEffectPrimitive& p = Shell(105, 360, 0);
    m_owner.m_angle = 10.0f;
    p.OnProcess();
    m_effect.m_owner = nullptr;
    m_owner.m_angle = 100.0f;
    EXPECT_TRUE(p.OnProcess());
    EXPECT_EQ(p.m_ring[0].startAngle, 190);
}

TEST_F(ShellKindTest, AlphasClimbAndTheDomeWaveRunsOnceThenFades) {
    struct Case {
        int kind;
        float latitude;  // the dome's wave at the start
        int startAge, ticks;
        int alpha;
        float latitudeAfter;
    };
    const Case cases[] = {
        {104, 0, 0, 23, 115, 0}, {104, 0, 0, 30, 120, 0}, {104, 0, 49, 5, 5, 0},  // climbs only before age 51
        {105, 0, 0, 7, 35, 0},   {105, 0, 0, 20, 40, 0},  {105, 0, -3, 3, 0, 0},  // waits while its age is 0 or less
        {106, 0, 0, 1, 10, 1},   {106, 0, 0, 6, 60, 6},   {106, 0, 0, 30, 60, 30},
        {106, 0, 0, 31, 56, 31}, {106, 0, 0, 40, 20, 40}, {106, 0, 0, 45, 0, 45},
        {106, 0, 0, 60, 0, 60},  {106, 89, 0, 1, 10, 90}, {106, 89, 0, 2, 10, 0},  // the wave restarts at the rim
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Shell(c.kind, 360, 0);
        EffectRing& ring = p.m_ring[0];
        ring.age = c.startAge;
        ring.segValue[1] = c.latitude;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alpha) << c.kind << " ticks " << c.ticks << " from age " << c.startAge;
        if (c.kind == 106) {
            EXPECT_FLOAT_EQ(ring.segValue[1], c.latitudeAfter) << c.ticks;
        }
    }
    // Kind 105: the band's first two records spin a degree a tick, the others keep their angle.
    CEffectPrimitive& band = Shell(105, 360, 0);
    band.m_ring[2] = band.m_ring[0];
    band.m_ring[0].tilt = 359;
    band.m_ring[2].tilt = 45;
    band.OnProcess();
    EXPECT_EQ(band.m_ring[0].tilt, 0);
    EXPECT_EQ(band.m_ring[2].tilt, 45);
}

TEST_F(ShellKindTest, ShellsDrawTheirPointsAndKeepToTheFaceBuffer) {
    struct Case {
        int kind, arc, alpha, records, faces;
    };
    const Case cases[] = {
        {104, 180, 0, 1, 200}, {104, 180, 50, 2, 400}, {104, 180, 50, 3, 510},  // the buffer stops at 510
        {104, 360, 50, 1, 200}, {104, 9, 50, 1, 0},    {104, -10, 50, 1, 0},    // a step of 0 draws nothing
        {105, 360, 10, 1, 40},  {105, 360, 0, 1, 0},   {105, 19, 10, 1, 0},
        {106, 360, 10, 1, 80},  {106, 360, 0, 1, 0},   {106, 180, 10, 2, 160},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Shell(c.kind, c.arc, static_cast<std::int16_t>(c.alpha));
        for (int r = 1; r < c.records; ++r) p.m_ring[r] = p.m_ring[0];
        EXPECT_EQ(Draw(p), c.faces) << c.kind << " arc " << c.arc << " records " << c.records;
    }

    // Sphere: band 1 (18 to 36 degrees down from the lowest point) starts at face 20.
    CEffectPrimitive& sphere = Shell(104, 180, 100);
    sphere.m_ring[0].pointB = {0.0f, 0.0f, 5.0f};
    ASSERT_EQ(Draw(sphere), 200);
    ExpectAt(sphere, sphere.m_tri[20].v[2], {8 * Sin(36) * Cos(18), 8 * Cos(36) - 8, 8 * Sin(36) * Sin(18) + 5});
    EXPECT_EQ(sphere.m_tri[0].v[0].diffuse, 0x64FAFAFFu);
    EXPECT_EQ(sphere.m_tri[0].destBlend, BLEND_INVSRCALPHA);

    // Band: the outer rim, flared by 20, lies 20 x 5 units to the other side.
    CEffectPrimitive& band = Shell(105, 360, 30);
    band.m_size = 100.0f;
    band.m_ring[0].segValue[0] = 20.0f;
    band.m_ring[0].pointB = {0.0f, 0.0f, 5.0f};
    ASSERT_EQ(Draw(band), 40);
    ExpectAt(band, band.m_tri[0].v[2], {24 * Sin(18), 24 * Cos(18) - 8, -100});
    EXPECT_FLOAT_EQ(band.m_tri[0].v[0].tu, 0.0f);
    EXPECT_NEAR(band.m_tri[38].v[1].tu, 20.0f / 21.0f, 1e-6f);

    // Dome: a wave at latitude 85 reaches only to 90; each quad is drawn twice.
    CEffectPrimitive& dome = Shell(106, 360, 30);
    dome.m_ring[0].segValue[1] = 85.0f;
    dome.m_ring[0].pointB = {1.0f, 0.0f, 0.0f};
    ASSERT_EQ(Draw(dome), 80);
    ExpectAt(dome, dome.m_tri[0].v[2], {3 + 8 * Sin(18), 8 * Cos(18) - 8, 0});
    ExpectAt(dome, dome.m_tri[0].v[0], {8 * Cos(85) + 3 + 8 * Sin(85) * Sin(0), 8 * Sin(85) - 8, 0});
    EXPECT_FLOAT_EQ(dome.m_tri[2].v[2].x, dome.m_tri[0].v[2].x);
}

TEST_F(ShellKindTest, HaloSquaresLightUpFadeAndGrow) {
    CEffectPrimitive& p = Spawn(131);
    p.m_life = 100000;
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.radius = 2.0f;
    for (int i = 0; i < 5; ++i) p.OnProcess();
    for (int k = 1; k <= 10; ++k) EXPECT_FLOAT_EQ(ring.segValue[k], 65.0f) << k;
    for (int i = 5; i < 19; ++i) p.OnProcess();
    for (int k = 1; k <= 10; ++k) EXPECT_FLOAT_EQ(ring.segValue[k], std::min(247.0f, 70.0f + 20.0f * (k - 1))) << k;
    for (int i = 19; i < 100; ++i) p.OnProcess();
    for (int k = 1; k <= 9; ++k) EXPECT_FLOAT_EQ(ring.segValue[k], 0.0f) << k;
    EXPECT_FLOAT_EQ(ring.segValue[10], 247.0f) << "the innermost square holds until age 100";
    for (int i = 100; i < 160; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[10], 0.0f);
    // 1 % a tick, and 1 % more on each of the 49 ticks the innermost square was still lit after its decrease.
    EXPECT_NEAR(ring.radius, 2.0f * std::pow(1.01f, 160 + 49), 1e-3f);
}

TEST_F(ShellKindTest, HaloSquaresDrawByTheirAlphasSpacingAndTexture) {
    CTexture second;
    for (int close = 0; close < 2; ++close) {
        CEffectPrimitive& p = Spawn(131);
        p.m_texCount = 2;
        p.AllocTextures();
        p.m_textures[1] = &second;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.radius = 2.0f;
        ring.segDone[4] = static_cast<std::uint8_t>(close ? 2 : 0);
        ring.segDone[0] = 1;
        for (int k = 1; k <= 10; ++k) ring.segValue[k] = 100.0f;
        p.OnProcess();
        ASSERT_EQ(Draw(p), 20);
        EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0x713737FFu) << "the innermost square";
        EXPECT_EQ(p.m_tri[2].v[0].diffuse, 0x710505FFu);
        EXPECT_EQ(p.m_tri[0].texture, &second);
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
        // The outermost square: radius + 9 raised by 40 (close), else radius + 27 raised by 30; its first
        // corner (135 degrees) stood up by the camera's pitch of 135 degrees.
        const float s = ring.radius + (close ? 9.0f : 27.0f), lift = close ? 40.0f : 30.0f;
        ExpectAt(p, p.m_tri[18].v[0], {Cos(135) * s, Sin(135) * Sin(135) * s - lift, Sin(135) * Cos(135) * s});
        ring.segDone[0] = 7;
        for (int k = 6; k <= 10; ++k) ring.segValue[k] = 0.0f;
        ASSERT_EQ(Draw(p), 10) << "unlit squares are skipped";
        EXPECT_EQ(p.m_tri[0].texture, static_cast<CTexture*>(&g_blankTexture)) << "a texture index past the count";
    }
}

}  // namespace
