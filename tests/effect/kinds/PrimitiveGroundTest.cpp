// The ground wave, barrier, pulsing square, circling and rising sprite kinds:
// tables of their records' ticks and of the faces they draw.
#include <gtest/gtest.h>

#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using GroundKindTest = PrimitiveFixture;

void Ticks(CEffectPrimitive& p, int n) {
    for (int i = 0; i < n; ++i) p.OnProcess();
}

std::uint32_t Rgb(const CEffectPrimitive& p) { return p.m_tri[0].v[0].diffuse & 0xFFFFFFu; }

TEST_F(GroundKindTest, PuffsWaitFadeInHeadOutAndFade) {
    // A record starting at -28: nothing until age 1, in by 10 for nine ticks, out by 5, then off.
    struct Case {
        int ticks;
        int alpha;
        int faces;
        bool active;
    };
    const Case cases[] = {{28, 0, 0, true},  {29, 0, 0, true},   {30, 10, 2, true}, {38, 90, 2, true},
                          {39, 85, 2, true}, {56, 0, 0, true},   {57, 0, 0, false}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(92);
        p.m_life = 100000;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.age = -28;
        ring.segValue[1] = 1.0f;
        ring.radius = 4.0f;
        Ticks(p, c.ticks);
        EXPECT_EQ(ring.alpha, c.alpha) << c.ticks;
        EXPECT_EQ(ring.active == 1, c.active) << c.ticks;
        EXPECT_EQ(Draw(p), c.faces) << c.ticks;
    }

    // Kind 92 keeps its heading (0: along x) and speeds up by 2% a tick while it fades in.
    CEffectPrimitive& p = Spawn(92);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.segValue[1] = 1.0f;
    Ticks(p, 2);
    EXPECT_FLOAT_EQ(ring.pointA.x, 1.0f + 1.02f);
    EXPECT_NEAR(ring.pointA.z, 0.0f, 1e-5f);
}

TEST_F(GroundKindTest, PuffsAimAtTheirPointAndShowTheirVariantColour) {
    // A point straight below: no degree matches, the heading is 180 before the jitter.
    struct Case {
        C3dVector target;
        std::uint8_t cycling;
        int heading;
        std::uint32_t rgb;
    };
    const Case cases[] = {{{0.0f, 30.0f, 0.0f}, 0, 180, 0xC8C8FF},
                          {{10.0f, 0.0f, 0.0f}, 1, 0, 0xCDCDFF},
                          {{0.0f, 0.0f, -10.0f}, 0, 269, 0xC8C8FF}};
    for (const Case& c : cases) {
        SeedActorRandom(11);
        const int jitter = c.cycling ? ActorRandom() % 11 - 5 : ActorRandom() % 31 - 15;
        SeedActorRandom(11);
        CEffectPrimitive& p = Spawn(86);
        p.m_offset = c.target;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 50;
        ring.radius = 3.0f;
        ring.segDone[1] = c.cycling;
        p.OnProcess();
        EXPECT_EQ(ring.startAngle, WrapDegree(c.heading + jitter)) << c.heading;
        ASSERT_EQ(Draw(p), 2);
        EXPECT_EQ(Rgb(p), c.rgb);
    }
}

TEST_F(GroundKindTest, BarrierWallsRiseStandAndSinkByMode) {
    struct Case {
        float mode;
        int age;       // before the tick
        int collapse;  // the record's collapse tick
        bool ownerMoves;
        float height;  // after the tick, in full heights
        int collapseAfter;
    };
    const float s1 = g_sinTable[1], s45 = g_sinTable[45], s79 = g_sinTable[79], s85 = g_sinTable[85],
                s89 = g_sinTable[89];
    const Case cases[] = {
        {10.0f, 0, 3000, false, s1, 3000},       // rising over 90 ticks
        {10.0f, 44, 3000, false, s45, 3000},     //
        {10.0f, 95, 3000, true, 1.0f, 3000},     // standing: a moving owner collapses only mode 20 and above
        {20.0f, 300, 3000, false, 1.0f, 3000},   // the owner stands still
        {20.0f, 150, 3000, true, 1.0f, 3000},    // too young to collapse
        {20.0f, 300, 3000, true, 1.0f, 301},     // collapse starts: this tick is not below it
        {20.0f, 301, 301, false, s85, 301},      // 18 ticks of sinking
        {20.0f, 318, 301, false, 0.0f, 301},     //
        {20.0f, 400, 301, false, 0.0f, 301},     // sunk
        {0.0f, 2415, 2415, false, s89, 2415},    // mode 0 set to sink at once
        {12.0f, 1000, 990, false, s79, 990},     // 90 ticks of sinking
        {5.0f, 29000, 2385, false, 0.0f, 2385},  // held at 29000
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(90);
        p.m_life = 100000;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 120;
        ring.age = c.age;
        ring.facing = static_cast<std::int16_t>(c.collapse);
        ring.height = 40.0f;
        ring.segValue[0] = 10.0f;
        ring.segValue[1] = 5.0f;
        ring.segValue[4] = c.mode;
        if (c.ownerMoves) m_effect.m_pos.x += 1.0f;
        p.OnProcess();
        EXPECT_NEAR(ring.segValue[2], c.height * 40.0f, 1e-3f) << c.mode << " " << c.age;
        EXPECT_EQ(ring.facing, c.collapseAfter) << c.mode << " " << c.age;
        EXPECT_LE(ring.age, 29000);
        EXPECT_EQ(p.m_pos.x, m_effect.m_pos.x) << "the barrier follows its effect";
        EXPECT_EQ(Draw(p), 8) << "four walls";
        EXPECT_EQ(Rgb(p), c.mode >= 10.0f ? 0x6464FAu : 0xC8FAC8u);
    }
}

TEST_F(GroundKindTest, BarrierLightRunsRoundAndTurnsItsCorners) {
    struct Case {
        float s;  // before the tick's half step
        float length;
        int faces;
    };
    // W = D = 10: the sides end at s 20, 40, 60 and 80.
    const Case cases[] = {{5.0f, 8.0f, 2},  {19.0f, 8.0f, 4}, {19.0f, 0.5f, 2}, {30.0f, 8.0f, 2},
                          {35.0f, 8.0f, 4}, {55.0f, 8.0f, 4}, {75.0f, 8.0f, 4}, {79.7f, 8.0f, 2}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(90);
        EffectRing& ring = p.m_ring[2];
        ring.active = 1;
        ring.alpha = 90;
        ring.facing = 3000;
        ring.age = 100;
        ring.height = 30.0f;
        ring.radius = c.s;
        ring.segValue[0] = ring.segValue[1] = 10.0f;
        ring.segValue[3] = c.length;
        p.OnProcess();
        EXPECT_EQ(Draw(p), c.faces) << c.s << " " << c.length;
        EXPECT_EQ(Rgb(p), 0x96FA96u) << "green light";
    }
    // Past the perimeter the light comes round again.
    CEffectPrimitive& p = Spawn(90);
    EffectRing& ring = p.m_ring[3];
    ring.active = 1;
    ring.segValue[0] = 10.0f;
    ring.radius = 79.8f;
    p.OnProcess();
    EXPECT_NEAR(ring.radius, 0.3f, 1e-4f);
}

TEST_F(GroundKindTest, PulsingSquaresGrowFadeAndRestartByScheme) {
    struct Case {
        float height;  // edge length before the tick
        int alpha;
        float scheme;
        int age;
        int alphaAfter;
        bool active;
        float heightAfter;
    };
    const Case cases[] = {
        {19.6f, 200, 3.0f, 0, 200, true, 19.6f * 1.02f},   // 19.992: not above 20
        {19.7f, 200, 3.0f, 0, 197, true, 19.7f * 1.02f},   // above 20 fades
        {19.7f, 3, 0.0f, 900, 200, true, 10.0f},           // schemes 0, 1 repeat for ever
        {19.7f, 3, 3.0f, 100, 100, true, 10.0f},           // others restart while young
        {19.7f, 3, 3.0f, 300, 0, false, 19.7f * 1.02f},    // and end once old
        {19.7f, 3, 3.0f, -5, 3, true, 19.7f},              // a waiting record
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(132);
        EffectRing& ring = p.m_ring[1];
        ring.active = 1;
        ring.height = c.height;
        ring.alpha = static_cast<std::int16_t>(c.alpha);
        ring.segValue[5] = c.scheme;
        ring.age = c.age;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, c.alphaAfter) << c.height << " " << c.age;
        EXPECT_EQ(ring.active == 1, c.active) << c.height << " " << c.age;
        EXPECT_FLOAT_EQ(ring.height, c.heightAfter) << c.height << " " << c.age;
    }

    // Colours by scheme and level; schemes 2-8 draw on top.
    struct Look {
        float scheme, level;
        std::uint32_t rgb;
        bool onTop;
    };
    const Look looks[] = {{2.0f, 1.0f, 0x05FF05, true},  {3.0f, 0.0f, 0x6969FF, true},  {4.0f, 2.0f, 0xFFFF37, true},
                          {5.0f, 3.0f, 0xFF9B9B, true},  {6.0f, 1.0f, 0xFF05FF, true},  {7.0f, 0.0f, 0x69FFFF, true},
                          {8.0f, 2.0f, 0x373737, true},  {8.0f, 3.0f, 0xFFFFFF, true},  {0.0f, 3.0f, 0x9B9BFF, false},
                          {9.0f, 1.0f, 0x0505FF, false}, {2.0f, 7.0f, 0x69FF69, true}};
    for (const Look& l : looks) {
        CEffectPrimitive& p = Spawn(132);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 150;
        ring.height = 10.0f;
        ring.segValue[3] = l.level;
        ring.segValue[5] = l.scheme;
        p.OnProcess();
        ASSERT_EQ(Draw(p), 2) << l.scheme;
        EXPECT_EQ(Rgb(p), l.rgb) << l.scheme << " " << l.level;
        EXPECT_EQ(p.m_tri[0].v[0].z == 1e-9f, l.onTop) << l.scheme;
    }
}

TEST_F(GroundKindTest, CirclingSpriteFollowsItsPathAndFacesByItsSide) {
    struct Case {
        std::uint8_t mode;
        std::int16_t start;
        int action;
    };
    // Mode 0: the action by the side of the camera; the figure eight doubles the z angle.
    const Case cases[] = {{0, 0, 0}, {0, 170, 6}, {0, 300, 6}, {2, 40, -1}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(84);
        p.m_alpha = 0.0f;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.startAngle = c.start;
        ring.segDone[0] = 10;
        ring.segDone[2] = c.mode;
        ring.radius = 20.0f;
        ring.height = 4.0f;
        ring.segValue[1] = 100.0f;
        ring.pointA = {1.0f, 2.0f, 3.0f};
        p.OnProcess();
        const int angle = WrapDegree(c.start + 10);
        EXPECT_EQ(ring.startAngle, angle);
        EXPECT_EQ(ring.tilt, 3);
        EXPECT_FLOAT_EQ(p.m_pos.x, 1.0f + g_cosTable[angle] * 20.0f);
        EXPECT_FLOAT_EQ(p.m_pos.y, 2.0f + g_sinTable[3] * 4.0f);
        EXPECT_FLOAT_EQ(p.m_pos.z, 3.0f + 20.0f * g_sinTable[WrapDegree(c.mode == 2 ? 2 * angle : angle)]);
        if (c.action >= 0) {
            EXPECT_EQ(p.m_action, c.action) << c.start;
        }
        EXPECT_FLOAT_EQ(p.m_alpha, 1.0f) << "fades in by 1 a tick";
    }

    // From age 2600 the circle widens; a step of 0 counts as 1 and grows on the 360th tick.
    CEffectPrimitive& p = Spawn(84);
    p.m_alpha = 50.0f;
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.age = 2879;
    ring.radius = 10.0f;
    ring.segValue[1] = 255.0f;
    p.OnProcess();
    EXPECT_EQ(ring.segDone[0], 1);
    EXPECT_FLOAT_EQ(ring.radius, 10.02f);
    EXPECT_FLOAT_EQ(p.m_alpha, 49.0f) << "every 15th tick loses 1";
}

TEST_F(GroundKindTest, RisingSpriteFadesAndStepsFramesByMode) {
    struct Case {
        std::uint8_t mode;
        std::uint8_t target;
        int ticks;
        float alpha;
        int motion;
    };
    const Case cases[] = {
        {11, 0, 49, 0.0f, 5},     // invisible for its first 49 ticks
        {0, 0, 49, 245.0f, 6},    //
        {0, 0, 101, 241.0f, 23},  // fades from 101
        {2, 0, 40, 115.0f, 3},    // in while below 150 to 30, out from 31
        {5, 10, 80, 15.0f, 16},   // a fixed target: up to 30, out by 3 after 75
        {255, 0, 60, 245.0f, 0},  // a negative mode never steps its frames
        {10, 0, 105, 225.0f, 15}, // frames stop at 15
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(85);
        p.m_life = 100000;
        p.m_alpha = 0.0f;
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.segDone[0] = c.mode;
        ring.segDone[1] = c.target;
        Ticks(p, c.ticks);
        EXPECT_FLOAT_EQ(p.m_alpha, c.alpha) << int(c.mode) << " " << c.ticks;
        EXPECT_EQ(p.m_motion, c.motion) << int(c.mode) << " " << c.ticks;
        EXPECT_NEAR(p.m_pos.y, -0.1f * static_cast<float>(c.ticks), 1e-3f) << "rises";
        EXPECT_EQ(p.m_sub[0].pos.y, p.m_pos.y);
    }
}

}  // namespace
