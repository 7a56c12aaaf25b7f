// The camera-facing shape chain kinds: the camera terms, frames and fades of
// their ticks, and the links and travelling copies they draw by style.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/Texture.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using ShapeChainTest = PrimitiveFixture;

void Ticks(CEffectPrimitive& p, int n) {
    for (int i = 0; i < n; ++i) p.OnProcess();
}

std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }

bool SamePlace(const PrimitiveFace& a, const PrimitiveFace& b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.v[i].x - b.v[i].x) > 1e-3f || std::fabs(a.v[i].y - b.v[i].y) > 1e-3f) return false;
    return true;
}

TEST_F(ShapeChainTest, BothKindsKeepTheCameraTermsEveryTick) {
    struct Case {
        float heading, latitude;
        int yaw, pitch;
    };
    const Case cases[] = {{30.0f, -45.0f, 330, 135}, {0.0f, 90.0f, 360, 0}, {-20.7f, -10.2f, 380, 100}};
    for (const Case& c : cases) {
        m_host.heading = c.heading;
        m_host.latitude = c.latitude;
        for (const int kind : {133, 134}) {
            CEffectPrimitive& p = Spawn(kind);
            p.OnProcess();
            EXPECT_EQ(p.m_ring[0].facing, c.yaw) << kind << " " << c.heading;
            EXPECT_EQ(p.m_ring[1].facing, c.pitch) << kind << " " << c.latitude;
        }
    }
}

TEST_F(ShapeChainTest, ChainStepsItsFramesAndFadesInAndOut) {
    struct Case {
        int texCount;
        int ticks;
        int frame;
        int alpha;
    };
    // A frame every 4 ticks through the texture count; in by 10 below age 30, out by 3 above 80.
    const Case cases[] = {{13, 3, 0, 30},   {13, 4, 1, 40},  {13, 29, 7, 255}, {13, 48, 12, 255}, {13, 52, 0, 255},
                          {13, 81, 7, 252}, {13, 100, 12, 195}, {13, 200, 11, 0}, {0, 8, 0, 80},    {1, 8, 0, 80}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(133);
        p.m_life = 1000;
        p.m_texCount = c.texCount;
        p.m_ring[0].active = 1;
        p.m_ring[1].active = 1;
        Ticks(p, c.ticks);
        EXPECT_EQ(p.m_ring[0].segDone[0], c.frame) << c.texCount << " " << c.ticks;
        EXPECT_EQ(p.m_ring[0].alpha, c.alpha) << c.ticks;
        EXPECT_EQ(p.m_ring[1].age, 0) << "only the first record ticks";
    }
}

TEST_F(ShapeChainTest, ChainDrawsFourteenLinksByTheFirstRecordsStyle) {
    CTexture textures[13];
    struct Case {
        std::uint8_t style;
        int faces;
        std::uint32_t rgb;
        BlendFactor dest;
    };
    const Case cases[] = {{0, 28, 0xFFFFFF, BLEND_INVSRCALPHA},
                          {3, 28, 0xFFFFFF, BLEND_INVSRCALPHA},
                          {4, 28, 0xFF9696, BLEND_ONE},
                          {1, 0, 0, BLEND_ONE},
                          {5, 0, 0, BLEND_ONE}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(133);
        p.m_texCount = 13;
        p.AllocTextures();
        for (int i = 0; i < 13; ++i) p.m_textures[i] = &textures[i];
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 100;
        ring.radius = 12.0f;
        ring.tilt = 135;
        ring.segDone[0] = 2;
        ring.segDone[2] = c.style;
        ring.pointA = {60.0f, -12.0f, 60.0f};
        ASSERT_EQ(Draw(p), c.faces) << int(c.style);
        for (int f = 0; f < c.faces; ++f) {
            const int link = f / 2 + 4;
            EXPECT_EQ(Rgb(p.m_tri[f]), c.rgb) << int(c.style);
            EXPECT_EQ(p.m_tri[f].destBlend, c.dest) << int(c.style);
            // Style 4 shows a different frame in each link.
            EXPECT_EQ(p.m_tri[f].texture, &textures[c.style == 4 ? (2 + link) % 13 : 2]) << int(c.style) << " " << f;
        }
        if (!c.faces) continue;
        // The links grow along the chain.
        const float first = std::fabs(p.m_tri[0].v[0].x - p.m_tri[0].v[2].x);
        const float last = std::fabs(p.m_tri[26].v[0].x - p.m_tri[26].v[2].x);
        EXPECT_GT(last, first) << int(c.style);
        // Every record draws a chain, all in the first record's style.
        p.m_ring[2] = ring;
        p.m_ring[2].segDone[2] = 9;
        EXPECT_EQ(Draw(p), 2 * c.faces);
    }
}

TEST_F(ShapeChainTest, OutlinesAreASquareTwoRectanglesOrNothing) {
    struct Case {
        float outline;
        bool visible;
    };
    const Case cases[] = {{0.0f, true}, {1.0f, true}, {2.0f, true}, {3.0f, false}, {0.5f, false}};
    float depths[3] = {};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(134);
        p.m_pos = {0.0f, -100.0f, 0.0f};
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 200;
        ring.radius = 10.0f;
        ring.segValue[10] = c.outline;
        ring.segDone[5] = 40;
        m_renderer.ClearRenderLists();
        p.Render(m_view);
        // Facing 0: the outline lies flat above the eye; its depth shows on screen as its extent along y.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int f = 0; f < 2; ++f)
            for (const TLVertex& v : p.m_tri[f].v) {
                minX = std::fmin(minX, v.x), maxX = std::fmax(maxX, v.x);
                minY = std::fmin(minY, v.y), maxY = std::fmax(maxY, v.y);
            }
        EXPECT_EQ(maxX - minX > 1.0f, c.visible) << c.outline;
        if (c.visible) depths[static_cast<int>(c.outline)] = maxY - minY;
    }
    // The square reaches furthest in depth, the narrower rectangle least.
    EXPECT_GT(depths[0], depths[1]);
    EXPECT_GT(depths[1], depths[2]);
}

TEST_F(ShapeChainTest, TravellerCoversItsDistanceInItsTicksWithFadingCopies) {
    struct Look {
        std::uint8_t style;
        std::uint32_t rgb;
    };
    const Look looks[] = {{0, 0x3737FF}, {1, 0x6969FF}, {2, 0x4B4BFF}, {3, 0x5555FF}, {4, 0}};
    for (const Look& l : looks) {
        CEffectPrimitive& p = Spawn(134);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 200;
        ring.radius = 2.5f;
        ring.age = 10;
        ring.segDone[2] = l.style;
        ring.segDone[5] = 50;
        ring.pointA = {100.0f, 0.0f, 0.0f};
        ASSERT_EQ(Draw(p), l.rgb ? 10 : 0) << int(l.style);
        if (!l.rgb) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), l.rgb);
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
        // The head at full alpha, the copies 100 + 20 c fainter.
        const std::uint32_t alphas[5] = {200, 80, 60, 40, 20};
        for (int c = 0; c < 5; ++c) EXPECT_EQ(p.m_tri[2 * c].v[0].diffuse >> 24, alphas[c]) << c;
    }

    // Early on the copies that would lie behind the primitive stay at it.
    CEffectPrimitive& p = Spawn(134);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.alpha = 150;
    ring.radius = 2.5f;
    ring.age = 1;
    ring.segDone[5] = 50;
    ring.pointA = {100.0f, 0.0f, 0.0f};
    ASSERT_EQ(Draw(p), 10);
    EXPECT_FALSE(SamePlace(p.m_tri[0], p.m_tri[2])) << "the head is 2 out";
    for (int c = 2; c < 5; ++c) EXPECT_TRUE(SamePlace(p.m_tri[2], p.m_tri[2 * c])) << c;
    EXPECT_EQ(p.m_tri[8].v[0].diffuse >> 24, 0u) << "150 - 180 is held at 0";

    // Half the distance in the same ticks puts the head at the same place at twice the age;
    // no ticks at all count as one.
    const auto head = [&](float reach, int age, std::uint8_t ticks, std::uint8_t style, int record) {
        CEffectPrimitive& q = Spawn(134);
        q.m_ring[0].segDone[2] = style;
        q.m_ring[0].segDone[5] = ticks;
        EffectRing& r = q.m_ring[record];
        r.active = 1;
        r.alpha = 200;
        r.radius = 2.5f;
        r.age = age;
        if (record != 0) r.segDone[5] = 0, r.segDone[2] = 9;
        r.pointA = {reach, 0.0f, 0.0f};
        EXPECT_EQ(Draw(q), 10);
        for (int f = 0; f < 2; ++f) EXPECT_TRUE(IsFiniteFace(q.m_tri[f]));
        return q.m_tri[0];
    };
    EXPECT_TRUE(SamePlace(head(100.0f, 40, 40, 0, 0), head(50.0f, 80, 40, 0, 0)));
    EXPECT_TRUE(SamePlace(head(30.0f, 3, 0, 0, 0), head(30.0f, 3, 1, 0, 0)));
    // The style and the ticks are the first record's for every record.
    EXPECT_TRUE(SamePlace(head(100.0f, 40, 40, 1, 2), head(100.0f, 40, 40, 1, 0)));
}

}  // namespace
