// The four-card kinds and the orbiting glow: glitter cards on their orbit and
// how they fade with height, the swarm styles' motion, alphas and colours,
// the rising bubbles, and the glow's orbit, wobble and layers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/kinds/CardFixture.h"

namespace {

// Checks kinds 27, 29, 80 and 32 by writing a record's fields directly, running ticks or a draw,
// and comparing the result with worked values. Each case starts from a new primitive, and CardAt
// lets the four-card tests loop over cards that are stored in separately named points. Negative y
// is up throughout, so rising cards lose y and falling ones gain it. Where a restart is random,
// the tests repeat it and check ranges instead of exact positions.
class CardSwarmTest : public CardFixture {
protected:
    static C3dVector& CardAt(EffectRing& ring, int card) {
        // The order is pos, pointA, pointC, pointB, so card 2 is pointC and card 3 is pointB. It
        // has to match the order of the per-card angles and fades, or the expected values land on
        // the wrong card. The result refers into the record, so tests also write through it.
        C3dVector* const points[4] = {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB};
        return *points[card];
    }
};

TEST_F(CardSwarmTest, GlitterCardsCircleAtRadiusTwentyAndJitterAboveThePrimitive) {
    CEffectPrimitive& p = Record(27);
    EffectRing& ring = p.m_ring[0];
    const float orbits[4] = {90.0f, 0.0f, 180.0f, 270.0f};
    for (int k = 0; k < 4; ++k) ring.segValue[4 + k] = orbits[k];
    Ticks(p, 1);
    // Each orbit angle drops by one degree a tick and wraps below zero, so card 1 goes from 0 to
    // 359. The angles then serve as table indices, with x from the sine and z from the cosine.
    const int after[4] = {89, 359, 179, 269};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(ring.segValue[4 + k], static_cast<float>(after[k])) << k;
        EXPECT_FLOAT_EQ(CardAt(ring, k).x, 20.0f * g_sinTable[after[k]]) << k;
        EXPECT_FLOAT_EQ(CardAt(ring, k).z, 20.0f * g_cosTable[after[k]]) << k;
    }
    Ticks(p, 359);
    EXPECT_FLOAT_EQ(ring.segValue[4], 90.0f) << "once round in 360 ticks";

    CEffectPrimitive& q = Record(27);
    EffectRing& high = q.m_ring[0];
    // One angle in segValue[0] drives the jitter of all four cards. At sine 1 each is pushed the
    // full 2.5 along x, with the sign alternating from card to card, while z keeps the plain
    // orbit.
    high.segValue[0] = 91.0f;  // falls to 90: sine 1
    for (int k = 0; k < 4; ++k) {
        high.segValue[4 + k] = 1.0f;  // to 0: x 0, z 20
        CardAt(high, k).y = -2.0f;
    }
    Ticks(q, 1);
    const float xs[4] = {2.5f, -2.5f, 2.5f, -2.5f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(CardAt(high, k).x, xs[k] * g_sinTable[90], 1e-5f) << k;
        EXPECT_NEAR(CardAt(high, k).z, 20.0f, 1e-5f) << k;
    }
}

TEST_F(CardSwarmTest, GlitterCardsFadeTheHigherTheyStand) {
    struct Case {
        float y;
        bool green, drawn;
        int alpha;
    };
    // Both colours give 94 at a height of 10, but near the ground white stops at 130 where green
    // reaches 150. At -40 the alpha has run down to 0 and the card still makes its two faces; only
    // a card below the ground, at 0.5, makes none.
    const Case cases[] = {{-10.0f, false, true, 94}, {-10.0f, true, true, 94}, {-0.5f, false, true, 130},
                          {-0.5f, true, true, 150},  {0.0f, false, true, 130}, {0.5f, false, false, 0},
                          {-40.0f, false, true, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(27);
        EffectRing& ring = p.m_ring[0];
        ring.radius = 0.0f;
        ring.segDone[1] = c.green ? 2 : 0;
        for (int k = 1; k < 4; ++k) CardAt(ring, k).y = 5.0f;  // below: never drawn
        ring.pos.y = c.y;
        ASSERT_EQ(Draw(p), c.drawn ? 2 : 0) << c.y;
        if (!c.drawn) continue;
        const std::uint32_t rgb = c.green ? 0x9BFF9B : 0xFFFFFF;
        // Alpha sits in the top byte, so 94 over white is 0x5EFFFFFF.
        EXPECT_EQ(p.m_tri[0].v[0].diffuse, static_cast<std::uint32_t>(c.alpha) << 24 | rgb) << c.y;
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
    }
}

TEST_F(CardSwarmTest, SwarmAlphaAndColourByStyle) {
    struct Case {
        std::uint8_t style;
        int card;
        float y;
        std::uint8_t fade, tint;
        int faces;
        std::uint32_t rgb;
        int alpha;
    };
    // Style 15 loses two alpha for each unit of fade, so a fade of 20 gives 255 - 40 = 215, and
    // its colour follows the tint. The other styles take alpha from the height. Several rows sit
    // around a limit, such as style 14 with 100 at -10 but 148 at -9.9. Style 3 is brightest in
    // between, with 50 at -2 and 20 at both -6 and -0.2.
    const Case cases[] = {
        {15, 0, 5.0f, 20, 7, 8, 0xFA4664, 215},   {15, 0, -3.0f, 0, 8, 8, 0xFAFA0A, 255},
        {15, 0, -3.0f, 0, 0, 8, 0x467864, 255},   {0, 0, -10.0f, 0, 0, 4, 0xFFFFFF, 250},
        {0, 0, -21.0f, 0, 0, 4, 0xFFFFFF, 225},   {1, 0, -10.0f, 0, 0, 4, 0x5050FF, 250},
        {0, 0, 1.0f, 0, 0, 0, 0, 0},              {11, 0, -45.0f, 0, 0, 2, 0x9B9B9B, 125},
        {11, 0, -30.0f, 0, 0, 2, 0x9B9B9B, 250},  {11, 1, -10.0f, 0, 0, 0, 0, 0},
        {14, 0, -10.0f, 0, 0, 2, 0xFFFFFF, 100},  {14, 0, -9.9f, 0, 0, 2, 0xFFFFFF, 148},
        {14, 0, -41.0f, 0, 0, 2, 0xFFFFFF, 0},    {16, 0, -5.0f, 0, 0, 2, 0x467864, 75},
        {3, 0, -2.0f, 0, 0, 2, 0xFFFF37, 50},     {3, 0, -6.0f, 0, 0, 2, 0xFFFF37, 20},
        {3, 0, -0.2f, 0, 0, 2, 0xFFFF37, 20},     {10, 0, -2.0f, 0, 0, 2, 0xFFFFFF, 50},
        {7, 0, -2.0f, 0, 0, 2, 0x467864, 50},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(29);
        EffectRing& ring = p.m_ring[0];
        ring.radius = 0.0f;
        ring.segDone[0] = c.style;
        ring.segDone[1 + c.card] = c.fade;
        ring.segDone[5] = c.tint;
        // The other three cards go below the ground, where they add no faces, so the count belongs
        // to the card under test. Style 15 is the exception: it draws all four cards at any of
        // these heights, hence its 8 faces.
        for (int k = 0; k < 4; ++k) CardAt(ring, k).y = k == c.card ? c.y : 5.0f;
        ASSERT_EQ(Draw(p), c.faces) << static_cast<int>(c.style) << " y " << c.y;
        if (!c.faces) continue;
        EXPECT_EQ(p.m_tri[0].v[0].diffuse, static_cast<std::uint32_t>(c.alpha) << 24 | c.rgb)
            << static_cast<int>(c.style) << " y " << c.y;
    }
}

TEST_F(CardSwarmTest, SwarmCardsDriftBySignsOfTheirCard) {
    struct Case {
        std::uint8_t style;
        float scale;
        float signs[4][2];
    };
    // Each pair holds the signs of one card's x and z drift. Styles 0 and 15 share their signs and
    // differ in scale; in style 14 cards 0 to 2 go one way and card 3 the opposite way.
    const Case cases[] = {
        {0, 0.15f, {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
        {14, 0.1f, {{1, -1}, {1, -1}, {1, -1}, {-1, 1}}},
        {15, 0.1f, {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(29);
        EffectRing& ring = p.m_ring[0];
        ring.segDone[0] = c.style;
        for (int k = 0; k < 4; ++k) {
            // At 90 the sine is 1, so a single tick moves the card by the whole scale. Card 1 of
            // style 0 ends at -0.15 in both x and z.
            ring.segValue[4 * k] = ring.segValue[4 * k + 2] = 87.0f;  // rise by 3 to 90
            ring.segValue[4 * k + 1] = ring.segValue[4 * k + 3] = 200.0f;
            CardAt(ring, k).y = -10.0f;
        }
        Ticks(p, 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(CardAt(ring, k).x, c.scale * c.signs[k][0], 1e-5f) << static_cast<int>(c.style) << " " << k;
            EXPECT_NEAR(CardAt(ring, k).z, c.scale * c.signs[k][1], 1e-5f) << static_cast<int>(c.style) << " " << k;
        }
        EXPECT_FLOAT_EQ(ring.segValue[0], 90.0f);
    }
}

TEST_F(CardSwarmTest, SwarmCardsRestartByStyle) {
    // Restart positions are partly random, so the ranges are tried twenty times. Four records run
    // side by side, each showing a different way to restart.
    for (int round = 0; round < 20; ++round) {
        CEffectPrimitive& p = Record(29);
        for (int r = 1; r < 4; ++r) p.m_ring[r].active = 1;
        EffectRing& falling = p.m_ring[0];
        falling.segDone[0] = 14;
        falling.height = 2.0f;
        falling.pos = {5.0f, 0.5f, 5.0f};
        EffectRing& straight = p.m_ring[1];
        straight.segDone[0] = 16;
        straight.height = 2.0f;
        straight.pos = {5.0f, 1.0f, 5.0f};
        EffectRing& scattered = p.m_ring[2];
        scattered.segDone[0] = 11;
        scattered.height = 2.0f;
        // The limit is tested before the card moves. From -49 it rises by 2 to -51, past its limit
        // of -50, and restarts only on the second tick. Card 1 does the same around -30.
        scattered.pos.y = -49.0f;
        scattered.pointA.y = -29.0f;
        // Its style is left as the new record has it. Already above -30, it restarts on the first
        // tick, at the centre in x but at a random height.
        EffectRing& rising = p.m_ring[3];
        rising.height = 2.0f;
        rising.pos = {3.0f, -31.0f, 3.0f};
        Ticks(p, 1);
        EXPECT_FLOAT_EQ(falling.pos.x, 0.0f);
        EXPECT_FLOAT_EQ(falling.pos.y, -38.0f);
        EXPECT_GE(straight.pos.x, -17.0f);
        EXPECT_LE(straight.pos.x, 17.0f);
        EXPECT_FLOAT_EQ(straight.pos.z, 0.0f) << "always at z 0";
        EXPECT_FLOAT_EQ(straight.pos.y, -38.0f);
        EXPECT_FLOAT_EQ(rising.pos.x, 0.0f);
        EXPECT_GE(rising.pos.y, -2.0f);
        EXPECT_LE(rising.pos.y, 97.0f);
        EXPECT_NEAR(scattered.pos.y, -51.0f, 1e-5f) << "card 0 rises to -50 first";
        EXPECT_NEAR(scattered.pointA.y, -31.0f, 1e-5f);
        Ticks(p, 1);
        EXPECT_GE(scattered.pointA.y, -2.0f) << "the other cards restart below -30";
        EXPECT_GE(scattered.pos.y, -2.0f);
        EXPECT_LE(scattered.pos.x, 6.2f);
        EXPECT_GE(scattered.pos.x, -8.2f);
    }
}

TEST_F(CardSwarmTest, HoveringCardsFadeAndComeBackToTheCentre) {
    CEffectPrimitive& p = Record(29);
    EffectRing& ring = p.m_ring[0];
    ring.segDone[0] = 15;
    ring.radius = 0.0f;
    // Card 0 stands far enough out to fade and card 1 does not, so the test shows that each card
    // keeps its own fade.
    ring.pos = {11.5f, -3.0f, 0.0f};
    ring.pointA = {2.0f, -3.0f, 2.0f};
    Ticks(p, 23);
    // The fade grows by 5 a tick, so 23 ticks give 115 and an alpha of 255 - 2 * 115 = 25. One
    // tick later the card is back at the centre with its fade cleared and its height kept.
    EXPECT_EQ(ring.segDone[1], 115);
    EXPECT_EQ(ring.segDone[2], 0) << "near the centre: no fade";
    ASSERT_EQ(Draw(p), 8);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse >> 24, 25u);
    Ticks(p, 1);
    EXPECT_EQ(ring.segDone[1], 0);
    EXPECT_FLOAT_EQ(ring.pos.x, 0.0f);
    EXPECT_FLOAT_EQ(ring.pos.y, -3.0f);
}

TEST_F(CardSwarmTest, BubblesRiseFromWhereTheyWereSpawned) {
    m_effect.m_pos = {0.0f, 0.0f, 0.0f};
    for (int round = 0; round < 30; ++round) {
        for (std::uint8_t narrow : {0, 1}) {
            for (std::uint8_t swap : {0, 1}) {
                CEffectPrimitive& p = Record(80);
                // The effect moves only after the primitive has been spawned at the origin, so a
                // primitive that followed it would show x 50.
                m_effect.m_pos = {50.0f, 0.0f, 50.0f};
                EffectRing& ring = p.m_ring[0];
                ring.height = 0.05f;
                ring.segDone[11] = swap;
                ring.segDone[12] = narrow;
                // Card 0 is high enough to restart on this tick, while card 1 at -1 just rises by
                // the record's height of 0.05.
                ring.pos.y = -9.0f;
                ring.pointA.y = -1.0f;
                Ticks(p, 1);
                EXPECT_FLOAT_EQ(p.m_pos.x, 0.0f) << "bubbles stay where they rose";
                const float wide = narrow ? 12.0f : 22.0f;
                const C3dVector& at = ring.pos;
                // The start area is wide along one axis and at most 5 either way along the other.
                // The swap flag exchanges the axes, and the narrow flag cuts the wide side from 22
                // to 12.
                EXPECT_LE(std::fabs(swap ? at.z : at.x), wide);
                EXPECT_LE(std::fabs(swap ? at.x : at.z), 5.0f);
                EXPECT_GE(at.y, -0.05f);
                EXPECT_LE(at.y, 29.0f);
                EXPECT_NEAR(ring.pointA.y, -1.05f, 1e-5f);
                // The next primitive must spawn at the origin again, or its check for x 0 would
                // fail.
                m_effect.m_pos = {};
            }
        }
    }
}

TEST_F(CardSwarmTest, GlowOrbitsByItsStyle) {
    struct Case {
        std::uint8_t style;
        int ticks;
        float orbit;
    };
    // Styles 0, 25 and 10 turn one degree a tick, and styles 3 and 200 one every second tick. The
    // two rows for style 15 pin its step to every sixth tick: 11 ticks give 1 degree and 12 give
    // 2.
    const Case cases[] = {{0, 10, 10.0f}, {25, 10, 10.0f}, {3, 10, 5.0f},  {15, 12, 2.0f},
                          {15, 11, 1.0f}, {10, 5, 5.0f},   {200, 10, 5.0f}, {19, 20, 2.0f}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(32);
        p.m_ring[0].segDone[0] = c.style;
        Ticks(p, c.ticks);
        EXPECT_FLOAT_EQ(p.m_ring[0].segValue[6], c.orbit) << static_cast<int>(c.style);
    }
}

TEST_F(CardSwarmTest, GlowCirclesAtItsRadiusAndHeight) {
    struct Case {
        std::uint8_t style;
        float small;
        float radius;
        int orbit;  // after one tick
    };
    // A segValue[10] of 1 shrinks the orbit from 7 to 5.5. Style 3 has not turned after one tick,
    // so it still stands at x 0 and z equal to its radius.
    const Case cases[] = {{0, 0.0f, 7.0f, 1}, {3, 0.0f, 7.0f, 0}, {3, 1.0f, 5.5f, 0}, {21, 1.0f, 5.5f, 1}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(32);
        EffectRing& ring = p.m_ring[0];
        ring.segDone[0] = c.style;
        ring.segValue[7] = -14.0f;
        ring.segValue[10] = c.small;
        Ticks(p, 1);
        EXPECT_NEAR(ring.pointA.x, c.radius * g_sinTable[c.orbit], 1e-5f) << static_cast<int>(c.style);
        EXPECT_NEAR(ring.pointA.z, c.radius * g_cosTable[c.orbit], 1e-5f) << static_cast<int>(c.style);
        EXPECT_FLOAT_EQ(ring.pointA.y, -14.0f);
        EXPECT_GE(ring.segValue[8], 5.0f);
        EXPECT_LE(ring.segValue[8], 9.0f);
    }
    CEffectPrimitive& p = Record(32);
    // Running 50 ticks past the 200 shows that the alpha stops there.
    Ticks(p, 250);
    EXPECT_EQ(p.m_ring[0].alpha, 200) << "brightens for 200 ticks";
}

TEST_F(CardSwarmTest, GlowLayersFromHaloToCore) {
    struct Case {
        std::uint8_t style;
        int layers;
        // Styles with fewer than four layers leave the remaining entries at zero, and the loop
        // below does not read them.
        float factor[4];
        std::uint32_t rgb[4];
    };
    const Case cases[] = {
        {21, 4, {3.0f, 1.7f, 1.0f, 0.5f}, {0x0000FF, 0x0000FF, 0x2828FF, 0xFAFAFF}},
        {20, 3, {1.3f, 1.0f, 0.5f}, {0x0000FF, 0x2828FF, 0x9696FF}},
        {1, 2, {1.0f, 0.5f}, {0x442A1E, 0xFFFFFF}},
        {10, 2, {1.0f, 0.5f}, {0xFF3232, 0xFF3232}},
        {11, 2, {1.0f, 0.5f}, {0xC8C832, 0xC8C832}},
        {12, 2, {1.0f, 0.5f}, {0x3232FF, 0x3232FF}},
        {13, 2, {1.0f, 0.5f}, {0x649664, 0x649664}},
        {0, 2, {1.0f, 0.5f}, {0x0000FF, 0xFFFF00}},
        {15, 2, {1.0f, 0.5f}, {0x0000FF, 0xFFFF00}},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(32);
        p.m_pos = {10.0f, 0.0f, 0.0f};
        // With these two angles the first corner lies straight along x from the card's centre, so
        // the expected point needs only the half size added to x.
        p.m_ring[0].facing = 360;
        p.m_ring[1].facing = 90;
        EffectRing& ring = p.m_ring[0];
        ring.segDone[0] = c.style;
        ring.alpha = 101;
        ring.radius = 2.0f;
        ring.segValue[8] = 90.0f;  // every layer 0.1 larger
        ring.pointA = {1.0f, -14.0f, 0.0f};
        ASSERT_EQ(Draw(p), 2 * c.layers) << static_cast<int>(c.style);
        for (int i = 0; i < c.layers; ++i) {
            // Only the outermost layer of style 21 is drawn at half alpha, and the integer
            // division turns 101 into 50.
            const int alpha = c.style == 21 && i == 0 ? 50 : 101;
            EXPECT_EQ(p.m_tri[2 * i].v[0].diffuse, static_cast<std::uint32_t>(alpha) << 24 | c.rgb[i])
                << static_cast<int>(c.style) << " layer " << i;
            EXPECT_EQ(p.m_tri[2 * i].destBlend, BLEND_ONE);
            // The centre is the primitive's position plus pointA, so x is 11. For the outer layer
            // of style 21 the size is 3 * 2 + 0.1 = 6.1, which puts its corner at x 17.1.
            const float s = c.factor[i] * 2.0f + 0.1f * g_sinTable[90];
            ExpectAt(p.m_tri[2 * i].v[0], C3dVector{11.0f + s, -14.0f, 0.0f}, "first corner");
        }
    }
    CEffectPrimitive& dark = Record(32);
    // A real radius rules out size as the reason for drawing nothing. The alpha of 10 set further
    // down does the same for the inactive case.
    dark.m_ring[0].radius = 2.0f;
    EXPECT_EQ(Draw(dark), 0) << "alpha 0";
    dark.m_ring[0].alpha = 10;
    dark.m_ring[0].active = 0;
    EXPECT_EQ(Draw(dark), 0) << "inactive";
}

}  // namespace
