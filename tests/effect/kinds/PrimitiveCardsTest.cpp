// The camera-facing card kinds: the colour modes and placement of the card
// renderer, the trail behind record 0, and the ticks of the motes, sparks,
// projectiles, orbs, glows, the falling object with its quake and the
// projectile that leaves effects behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "actor/GameActor.h"
#include "actor/ActorMsgId.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/render/TexMgr.h"
#include "session/ModeMsgId.h"
#include "tests/effect/kinds/CardFixture.h"

namespace {

// The tests write a record's fields directly, advance it with Ticks() or OnProcess(), and compare
// the result with values worked out by hand; the drawing tests then call Draw() and read the faces
// from m_tri. Card() supplies the primitive, with the starting alpha of record 0 as its second
// argument. Camera angles and recorded messages go through m_host and the effect's position
// through m_effect, so a value set there stays in force for the later passes of the same test.
// Where a kind picks random values, the tests check a range instead of one number.
class CardKindTest : public CardFixture {
protected:
    CEffectPrimitive& Card(int kind, std::int16_t alpha = 0) { return Record(kind, alpha); }
    // Adds each comparison as 0 or 1 over the messages that m_host has recorded so far. The count
    // is cumulative, so a test with several cases has to clear modeMsgs before each one.
    int Quakes() const {
        int n = 0;
        for (const auto& m : m_host.modeMsgs) n += m.first == MM_START_QUAKE;
        return n;
    }
};

TEST_F(CardKindTest, ColourModesOfRecordZeroColourEveryCard) {
    struct Case {
        // The mode goes into segDone[2] of record 0 and the sub-mode into segDone[3]. The table
        // varies the sub-mode only under mode 9, where 1 to 6 draw and 0 and 7 lie just outside.
        int mode, sub;
        bool drawn;
        std::uint32_t rgb;
        BlendFactor dest;
        int alpha;
    };
    constexpr BlendFactor kAdd = BLEND_ONE, kNormal = BLEND_INVSRCALPHA;
    // The starting alpha of 101 is odd on purpose for mode 18, which halves it: 101 / 2 is cut to
    // 50. Modes 5, 6, 19, 22, 24 and 255 must draw nothing at all, not even a card in a default
    // colour.
    const Case cases[] = {
        {0, 0, true, 0xFFFFFF, kNormal, 101},  {1, 0, true, 0x9696FA, kAdd, 101},    {2, 0, true, 0x8282FA, kAdd, 101},
        {3, 0, true, 0xC8C864, kAdd, 101},     {4, 0, true, 0xFFFFFF, kNormal, 101}, {5, 0, false, 0, kAdd, 0},
        {6, 0, false, 0, kAdd, 0},             {7, 0, true, 0xFFFFFF, kAdd, 101},    {8, 0, true, 0x87FF87, kNormal, 101},
        {9, 1, true, 0xFF8787, kNormal, 101},  {9, 2, true, 0xFFCD87, kNormal, 101}, {9, 3, true, 0xFFFF87, kNormal, 101},
        {9, 4, true, 0xFFFFFF, kNormal, 101},  {9, 5, true, 0x8787FF, kNormal, 101}, {9, 6, true, 0xFFFFFF, kAdd, 101},
        {9, 0, false, 0, kAdd, 0},             {9, 7, false, 0, kAdd, 0},            {10, 0, true, 0xFAFA96, kAdd, 101},
        {11, 0, true, 0xDCFADC, kAdd, 101},    {12, 0, true, 0xFCAB8F, kNormal, 101}, {13, 0, true, 0xFA6464, kAdd, 101},
        {14, 0, true, 0x5E0000, kNormal, 101}, {15, 0, true, 0xFFC8FF, kNormal, 101}, {16, 0, true, 0x000000, kNormal, 101},
        {17, 0, true, 0xFFB4B4, kNormal, 101}, {18, 0, true, 0xFFFFFF, kAdd, 50},    {19, 0, false, 0, kAdd, 0},
        {22, 0, false, 0, kAdd, 0},            {23, 0, true, 0xFFFFFF, kAdd, 101},   {24, 0, false, 0, kAdd, 0},
        {255, 0, false, 0, kAdd, 0},
    };
    for (const Case& c : cases) {
        // Four records cover the conditions for drawing: 0 and 2 qualify, 1 has no alpha and 3 is
        // not active. Two cards of two triangles give the 4 faces. Record 2 gets no mode of its
        // own, so its colour shows that the mode is read from record 0.
        CEffectPrimitive& p = Card(33, 101);
        p.m_ring[0].radius = 2.0f;
        p.m_ring[0].segDone[2] = static_cast<std::uint8_t>(c.mode);
        p.m_ring[0].segDone[3] = static_cast<std::uint8_t>(c.sub);
        p.m_ring[1].active = 1;  // alpha 0: not drawn
        p.m_ring[2].active = 1;
        p.m_ring[2].alpha = 101;
        p.m_ring[2].radius = 1.0f;
        p.m_ring[3].alpha = 101;  // not active
        ASSERT_EQ(Draw(p), c.drawn ? 4 : 0) << c.mode << "/" << c.sub;
        for (int f = 0; c.drawn && f < 4; ++f) {
            // The alpha is cast to unsigned before the shift so that it can fill the top byte. For
            // mode 1 the result is 101 << 24 | 0x9696FA, which is 0x659696FA.
            EXPECT_EQ(p.m_tri[f].v[0].diffuse, static_cast<std::uint32_t>(c.alpha) << 24 | c.rgb) << c.mode;
            EXPECT_EQ(p.m_tri[f].destBlend, c.dest) << c.mode;
        }
    }
}

TEST_F(CardKindTest, CardsStandAtTheirWorldPointWithTheirTexture) {
    C3dTexture second(1, 1, TF_1555, nullptr);
    struct Case {
        float shift;  // segValue[9]
        std::uint8_t texture;
        float dx;  // of the corners, with no size
        bool blank;
    };
    // Texture 0 is an empty slot and 7 is past the count of 2; both must end in the blank texture.
    // The shifts 9 and 10 stand on either side of the point where the card begins to move
    // sideways.
    const Case cases[] = {{0.0f, 0, 0.0f, true}, {10.0f, 1, 4.0f, false}, {9.0f, 1, 0.0f, false}, {0.0f, 7, 0.0f, true}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Card(33, 90);
        p.m_pos = {50.0f, 0.0f, 0.0f};  // not added: the card's point is a world point
        p.m_texCount = 2;
        p.AllocTextures();
        p.m_textures[1] = &second;
        // These are the angles that a camera with heading 0 and latitude 0 would leave in the
        // records. They are set by hand because no tick runs here before Draw().
        p.m_ring[0].facing = 360;
        p.m_ring[1].facing = 90;
        EffectRing& ring = p.m_ring[0];
        ring.pointA = {1.0f, -2.0f, 3.0f};
        ring.segValue[9] = c.shift;
        // Drawing itself has to bring this value back to 0, as no tick is run in between.
        ring.segValue[8] = 400.0f;
        ring.segDone[0] = c.texture;
        ASSERT_EQ(Draw(p), 2);
        EXPECT_FLOAT_EQ(ring.segValue[8], 0.0f) << "a pulse out of range starts again";
        TLVertex want;
        // The expected corner goes through the same projection as the card, so only the world
        // point is under test. The card has no size, which puts corner 0 on its centre.
        m_renderer.ProjectVertex(C3dVector{1.0f + c.dx, -2.0f, 3.0f}, m_view, want);
        EXPECT_NEAR(p.m_tri[0].v[0].x, want.x, 1e-3f) << c.shift;
        EXPECT_NEAR(p.m_tri[0].v[0].y, want.y, 1e-3f) << c.shift;
        const CTexture* texture = c.blank ? static_cast<CTexture*>(&g_blankTexture) : &second;
        EXPECT_EQ(p.m_tri[0].texture, texture) << static_cast<int>(c.texture);
    }
}

TEST_F(CardKindTest, EachTickFacesTheCameraAndFollowsTheEffect) {
    // The fraction shows the order of the rounding: 30.7 is cut to 30 first and 360 - 30 gives
    // 330, while cutting 360 - 30.7 afterwards would give 329. The latitude gives 90 + 45 = 135.
    m_host.heading = 30.7f;
    m_host.latitude = -45.0f;
    m_effect.m_pos = {4.0f, 5.0f, 6.0f};
    for (int kind : {33, 42, 45, 47, 49, 53, 58, 59, 87, 97, 116, 123, 127, 27, 29, 32}) {
        CEffectPrimitive& p = Card(kind);
        p.OnProcess();
        EXPECT_EQ(p.m_ring[0].facing, 330) << kind;
        EXPECT_EQ(p.m_ring[1].facing, 135) << kind;
        // The effect was moved before the tick, so this holds only if the tick copies its position
        // into the primitive.
        EXPECT_FLOAT_EQ(p.m_pos.z, 6.0f) << kind;
    }
}

TEST_F(CardKindTest, TrailRecordsFollowRecordZeroFading) {
    CEffectPrimitive& p = Card(127, 200);
    EffectRing& lead = p.m_ring[0];
    lead.pos.y = -80.0f;
    lead.segValue[1] = 3.0f;
    lead.segDone[4] = 6;  // stops and fades from age 6
    lead.radius = 2.0f;
    for (int k = 1; k < 4; ++k) p.m_ring[k].active = 1;
    Ticks(p, 4);
    // Record 0 gains 20 a tick, 200 + 4 * 20 = 280, and the trail loses 45 from one record to the
    // next.
    const int alphas[4] = {280, 160, 115, 70};
    // Record 0 moves 3 a tick and stands at -80 + 4 * 3 = -68. Record 1 stands where record 0 was
    // one tick earlier, at -71, and each further record is one more tick behind, so the copies are
    // taken before the move.
    const float heights[4] = {-68.0f, -71.0f, -74.0f, -77.0f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.m_ring[k].alpha, alphas[k]) << k;
        EXPECT_FLOAT_EQ(p.m_ring[k].pointA.y, heights[k]) << k;
        EXPECT_FLOAT_EQ(p.m_ring[k].radius, 2.0f) << k;
    }
    // The last move is at age 5, which leaves the card at -80 + 5 * 3 = -65. Three fade-in steps
    // of 20 would raise the alpha from 280 to 340; it ends at 320 because the fade-out that begins
    // at age 6 takes 20 in the same ticks.
    Ticks(p, 3);  // ages 5, 6, 7: the card stops at age 6
    EXPECT_FLOAT_EQ(lead.pointA.y, -65.0f);
    EXPECT_EQ(lead.alpha, 320) << "the fade-in of age 10 and below still runs";

    CEffectPrimitive& q = Card(116, 100);
    q.m_ring[1].active = 1;
    q.m_ring[1].alpha = 77;
    Ticks(q, 2);
    EXPECT_EQ(q.m_ring[1].alpha, 77) << "every third tick only";
    Ticks(q, 1);
    // Record 0 gains 45 a tick and holds 100 + 2 * 45 = 190 when the third tick begins. Copying
    // after the fade-in would take 235 and leave 85 instead of 40.
    EXPECT_EQ(q.m_ring[1].alpha, 190 - 150) << "the shift runs before the fade-in";
}

TEST_F(CardKindTest, ArcingProjectileFlightTimes) {
    struct Case {
        int flight, mode, ticks;
        float x, y;
        int alpha;
    };
    // The cases pin the edges of the flight. A flight of 20 still moves on tick 21 and then stands
    // still while the alpha drops by 20 a tick, so tick 23 shows 200 - 2 * 20 = 160. A flight of 0
    // still makes one move. The mode changes the height of the arc only: 10 by default, 1 for mode
    // 15 and 30 for mode 3, with negative y upwards.
    const Case cases[] = {
        {20, 0, 10, 10.0f, -10.0f, 200}, {20, 0, 20, 20.0f, 0.0f, 200}, {20, 0, 21, 21.0f, 0.0f, 200},
        {20, 0, 23, 21.0f, 0.0f, 160},   {20, 15, 10, 10.0f, -1.0f, 200}, {20, 3, 10, 10.0f, -30.0f, 200},
        {0, 0, 1, 1.0f, 0.0f, 200},      {0, 0, 3, 1.0f, 0.0f, 160},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Card(53, 200);
        // The target lies straight along x, so the direction has to stay 0 for the whole flight,
        // even after the card has stopped.
        p.m_offset = {100.0f, 0.0f, 0.0f};
        EffectRing& ring = p.m_ring[0];
        ring.segDone[1] = static_cast<std::uint8_t>(c.flight);
        ring.segDone[2] = static_cast<std::uint8_t>(c.mode);
        ring.segValue[1] = 1.0f;
        Ticks(p, c.ticks);
        EXPECT_NEAR(ring.pointA.x, c.x, 1e-4f) << c.flight << " mode " << c.mode << " after " << c.ticks;
        EXPECT_NEAR(ring.pointA.y, c.y, 1e-4f) << c.flight << " mode " << c.mode << " after " << c.ticks;
        EXPECT_EQ(ring.alpha, c.alpha) << c.flight << " after " << c.ticks;
        EXPECT_EQ(ring.startAngle, 0);
    }
}

TEST_F(CardKindTest, ACardAlreadyAtItsTargetKeepsItsDirection) {
    for (int kind : {42, 53, 97}) {
        CEffectPrimitive& p = Card(kind, 100);
        EffectRing& ring = p.m_ring[0];
        ring.startAngle = 77;
        // The card and its target agree in x and z but not in y. The direction is taken in the
        // ground plane, where the distance is now zero and gives no angle, so the old one must
        // survive.
        ring.pointA = {5.0f, -3.0f, 5.0f};
        p.m_offset = {5.0f, 9.0f, 5.0f};
        Ticks(p, 1);
        EXPECT_EQ(ring.startAngle, 77) << kind;
    }
    CEffectPrimitive& spark = Card(45);
    spark.m_ring[0].startAngle = 200;
    // Sparks aim from the primitive to the offset, which are the same point here. The random
    // spread is still added to the kept angle: 200 - 30 to 200 + 29.
    spark.m_offset = spark.m_pos;
    Ticks(spark, 1);
    EXPECT_GE(spark.m_ring[0].startAngle, 170);
    EXPECT_LE(spark.m_ring[0].startAngle, 229);
}

TEST_F(CardKindTest, ReturningProjectileGoesOutTurnsBackAndFades) {
    // Both modes share the way out: 5 ticks at speed 2 cover the 10 given in height, and the stage
    // in segDone[1] changes only on the tick after that.
    for (int mode : {0, 1}) {
        CEffectPrimitive& p = Card(42, 200);
        p.m_offset = {100.0f, 0.0f, 0.0f};
        EffectRing& ring = p.m_ring[0];
        ring.segDone[2] = static_cast<std::uint8_t>(mode);
        ring.segValue[1] = 2.0f;
        ring.segValue[2] = -1.0f;
        ring.height = 10.0f;
        Ticks(p, 5);
        EXPECT_EQ(ring.segDone[1], 0) << mode;
        EXPECT_FLOAT_EQ(ring.pointA.x, 10.0f);
        EXPECT_FLOAT_EQ(ring.pointA.y, -5.0f);
        EXPECT_EQ(ring.alpha, mode == 1 ? 255 : 200);
        Ticks(p, 1);
        if (mode == 1) {
            EXPECT_EQ(ring.segDone[1], 2) << "mode 1 never turns back";
            EXPECT_FLOAT_EQ(ring.segValue[1], 6.0f);
            // The way out was at angle 0, so a random turn of up to 44 to either side crosses the
            // wrap and has to be tested as two ranges.
            EXPECT_TRUE(ring.startAngle <= 44 || ring.startAngle >= 316) << ring.startAngle;
            Ticks(p, 1);
            EXPECT_EQ(ring.alpha, 255 - 12);
            continue;
        }
        EXPECT_EQ(ring.segDone[1], 1);
        int turning = 0;
        // The turn takes a number of ticks that the test does not fix. The limit of 200 makes a
        // card that never finishes turning fail the assertion below instead of hanging the test.
        while (ring.segDone[1] == 1 && turning < 200) {
            Ticks(p, 1);
            ++turning;
        }
        ASSERT_EQ(ring.segDone[1], 2) << "turned back within " << turning;
        std::int16_t home = 0;
        // The vector from the card to its starting point at the origin is the negated position.
        // The turn goes in steps, so the final angle may miss it by a few degrees.
        AngleOfVector(-ring.pointA.x, -ring.pointA.z, home);
        EXPECT_NEAR(ring.startAngle, home, 6);
        const float y = ring.pointA.y;
        // On the way home the vertical step has the opposite sign, +1 instead of -1, and the alpha
        // starts to drop by 12 a tick.
        Ticks(p, 1);
        EXPECT_EQ(ring.alpha, 200 - 12);
        EXPECT_FLOAT_EQ(ring.pointA.y, y + 1.0f);
    }
}

TEST_F(CardKindTest, SparksFlyOutFadeAndSwitchOff) {
    CEffectPrimitive& p = Card(45);
    p.m_offset = {0.0f, 0.0f, 100.0f};
    EffectRing& ring = p.m_ring[0];
    ring.segValue[1] = 1.0f;
    ring.segValue[2] = -0.5f;
    Ticks(p, 1);
    // A target straight along z gives angle 91 here, and the same random spread of -30 to +29
    // makes 61 to 120.
    EXPECT_GE(ring.startAngle, 61);
    EXPECT_LE(ring.startAngle, 120);
    EXPECT_EQ(ring.arc, 355);
    Ticks(p, 9);
    EXPECT_EQ(ring.alpha, 135);
    // The fade takes 3 a tick, so 135 reaches exactly 0 after 45 ticks. The next tick takes it
    // below 0 and switches the record off, but still moves it: 56 * -0.5 = -28.
    Ticks(p, 45);
    EXPECT_EQ(ring.alpha, 0);
    EXPECT_EQ(ring.active, 1) << "off only once the alpha goes below 0";
    Ticks(p, 1);
    EXPECT_EQ(ring.active, 0);
    EXPECT_FLOAT_EQ(ring.pointA.y, -28.0f);
}

TEST_F(CardKindTest, MotesFadeInByVariant) {
    struct Case {
        float variant;
        int age, ticks;
        float level;  // segValue[6]; the primitive stands at y 0
        int alpha, ageAfter;
    };
    // Variants gain 1, 2 or 3 a tick. Variant 0 gains only with the level below the primitive,
    // though its age runs on either way, while the unknown variant 99 stops its age as well. The
    // late starts show where the gain ends: from age 75, variant 2 gets only the four steps at
    // ages 76 to 79, 4 * 2 = 8, and variant 3 likewise stops before 170.
    const Case cases[] = {
        {2.0f, 0, 10, 0.0f, 20, 10}, {5.0f, 0, 10, 0.0f, 20, 10},  {3.0f, 0, 10, 0.0f, 10, 10},
        {1.0f, 0, 10, 0.0f, 30, 10}, {0.0f, 0, 10, 5.0f, 20, 10},  {0.0f, 0, 10, -5.0f, 0, 10},
        {2.0f, 75, 10, 0.0f, 8, 85}, {3.0f, 165, 10, 0.0f, 4, 175}, {99.0f, 0, 10, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Card(33);
        EffectRing& ring = p.m_ring[0];
        ring.age = c.age;
        // This puts the fade-out far beyond the ages used here, so the alpha shows the fade-in
        // alone.
        ring.startAngle = 1000;
        ring.segValue[6] = c.level;
        ring.segValue[7] = c.variant;
        Ticks(p, c.ticks);
        EXPECT_EQ(ring.alpha, c.alpha) << c.variant << " from " << c.age;
        EXPECT_EQ(ring.age, c.ageAfter) << c.variant;
        EXPECT_FLOAT_EQ(ring.segValue[8], 10.0f) << "the pulse runs, frozen or not";
    }
}

TEST_F(CardKindTest, FadedMotesStartAgainAroundThePrimitive) {
    struct Case {
        float variant, level;
        float nearest, farthest;  // of each offset
        int age;
    };
    const Case cases[] = {{0.0f, 5.0f, 0.0f, 151.0f, 0},  {0.0f, -5.0f, 0.0f, 151.0f, 300},
                          {2.0f, 0.0f, 0.0f, 151.0f, 0},  {3.0f, 0.0f, 0.0f, 151.0f, 0},
                          {1.0f, 0.0f, 24.0f, 225.0f, 0}, {6.0f, 0.0f, 24.0f, 225.0f, 0}};
    // Large offsets of opposite sign make sure that a mote restarted around the world origin, or
    // with x and z swapped, falls outside the allowed range.
    m_effect.m_pos = {1000.0f, 0.0f, -1000.0f};
    for (const Case& c : cases) {
        // The new place is random, so one round could fit by luck. Variants 1 and 6 must also keep
        // at least 24 away on each axis, which needs several draws to show.
        for (int round = 0; round < 20; ++round) {
            CEffectPrimitive& p = Card(33, 1);
            EffectRing& ring = p.m_ring[0];
            // The record has an alpha of 1 and is old enough to fade, so a single tick uses it up
            // and starts it again. Variant 0 above the primitive restarts at age 300 instead of 0.
            ring.age = 200;
            ring.segValue[6] = c.level;
            ring.segValue[7] = c.variant;
            ring.pointA.y = 7.0f;
            Ticks(p, 1);
            EXPECT_EQ(ring.age, c.age) << c.variant;
            EXPECT_EQ(ring.alpha, 0);
            for (float offset : {ring.pointA.x - 1000.0f, ring.pointA.z + 1000.0f}) {
                EXPECT_GE(std::fabs(offset), c.nearest) << c.variant;
                EXPECT_LE(std::fabs(offset), c.farthest) << c.variant;
            }
            if (c.variant == 3.0f) {
                EXPECT_LE(ring.pointA.y, -20.0f) << "on the ground, a little over it";
                EXPECT_GE(ring.pointA.y, -24.0f);
            } else {
                EXPECT_FLOAT_EQ(ring.pointA.y, 7.0f);
            }
        }
    }
}

TEST_F(CardKindTest, MoteDriftAndTextureCycle) {
    for (float variant : {4.0f, 1.0f}) {
        CEffectPrimitive& p = Card(33, 100);
        EffectRing& ring = p.m_ring[0];
        ring.age = 100;
        ring.startAngle = 1000;
        ring.segValue[7] = variant;
        ring.segValue[0] = 270.0f;  // falls towards its target, sine about -1
        Ticks(p, 1);
        // With the sine at about -1 the two variants drift in opposite directions: variant 4 moves
        // by -0.2 times the sine and variant 1 by 0.05 times the sine.
        EXPECT_NEAR(ring.pointA.x, variant == 4.0f ? 0.2f : -0.05f, 1e-3f) << variant;
    }
    CEffectPrimitive& p = Card(33, 100);
    EffectRing& ring = p.m_ring[0];
    ring.startAngle = 1000;
    ring.segDone[2] = 23;
    ring.segDone[0] = 5;
    // The texture steps when the age reaches a multiple of 14: here at 14, then not again until
    // 28, which is 13 ticks without a change and one with it.
    ring.age = 13;
    Ticks(p, 1);
    EXPECT_EQ(ring.segDone[0], 0) << "5 wraps to 0";
    Ticks(p, 13);
    EXPECT_EQ(ring.segDone[0], 0);
    Ticks(p, 1);
    EXPECT_EQ(ring.segDone[0], 1);
}

TEST_F(CardKindTest, AlphaCourseOfGlowsProjectilesAndIcons) {
    struct Case {
        int kind, ticks, startAngle;
        int alpha;
    };
    // The pairs bracket each turn of the course. Kind 116 holds 225 up to tick 14, then loses 10 a
    // tick: 225 - 6 * 10 = 165 at tick 20, and stops at 0. Kind 123 loses 5 a tick from tick 50
    // and has no floor: 150 - 151 * 5 = -605 at tick 200, which is why drawing must accept
    // negative alphas.
    const Case cases[] = {
        {58, 20, 0, 80},    {58, 100, 0, 80},   {58, 105, 0, 75},  {116, 5, 0, 225}, {116, 14, 0, 225},
        {116, 20, 0, 165},  {116, 50, 0, 0},    {123, 30, 30, 150}, {123, 49, 30, 150}, {123, 60, 30, 95},
        {123, 200, 30, -605},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Card(c.kind);
        p.m_ring[0].startAngle = static_cast<std::int16_t>(c.startAngle);
        Ticks(p, c.ticks);
        EXPECT_EQ(p.m_ring[0].alpha, c.alpha) << c.kind << " after " << c.ticks;
    }
    CEffectPrimitive& glow = Card(58);
    Ticks(glow, 130);
    EXPECT_FLOAT_EQ(glow.m_ring[0].segValue[8], 30.0f) << "the pulse wraps at 360";
    CEffectPrimitive& icon = Card(123, -5);
    icon.m_ring[0].startAngle = -1;
    ASSERT_EQ(Draw(icon), 0) << "a card of alpha 0 or less is not drawn";
}

TEST_F(CardKindTest, HoveringOrbBobsOverThePrimitiveAndShiftsItsTrail) {
    CEffectPrimitive& p = Card(47, 200);
    m_effect.m_pos = {10.0f, 5.0f, 20.0f};
    EffectRing& lead = p.m_ring[0];
    lead.radius = 1.0f;
    // One tick brings the angle to 90, where the sine is 1 and the swing is at its full 3. That is
    // added to a middle height of -1, which is 6 above the effect's y of 5.
    lead.startAngle = 89;
    lead.segDone[2] = 7;
    for (int k = 1; k < 4; ++k) p.m_ring[k].active = 1;
    p.m_ring[3].active = 0;
    Ticks(p, 1);
    EXPECT_FLOAT_EQ(lead.pointA.x, 10.0f);
    EXPECT_FLOAT_EQ(lead.pointA.z, 20.0f);
    EXPECT_NEAR(lead.pointA.y, -1.0f + 3.0f, 1e-5f);
    EXPECT_EQ(lead.arc, 10) << "mode 7 spins";
    // The trail is shifted once within these six ticks. Record 1 takes record 0 with 50 less alpha
    // and half as much radius again; record 2 copies record 1 as it was before the shift.
    Ticks(p, 5);
    EXPECT_EQ(p.m_ring[1].alpha, 150);
    EXPECT_FLOAT_EQ(p.m_ring[1].radius, 1.5f);
    EXPECT_EQ(p.m_ring[1].segDone[2], 2);
    EXPECT_EQ(p.m_ring[2].alpha, 0) << "record 1 had nothing yet";
    EXPECT_EQ(p.m_ring[3].alpha, 0) << "an inactive record takes no copy";
}

TEST_F(CardKindTest, RepeatingMotesStartOverAtThePrimitive) {
    for (std::uint8_t lower : {0, 1}) {
        CEffectPrimitive& p = Card(49);
        m_effect.m_pos = {0.0f, 3.0f, 0.0f};
        EffectRing& ring = p.m_ring[0];
        ring.segDone[1] = lower;
        Ticks(p, 10);
        EXPECT_EQ(ring.alpha, 250);
        EXPECT_FLOAT_EQ(ring.pointA.y, 0.0f);
        // The 250 is used up after 50 more ticks and the mote restarts within that same tick, so
        // its first upward step of 0.2 is already in the height. With segDone[1] set it starts
        // from -2, 5 above the primitive, and has turned by 60 * 5 = 300.
        Ticks(p, 50);
        EXPECT_EQ(ring.alpha, 0);
        EXPECT_EQ(ring.age, 0);
        EXPECT_NEAR(ring.pointA.y, (lower ? -2.0f : 3.0f) - 0.2f, 1e-5f);
        EXPECT_EQ(ring.arc, lower ? 300 : 0);
    }
}

TEST_F(CardKindTest, SparksFlashTheirSecondTextureAtTwoAges) {
    CEffectPrimitive& p = Card(59);
    for (int k = 0; k < 4; ++k) {
        p.m_ring[k].active = 1;
        p.m_ring[k].segDone[1] = 1;
        p.m_ring[k].segDone[0] = 1;
    }
    std::vector<int> flashes[4];
    for (int age = 1; age <= 56; ++age) {
        Ticks(p, 1);
        // Texture 1 is also the starting value set above, so the first ten ages are left out to
        // keep it from counting as a flash. Each record flashes 7 ticks before the one in front of
        // it.
        for (int k = 0; k < 4; ++k)
            if (age > 10 && p.m_ring[k].segDone[0] == 1) flashes[k].push_back(age);
    }
    EXPECT_EQ(flashes[0], (std::vector<int>{35, 36}));
    EXPECT_EQ(flashes[1], (std::vector<int>{28, 29}));
    EXPECT_EQ(flashes[3], (std::vector<int>{14, 15}));
    EXPECT_EQ(p.m_ring[0].active, 0) << "faded out after age 55";
}

TEST_F(CardKindTest, FallingObjectLandsWithAQuake) {
    struct Case {
        std::uint8_t stage;
        int spin;
        int landsAt;  // the tick of the first quake; 0: none before age 33
        int quakes;   // after 40 ticks
    };
    // In stage 4 a quake comes early, and a spin of 100 delays it from tick 7 to 12. Stage 0 has
    // just the one at tick 33, and stage 1 has none at all.
    const Case cases[] = {{4, 0, 7, 2}, {4, 100, 12, 2}, {0, 0, 33, 1}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        m_host.modeMsgs.clear();
        CEffectPrimitive& p = Card(87);
        EffectRing& ring = p.m_ring[0];
        ring.segDone[4] = c.stage;
        ring.arc = static_cast<std::int16_t>(c.spin);
        ring.pos.y = -80.0f;
        ring.segValue[1] = 3.0f;
        int first = 0;
        for (int tick = 1; tick <= 40; ++tick) {
            Ticks(p, 1);
            if (!first && Quakes() > 0) first = tick;
            if (tick == 24 && c.stage == 1) {
                EXPECT_FLOAT_EQ(ring.pos.y, -8.0f);
            }
        }
        EXPECT_EQ(first, c.landsAt) << static_cast<int>(c.stage) << " " << c.spin;
        EXPECT_EQ(Quakes(), c.quakes);
        // The alpha stands at 200 by age 32 and loses 5 on each of the ticks 33 to 40.
        EXPECT_EQ(ring.alpha, 200 - 40) << "fades from age 33";
        if (c.stage == 1) {
            EXPECT_FLOAT_EQ(ring.pos.y, -8.0f) << "stops falling after age 24";
        } else {
            EXPECT_FLOAT_EQ(ring.pos.y, -80.0f + 3.0f * 32.0f);
        }
    }
}

// A player whose launched effects keep the target position they are sent.
class PlayerHost : public EffectTestHost {
public:
    struct Launched : CSceneObject {
        // The message carries the address of three floats as an integer. They are copied out
        // during the call, so the record does not depend on how long the sender keeps them.
        std::intptr_t SendMsg(CSceneObject*, int message, std::intptr_t a, std::intptr_t, std::intptr_t) override {
            if (message == AM_SET_TARGET_POS) {
                const float* at = reinterpret_cast<const float*>(a);
                targets.push_back({at[0], at[1], at[2]});
            }
            return 0;
        }
        std::vector<C3dVector> targets;
    };
    CGameActor* GetPlayer() override { return &player; }
    // Notes each launch in ids and launched at the same index, so that a test can match an
    // effect's id with the positions sent to it.
    CSceneObject* CreateEffect(CEffectCarrier*, int effectId, const C3dVector&) override {
        ids.push_back(effectId);
        launched.push_back(new Launched);
        return launched.back();
    }
    std::vector<int> ids;
    std::vector<Launched*> launched;  // owned by the world
    CGameActor player;
};

TEST_F(CardKindTest, ProjectileLeavesEffectsBehindAtItsPlace) {
    {
        // Eight ticks are enough for two launches once there is a player, so this block really
        // reaches the launching step with none. It ends before PlayerHost is created.
        CEffectPrimitive& p = Card(97, 100);
        p.m_ring[0].segValue[1] = 1.0f;
        Ticks(p, 8);  // no player: nothing is launched
    }
    PlayerHost host;
    CEffectPrimitive& p = Card(97, 100);
    p.m_offset = {0.0f, 0.0f, 100.0f};
    EffectRing& ring = p.m_ring[0];
    ring.segValue[1] = 2.0f;
    ring.pointA = {0.0f, -10.0f, 0.0f};
    Ticks(p, 9);
    EXPECT_EQ(host.ids, (std::vector<int>{416, 416}));
    ASSERT_EQ(host.launched.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(host.launched[i]->targets.size(), 1u);
        const C3dVector at = host.launched[i]->targets[0];
        // Launches come every fourth tick, after the move: at speed 2 the card has gone 8 and then
        // 16. The direction along z comes out as 91 rather than 90, so the distance is scaled by
        // that table entry, just under 1.
        EXPECT_NEAR(at.z, 2.0f * 4.0f * static_cast<float>(i + 1) * g_sinTable[91], 1e-3f);
        EXPECT_FLOAT_EQ(at.y, -10.0f);
    }
    EXPECT_EQ(ring.alpha, 100) << "only mode 1 fades in";
}

}  // namespace
