// The camera-facing flake kinds: the camera's yaw and pitch of each tick, the
// flakes' twinkle cycle, which flakes are mirrored, and the colours and
// layers they draw.
#include <gtest/gtest.h>

#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

using FlakeKindTest = PrimitiveFixture;

// One tick stores the two camera angles in shared places: yaw in record 0's facing, pitch in
// record 1's, where the drawing test below also sets them.
TEST_F(FlakeKindTest, EachTickKeepsTheCamerasYawAndPitch) {
    struct Case {
        float longitude, latitude;
        int yaw, pitch;
    };
    // The angles drop their fraction toward zero before the subtraction: 30.7 gives 360 - 30 = 330
    // and -10.5 gives 360 + 10 = 370. Yaw is not wrapped, so 360 and 370 are expected results.
    // Pitch is 90 less the latitude.
    const Case cases[] = {{0.0f, -45.0f, 360, 135}, {30.7f, 45.0f, 330, 45}, {-10.5f, 80.0f, 370, 10},
                          {0.0f, 90.0f, 360, 0},    {359.9f, -89.5f, 1, 179}};
    for (const Case& c : cases) {
        m_host.heading = c.longitude;
        m_host.latitude = c.latitude;
        CEffectPrimitive& p = Spawn(99);
        p.OnProcess();
        EXPECT_EQ(p.m_ring[0].facing, c.yaw) << c.longitude;
        EXPECT_EQ(p.m_ring[1].facing, c.pitch) << c.latitude;
    }
}

// Follows one flake, number 2 of record 2. Each flake has four values in segValue (counter, alpha,
// variant, place), so this one starts at index 8, and its height is in pointC.y.
TEST_F(FlakeKindTest, FlakesRiseFallAndStartAgainElsewhere) {
    struct Case {
        float counter, alpha;  // at the start
        int ticks;
        float counterAfter, alphaAfter;
    };
    // Alpha gains 25 a tick up to counter 9 (225), then loses 12 a tick: 213 at 10, 21 at 26. The
    // next step would leave 9, so the flake restarts at zero instead. From 250 the 20th tick would
    // leave 10, which restarts too.
    const Case cases[] = {{0, 0, 9, 9, 225},   {0, 0, 10, 10, 213}, {0, 0, 26, 26, 21},
                          {0, 0, 27, 0, 0},    {10, 250, 19, 29, 22}, {10, 250, 20, 0, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(35);
        p.m_life = 100000;
        EffectRing& ring = p.m_ring[2];
        ring.active = 1;
        ring.segValue[8] = c.counter;
        ring.segValue[9] = c.alpha;
        ring.segValue[11] = 77.0f;
        // Outside the -10 to -3 range of a restart, so an unchanged height shows that no new one
        // was drawn.
        ring.pointC.y = -1.0f;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        const bool restarts = c.alphaAfter == 0.0f;
        EXPECT_FLOAT_EQ(ring.segValue[8], c.counterAfter) << c.alpha << " " << c.ticks;
        EXPECT_FLOAT_EQ(ring.segValue[9], c.alphaAfter) << c.alpha << " " << c.ticks;
        // The record's age runs on through a flake's restart.
        EXPECT_EQ(ring.age, c.ticks);
        if (!restarts) {
            EXPECT_FLOAT_EQ(ring.segValue[11], 77.0f);
            EXPECT_FLOAT_EQ(ring.pointC.y, -1.0f);
        } else {
            EXPECT_GE(ring.segValue[11], 0.0f);
            EXPECT_LT(ring.segValue[11], 360.0f);
            EXPECT_LT(ring.segValue[10], 5.0f);
            EXPECT_LE(ring.pointC.y, -3.0f);
            EXPECT_GE(ring.pointC.y, -10.0f);
        }
    }
}

TEST_F(FlakeKindTest, FlakesBehindTheCameraAreMirroredByTheirTexture) {
    struct Case {
        int place;  // the flake's place less the yaw
        bool inFront;
    };
    // The limits are uneven, 69 on one side and -79 on the other. The difference is compared
    // unwrapped, so 271 and -271 count as in front as well.
    const Case cases[] = {{0, true},     {69, true},  {70, false},  {-79, true}, {-80, false},
                          {-271, true},  {271, true}, {200, false}, {-200, false}};
    const int yaw = 300, pitch = 135;
    for (const Case& c : cases) {
        for (int variant : {0, 1, 2, 3, 4}) {
            CEffectPrimitive& p = Spawn(35);
            // No tick runs here, so the angles that Draw reads are set by hand.
            p.m_ring[0].facing = yaw;
            p.m_ring[1].facing = pitch;
            EffectRing& ring = p.m_ring[0];
            ring.active = 1;
            ring.radius = 3.5f;
            ring.segValue[1] = 100.0f;
            ring.segValue[2] = static_cast<float>(variant);
            ring.segValue[3] = static_cast<float>(yaw + c.place);
            ring.pos.y = -4.0f;
            ASSERT_EQ(Draw(p), 8);
            C3dVector corner[4];
            for (int k = 0; k < 4; ++k)
                corner[k] = {g_cosTable[45 + 90 * k] * 3.5f, 0.0f, g_sinTable[45 + 90 * k] * 3.5f};
            RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], yaw, pitch);
            // The expected centre lies 4 units out in the flake's direction, at the height set in
            // pos.y.
            const C3dVector offset{4.0f * GetCosByDegree(yaw + c.place), -4.0f, 4.0f * GetSinByDegree(yaw + c.place)};
            // Variants 0 and 2 are mirrored behind the camera, the others in front of it.
            // Mirroring shows as the first vertex moving from corner 0 to corner 1.
            const bool mirrored = (variant == 0 || variant == 2) ? !c.inFront : c.inFront;
            TLVertex first;
            m_renderer.ProjectVertex(corner[mirrored ? 1 : 0] + offset, m_view, first);
            EXPECT_NEAR(p.m_tri[0].v[0].x, first.x, 1e-3f) << c.place << " variant " << variant;
            EXPECT_NEAR(p.m_tri[0].v[0].y, first.y, 1e-3f) << c.place << " variant " << variant;
        }
    }
}

TEST_F(FlakeKindTest, ColoursAndLayersByKindAndVariant) {
    struct Case {
        int kind;
        std::uint8_t variant;
        int age;
        int faces;
        // Expected ARGB of each layer's first vertex; kind 35 has one layer, so its other entries
        // stay unread.
        std::uint32_t layers[3];
        int alpha;
    };
    const Case cases[] = {
        {35, 0, 0, 8, {0x806464FF}, 128},
        {35, 1, 0, 8, {0x80FF1414}, 128},
        {99, 0, 200, 24, {0x806464FF, 0x80000078, 0x80000078}, 128},
        {99, 1, 200, 24, {0x805A5A50, 0x803C3C32, 0x801E1E14}, 128},
        {99, 7, 200, 24, {0x80FF6464, 0x80780000, 0x80780000}, 128},
        {99, 0, 0, 24, {0x006464FF, 0x00000078, 0x00000078}, 0},  // a new record's flakes are unseen
        {99, 0, 40, 24, {0x286464FF, 0x28000078, 0x28000078}, 40},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(c.kind);
        EffectRing& ring = p.m_ring[3];
        ring.active = 1;
        ring.age = c.age;
        ring.radius = 2.0f;
        ring.segDone[4] = c.variant;
        // Gives all four flakes alpha 128. Kind 99 caps this by the record's age, so age 40 yields
        // 40 (0x28), while kind 35 shows 128 even at age 0.
        for (int j = 0; j < 4; ++j) ring.segValue[4 * j + 1] = 128.0f;
        ASSERT_EQ(Draw(p), c.faces) << c.kind;
        // A layer is eight faces, two for each of the four flakes, and layers follow one another
        // in m_tri.
        for (int layer = 0; layer < c.faces / 8; ++layer) {
            EXPECT_EQ(p.m_tri[8 * layer].v[0].diffuse, c.layers[layer]) << c.kind << " layer " << layer;
            // The layer's last vertex belongs to the last flake, so the alpha is checked at both
            // ends of the layer.
            EXPECT_EQ(static_cast<int>(p.m_tri[8 * layer + 7].v[2].diffuse >> 24), c.alpha);
        }
    }
}

}  // namespace
