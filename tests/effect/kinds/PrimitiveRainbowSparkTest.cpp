// The rainbow, the wandering and flying sparks and the light funnel: their
// cycles by age, the wandering angles' turning points, where each spark goes,
// the colours and segments they draw, and the face buffer's limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

constexpr float kRad = 3.14159265f / 180.0f;

float Sin(float degree) { return std::sin(degree * kRad); }
float Cos(float degree) { return std::cos(degree * kRad); }

void ExpectNear(const C3dVector& got, const C3dVector& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

class RainbowSparkTest : public PrimitiveFixture {
protected:
    CEffectPrimitive& Record(int kind) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 100000;
        p.m_ring[0].active = 1;
        return p;
    }
    void ExpectAt(const CEffectPrimitive& p, const TLVertex& v, const C3dVector& world, bool absolute = false) {
        TLVertex want{};
        m_renderer.ProjectVertex(absolute ? world : world + p.m_pos, m_view, want);
        EXPECT_NEAR(v.x, want.x, 0.05f);
        EXPECT_NEAR(v.y, want.y, 0.05f);
    }
};

TEST_F(RainbowSparkTest, RainbowFadesInAndOutWhileItTurns) {
    struct Case {
        int alpha, ticks, alphaAfter, angleAfter;
    };
    const Case cases[] = {{0, 1, 1, 11},     {0, 180, 180, 190}, {0, 181, 179, 191}, {0, 360, 0, 370},
                          {0, 400, 0, 370},  {249, 5, 250, 15},  {-5, 1, 0, 11}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(93);
        EffectRing& ring = p.m_ring[0];
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        ring.startAngle = 10;
        ring.tilt = 365;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alphaAfter) << c.alpha << " " << c.ticks;
        EXPECT_EQ(ring.startAngle, c.angleAfter) << c.ticks;
        EXPECT_EQ(ring.tilt, 5);
    }
}

TEST_F(RainbowSparkTest, RainbowDrawsSevenBandsOfTwentyOneSegments) {
    CEffectPrimitive& p = Record(93);
    EffectRing& ring = p.m_ring[0];
    ring.alpha = 100;
    ring.arc = 180;
    ring.radius = 10.0f;
    ASSERT_EQ(Draw(p), 294);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0x64FF0000u);
    EXPECT_EQ(p.m_tri[42].v[0].diffuse, 0x64FF7E00u);
    EXPECT_EQ(p.m_tri[252].v[0].diffuse, 0x64FF00FFu);
    EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
    EXPECT_FLOAT_EQ(p.m_tri[0].v[0].tv, 0.0f);
    EXPECT_NEAR(p.m_tri[40].v[0].tv, 20.0f / 21.0f, 1e-6f) << "the 21st segment takes the last strip";
    // The last segment of the outer band ends 9 degrees past the arc, on the upright half-ellipse.
    ExpectAt(p, p.m_tri[40].v[0], {10 * Cos(189), 20 * Sin(189), 0});

    p.m_ring[1] = ring;
    EXPECT_EQ(Draw(p), 510) << "the second record is cut off at the buffer's end";
    ring.arc = 19;
    p.m_ring[1].active = 0;
    EXPECT_EQ(Draw(p), 0) << "a step of 0 draws nothing";
}

TEST_F(RainbowSparkTest, WanderingAnglesTurnAtRandomPoints) {
    struct Case {
        float v, t;
        float vAfter, tLow, tHigh;  // the target after, within [tLow, tHigh]
    };
    const Case cases[] = {
        {10, 50, 13, 50, 50},   {358, 400, 359, 400, 400}, {10, 5, 8, 5, 5},
        {1, 0.5f, 0, 359, 359},  // truncates to 0 on its way down
        {49, 50, 52, 0, 51},     {6, 5, 4, 356, 359},       {0, 0, 0, 359, 359},
    };
    SeedActorRandom(7);
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(111);
        float* v = p.m_ring[0].segValue;
        for (int k = 0; k < 6; ++k) {
            v[2 * k] = c.v;
            v[2 * k + 1] = c.t;
        }
        p.OnProcess();
        for (int k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(v[2 * k], c.vAfter) << c.v << " toward " << c.t;
            EXPECT_GE(v[2 * k + 1], c.tLow) << c.v << " toward " << c.t;
            EXPECT_LE(v[2 * k + 1], c.tHigh) << c.v << " toward " << c.t;
        }
    }
}

TEST_F(RainbowSparkTest, WanderingSparksRiseSinkAndHover) {
    struct Case {
        float y;
        C3dVector first, second, third;
    };
    // Each spark's first angle swings to 90 (sine 1), its second to 0.
    const Case cases[] = {{-5.0f, {1, -6, 0}, {-1, -4, 0}, {1.2f, -5, 0}},
                          {0.0f, {0, -1, 0}, {0, 1, 0}, {0, 0, 0}}};  // on the ground: no more drifting
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(111);
        EffectRing& ring = p.m_ring[0];
        ring.height = 1.0f;
        ring.pos = ring.pointA = ring.pointC = {0.0f, c.y, 0.0f};
        for (int k = 0; k < 6; ++k) {
            ring.segValue[2 * k] = k % 2 == 0 ? 92.0f : 2.0f;
            ring.segValue[2 * k + 1] = 0.0f;
        }
        p.OnProcess();
        ExpectNear(ring.pos, c.first, "rises");
        ExpectNear(ring.pointA, c.second, "sinks");
        ExpectNear(ring.pointC, c.third, "hovers");
    }
    CEffectPrimitive& p = Record(111);
    float* alpha = &p.m_ring[0].segValue[12];
    for (int i = 0; i < 9; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(alpha[0], 180.0f);
    for (int i = 9; i < 31; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(alpha[2], 177.0f) << "fades from age 31";
}

TEST_F(RainbowSparkTest, FlyingSparksFollowTheirDirectionsThenSlowAndFade) {
    CEffectPrimitive& p = Record(115);
    EffectRing& ring = p.m_ring[0];
    ring.height = 2.0f;
    ring.segValue[0] = 90.0f;  // spark 1: due x, level
    ring.segValue[6] = 90.0f;  // spark 2: straight up
    ring.segValue[8] = 0.0f;   // spark 3: due z, 30 degrees up
    ring.segValue[10] = 30.0f;
    for (int k = 12; k <= 14; ++k) ring.segValue[k] = 230.0f;
    p.OnProcess();
    ExpectNear(ring.pos, {2, 0, 0}, "spark 1");
    ExpectNear(ring.pointA, {0, -2, 0}, "spark 2");
    ExpectNear(ring.pointC, {0, -1, 2 * Cos(30)}, "spark 3");
    for (int i = 1; i < 26; ++i) p.OnProcess();
    EXPECT_NEAR(ring.height, 1.8f, 1e-6f);
    EXPECT_FLOAT_EQ(ring.segValue[13], 224.0f);
    EXPECT_NEAR(ring.pos.x, 52.0f, 1e-3f) << "full speed until age 25";
}

TEST_F(RainbowSparkTest, SparksDrawInTheirSchemeAboveTheGround) {
    struct Case {
        float scheme;
        std::uint32_t rgb[3];
        int faces;
    };
    const Case cases[] = {{0, {0x5050FF, 0x5050FF, 0x5050FF}, 6},
                          {3, {0xFF7878, 0xFF7878, 0xFF7878}, 6},
                          {4, {0x2828FF, 0x0A0AFF, 0x4646FF}, 6},
                          {5, {}, 0},
                          {-1, {}, 0}};
    for (int kind : {111, 115}) {
        for (const Case& c : cases) {
            CEffectPrimitive& p = Record(kind);
            EffectRing& ring = p.m_ring[0];
            ring.radius = 2.0f;
            ring.segValue[15] = c.scheme;
            ring.segValue[12] = 300.0f;
            ring.segValue[13] = -4.0f;
            ring.segValue[14] = 80.0f;
            ring.pos = ring.pointA = ring.pointC = {0.0f, -10.0f, 0.0f};
            p.FaceCamera();
            ASSERT_EQ(Draw(p), c.faces) << kind << " scheme " << c.scheme;
            for (int k = 0; k < c.faces / 2; ++k)
                EXPECT_EQ(p.m_tri[2 * k].v[0].diffuse & 0xFFFFFFu, c.rgb[k]) << kind << " spark " << k;
            if (c.faces == 0) continue;
            EXPECT_EQ(p.m_tri[0].v[0].diffuse >> 24, 255u) << "an alpha above 255 is held at 255";
            EXPECT_EQ(p.m_tri[2].v[0].diffuse >> 24, 0u);
            EXPECT_EQ(p.m_tri[4].v[0].diffuse >> 24, 80u);
            ring.pointA.y = 10.0f;
            EXPECT_EQ(Draw(p), 4) << "a spark under the ground is not drawn";
        }
    }
}

TEST_F(RainbowSparkTest, FunnelBobsFadesByAgeInItsModeAndStandsInTheWorld) {
    struct Case {
        int mode, ticks, alpha;
    };
    const Case cases[] = {{0, 200, 30}, {11, 40, 70}, {11, 140, 70}, {11, 170, 40}, {11, 260, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(129);
        EffectRing& ring = p.m_ring[0];
        ring.alpha = 30;
        ring.segDone[0] = static_cast<std::uint8_t>(c.mode);
        ring.segValue[0] = 5.0f;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alpha) << c.mode << " " << c.ticks;
        EXPECT_NEAR(ring.height, 5.0f + Sin(static_cast<float>(c.ticks % 360)) * 0.1f, 1e-5f);
    }
    CEffectPrimitive& p = Record(129);
    EffectRing& ring = p.m_ring[0];
    ring.alpha = 50;
    ring.height = 2.0f;
    ring.startAngle = 30;
    ring.pointB = {100.0f, 0.0f, 0.0f};
    ring.pointC = {100.0f, -40.0f, 0.0f};
    p.m_pos = {7.0f, 7.0f, 7.0f};
    ASSERT_EQ(Draw(p), 20);
    ExpectAt(p, p.m_tri[0].v[0], {100 + 8 * Cos(30), 0, 8 * Sin(30)}, true);
    ExpectAt(p, p.m_tri[0].v[2], {100 + 2 * Cos(66), -40, 2 * Sin(66)}, true);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0x32E6FFE6u);
}

}  // namespace
