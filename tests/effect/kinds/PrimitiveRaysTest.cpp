// The ray, diamond and ground-circle kinds: tables of their records' ticks,
// the wedges and diamonds they draw and the ground decals of the circle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

// The effect test host that keeps the decals drawn; a point's cell is its whole x and z.
class DecalHost : public EffectTestHost {
public:
    struct Decal {
        int x, y;
        std::uint32_t colour;
        std::string texture;
        float uv[8];
    };
    void WorldToCell(float wx, float wz, int* x, int* y) override {
        *x = static_cast<int>(wx);
        *y = static_cast<int>(wz);
    }
    void DrawCellDecal(const C3dMatrix&, int x, int y, std::uint32_t colour, const char* texture,
                       const float uv[8]) override {
        Decal d{x, y, colour, texture, {}};
        for (int i = 0; i < 8; ++i) d.uv[i] = uv[i];
        decals.push_back(d);
    }
    std::vector<Decal> decals;
};

class RayKindTest : public PrimitiveFixture {
protected:
    DecalHost m_decals;
};

std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }

TEST_F(RayKindTest, RaysBrightenHoldAFadeAndLengthenByStyle) {
    struct Case {
        float style;
        int age;  // before the tick
        int alpha, alphaAfter;
        float radiusAfter;  // from 2.0
    };
    const Case cases[] = {
        {2.0f, 0, 0, 10, 5.0f},     {2.0f, 10, 100, 100, 5.0f}, {2.0f, 11, 100, 97, 5.0f},  {6.0f, 5, 50, 60, 5.0f},
        {6.0f, 30, 2, 0, 5.0f},     {3.0f, 0, 0, 6, 5.0f},      {3.0f, 11, 60, 59, 5.0f},   {0.0f, 0, 0, 20, 2.3f},
        {0.0f, 11, 200, 200, 2.3f}, {4.0f, 12, 200, 185, 2.3f}, {4.0f, 20, 10, 0, 2.3f},    {2.5f, 0, 0, 20, 2.3f},
        {2.0f, -5, 7, 7, 2.0f},
    };
    m_effect.m_pos = {1.0f, 2.0f, 3.0f};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(89);
        EffectRing& ring = p.m_ring[1];
        ring.active = 1;
        ring.age = c.age;
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        ring.radius = 2.0f;
        ring.segValue[4] = c.style;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alphaAfter) << c.style << " " << c.age;
        EXPECT_FLOAT_EQ(ring.radius, c.radiusAfter) << c.style << " " << c.age;
        EXPECT_EQ(p.m_pos.z, 3.0f) << "the rays stand at the effect";
    }
}

TEST_F(RayKindTest, RaysDrawACoreInsideAWiderHaloByStyle) {
    struct Case {
        float style;
        std::uint32_t core;
        BlendFactor coreDest;
        std::uint32_t halo;
        BlendFactor haloDest;
        bool onTop;
    };
    const Case cases[] = {
        {2.0f, 0x0000FA, BLEND_ONE, 0xFAFA00, BLEND_ONE, false},
        {3.0f, 0xFAFAFA, BLEND_ONE, 0xFAFAFA, BLEND_INVSRCALPHA, false},
        {4.0f, 0x0000FA, BLEND_ONE, 0xFAFA00, BLEND_INVSRCALPHA, false},
        {5.0f, 0x323232, BLEND_ONE, 0xFAFAFA, BLEND_INVSRCALPHA, false},
        {6.0f, 0x0000FF, BLEND_ONE, 0x3232FF, BLEND_ONE, true},
        {7.0f, 0x00FAFA, BLEND_ONE, 0xFA0000, BLEND_ONE, false},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(89);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 90;
        ring.radius = 50.0f;
        ring.tilt = 90;  // pointing along z: the wedges open along x
        ring.segValue[0] = -12.0f;
        ring.segValue[4] = c.style;
        ASSERT_EQ(Draw(p), 4) << c.style;
        EXPECT_EQ(Rgb(p.m_tri[0]), c.core) << c.style;
        EXPECT_EQ(p.m_tri[0].destBlend, c.coreDest) << c.style;
        EXPECT_EQ(Rgb(p.m_tri[2]), c.halo) << c.style;
        EXPECT_EQ(p.m_tri[2].destBlend, c.haloDest) << c.style;
        EXPECT_EQ(p.m_tri[0].v[0].z == 1e-9f, c.onTop) << c.style;
        EXPECT_EQ(p.m_tri[0].v[0].diffuse >> 24, 90u);
        const float core = std::fabs(p.m_tri[0].v[0].x - p.m_tri[0].v[1].x);
        const float halo = std::fabs(p.m_tri[2].v[0].x - p.m_tri[2].v[1].x);
        EXPECT_GT(core, 0.0f) << c.style;
        EXPECT_GT(halo, core) << c.style;
        ring.alpha = 0;
        EXPECT_EQ(Draw(p), 0) << "a ray without alpha is not drawn but stays";
        EXPECT_EQ(ring.active, 1);
    }
}

TEST_F(RayKindTest, DiamondSwellsFlashesAndFades) {
    struct Case {
        int ticks;
        int alpha;
        float radius;
    };
    // Five steps of 50 up, then 3 down; it swells by 0.1 until age 49.
    const Case cases[] = {{1, 50, 5.1f}, {5, 250, 5.5f}, {6, 247, 5.6f}, {49, 118, 9.9f}, {60, 85, 9.9f}, {100, 0, 9.9f}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(98);
        p.m_life = 1000;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.radius = 5.0f;
        p.m_ring[1].active = 1;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alpha) << c.ticks;
        EXPECT_NEAR(ring.radius, c.radius, 1e-4f) << c.ticks;
        EXPECT_EQ(p.m_ring[1].age, 0) << "only the first record ticks";
        ASSERT_EQ(Draw(p), c.alpha > 0 ? 2 : 0) << c.ticks;
        if (c.alpha <= 0) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), 0x3C3CFFu);
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
    }
}

TEST_F(RayKindTest, GroundCircleTurnsPulsesAndCoversSevenBySevenCells) {
    struct Case {
        std::int16_t start;
        int startAfter;
    };
    const Case cases[] = {{0, 1}, {89, 90}, {359, 0}, {-1, 0}, {400, 41}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(112);
        p.m_ring[0].active = 1;
        p.m_ring[0].startAngle = c.start;
        p.OnProcess();
        EXPECT_EQ(p.m_ring[0].startAngle, c.startAfter) << c.start;
        EXPECT_FLOAT_EQ(p.m_ring[0].height, g_sinTable[c.startAfter] * 0.5f + 1.5f) << c.start;
    }

    CEffectPrimitive& p = Spawn(112);
    p.m_pos = {40.0f, 0.0f, 50.0f};
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.height = 1.0f;
    Draw(p);
    const auto& d = m_decals.decals;
    ASSERT_EQ(d.size(), 98u) << "each cell twice";
    for (std::size_t n = 0; n < d.size(); ++n) {
        EXPECT_EQ(d[n].texture, "effect\\magic_target.tga");
        EXPECT_EQ(d[n].colour, n < 49 ? 0xAA9999FFu : 0x559999FFu) << n;
        EXPECT_EQ(d[n].x, 40 + static_cast<int>(n % 7) - 3) << n;
        EXPECT_EQ(d[n].y, 50 + static_cast<int>(n % 49 / 7) - 3) << n;
    }
    // The centre cell spans 3/7 to 4/7 at zoom 1; the second, fainter pass zooms 1.1.
    const float centre[8] = {3 / 7.0f, 3 / 7.0f, 4 / 7.0f, 3 / 7.0f, 3 / 7.0f, 4 / 7.0f, 4 / 7.0f, 4 / 7.0f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(d[24].uv[i], centre[i], 1e-6f) << i;
    EXPECT_NEAR(d[49 + 24].uv[0], (3.5f - 0.55f) / 7.0f, 1e-6f);
    EXPECT_NEAR(d[49 + 24].uv[2], (3.5f + 0.55f) / 7.0f, 1e-6f);
    // A quarter turn swaps the axes.
    m_decals.decals.clear();
    ring.startAngle = 90;
    Draw(p);
    EXPECT_NEAR(d[24].uv[0], 3 / 7.0f, 1e-5f);
    EXPECT_NEAR(d[24].uv[1], 4 / 7.0f, 1e-5f);
    // Every active record draws its own circle.
    m_decals.decals.clear();
    p.m_ring[3].active = 1;
    Draw(p);
    EXPECT_EQ(d.size(), 196u);
    m_decals.decals.clear();
    ring.active = p.m_ring[3].active = 0;
    Draw(p);
    EXPECT_TRUE(d.empty());
}

}  // namespace
