// The camera-facing square, spark, ray, glow, frame and tile-wall kinds: their
// records' ticks and the quads, colours, alphas and textures they draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

// Each test spawns a primitive of one kind, puts a record into a chosen state by hand, and checks
// either the record after OnProcess() or the faces that Draw() leaves in m_tri. Rgb() and Alpha()
// split the colour of a face's first vertex, so a test can check tint and opacity separately. The
// tick tables choose ages on both sides of a change, and many use a record other than 0 to show
// that the kind handles its records one by one. GiveTextures() is needed only where a test checks
// which texture a face took.
std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }
int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

class CameraQuadKindTest : public PrimitiveFixture {
protected:
    // Three distinct textures, so that a face shows which index it took.
    void GiveTextures(CEffectPrimitive& p) {
        p.m_texCount = 3;
        p.AllocTextures();
        // The fixture owns the textures and the primitive gets plain pointers. A second call
        // replaces all three and frees the old ones, so only the primitive served last may still
        // be drawn with them.
        for (int i = 0; i < 3; ++i) {
            m_textures[i] = std::make_unique<C3dTexture>(8u, 8u, 0, nullptr);
            p.m_textures[i] = m_textures[i].get();
        }
    }
    std::unique_ptr<C3dTexture> m_textures[3];
};

TEST_F(CameraQuadKindTest, OrbitingSquaresFadeSpinAndDrawTheirVariantsColour) {
    struct Tick {
        int variant, age, alpha;
        int alphaAfter, angleAfter;
        float spinAfter;
    };
    // The ages bracket the course: a gain up to age 9 (15 for variant 0, 25 for 1 and 2), no
    // change at 10, and a loss by 26. The loss stops at 0, as the alpha of 5 shows. Variant 2
    // turns by 3 instead of 5 and is also the one that changes its startAngle.
    const Tick ticks[] = {{0, 0, 0, 15, 0, 5.0f},     {1, 9, 200, 225, 0, 5.0f},  {2, 0, 0, 25, 3, 3.0f},
                          {3, 10, 90, 90, 0, 5.0f},   {4, 26, 5, 0, 0, 5.0f},     {2, 30, 100, 93, 3, 3.0f}};
    for (const Tick& t : ticks) {
        CEffectPrimitive& p = Spawn(43);
        EffectRing& ring = p.m_ring[2];
        ring.active = 1;
        ring.segDone[0] = static_cast<std::uint8_t>(t.variant);
        ring.age = t.age;
        ring.alpha = static_cast<std::int16_t>(t.alpha);
        ring.segValue[0] = 0.5f;
        ring.radius = 10.0f;
        // Starting at 357 makes the step of 3 land exactly on 360, which must become 0. This is
        // why spinAfter is not used for variant 2.
        ring.segValue[2] = t.variant == 2 ? 357.0f : 0.0f;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alphaAfter) << t.variant << " " << t.age;
        EXPECT_EQ(ring.startAngle, t.angleAfter) << t.variant;
        EXPECT_FLOAT_EQ(ring.segValue[2], t.variant == 2 ? 0.0f : t.spinAfter) << t.variant;
        EXPECT_FLOAT_EQ(ring.radius, 10.5f);
    }
    struct Look {
        int variant;
        int faces;
        std::uint32_t rgb;
        bool onTop;
    };
    // Variants 8 and 200 lie past the last colour and must draw nothing instead of reading on.
    const Look looks[] = {{0, 2, 0x6496FF, false}, {2, 2, 0xFA6464, false}, {6, 2, 0xFA6464, true},
                          {7, 2, 0x0505FF, true},  {8, 0, 0, false},        {200, 0, 0, false}};
    for (const Look& l : looks) {
        CEffectPrimitive& p = Spawn(43);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 120;
        ring.segValue[1] = 4.0f;
        ring.segDone[0] = static_cast<std::uint8_t>(l.variant);
        ASSERT_EQ(Draw(p), l.faces) << l.variant;
        if (l.faces == 0) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), l.rgb) << l.variant;
        EXPECT_EQ(Alpha(p.m_tri[0]), 120);
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
        // The depth can be compared exactly because these variants carry the constant 1e-9f and
        // not a projected depth, so the squares lie in front of the scene.
        EXPECT_EQ(p.m_tri[0].v[0].z == 1e-9f, l.onTop) << l.variant;
    }
}

TEST_F(CameraQuadKindTest, SparkRisesBurstsFlickersAndStartsAgain) {
    CEffectPrimitive& p = Spawn(52);
    EffectRing& ring = p.m_ring[1];
    ring.active = 1;
    ring.height = 3.0f;
    ring.radius = 1.0f;
    ring.arc = 0;
    ring.tilt = 0;
    ring.pointA = {0.0f, -10.0f, 0.0f};
    // Two ticks from here reach age 155. The first only rises by 0.25. The second bursts and
    // already moves by the full radius of 1 along x, then shrinks the radius to 0.98 of itself.
    ring.age = 153;
    p.OnProcess();
    EXPECT_EQ(ring.segDone[1], 0);
    EXPECT_FLOAT_EQ(ring.pointA.y, -10.25f);
    p.OnProcess();  // age 155: it bursts and moves at once
    EXPECT_EQ(ring.segDone[1], 1);
    EXPECT_FLOAT_EQ(ring.pointA.x, 1.0f);
    EXPECT_FLOAT_EQ(ring.radius, 0.98f);
    // The fade takes one of two random steps, so both results are allowed.
    EXPECT_TRUE(ring.alpha == 249 || ring.alpha == 248) << ring.alpha;

    // Flicker window: ages 160-180 plus the signed offset; 15 and 19 pick texture 1, 17 texture 2.
    struct Flicker {
        int offset, age;  // age after the tick
        int card;
    };
    // The place in the window is the age less 160 and less the offset: 175 - 160 = 15 picks card
    // 1, and with an offset of -20 age 155 gives the same 15. The even place 16 and ages past the
    // window give 0.
    const Flicker flickers[] = {{0, 175, 1}, {0, 177, 2}, {0, 179, 1}, {0, 176, 0},
                                {0, 195, 0}, {-20, 155, 1}, {-20, 195, 0}};
    for (const Flicker& f : flickers) {
        CEffectPrimitive& q = Spawn(52);
        EffectRing& r = q.m_ring[0];
        r.active = 1;
        r.segDone[1] = 1;
        // The offset is stored in an unsigned byte, so -20 becomes 236. The kind has to read it
        // back as signed, or the window would move later instead of earlier.
        r.segDone[2] = static_cast<std::uint8_t>(static_cast<std::int8_t>(f.offset));
        // The tick raises the age before it tests the window, so the record starts one below the
        // age in the table.
        r.age = f.age - 1;
        r.alpha = 100;
        q.OnProcess();
        EXPECT_EQ(r.segDone[3], f.card) << f.offset << " " << f.age;
    }

    // The flicker card: white, its own texture, the alpha divided by the card number and by 4.
    CEffectPrimitive& s = Spawn(52);
    GiveTextures(s);
    EffectRing& r = s.m_ring[0];
    r.active = 1;
    // The flicker card shows 250 / 4 = 62 on the first card and 31 on the second. Without the
    // flicker the same record shows 250 and 125, so only the division by the card number remains.
    r.alpha = 250;
    r.height = 2.0f;
    r.segDone[3] = 2;
    ASSERT_EQ(Draw(s), 4);
    EXPECT_EQ(Alpha(s.m_tri[0]), 62);
    EXPECT_EQ(Alpha(s.m_tri[2]), 31);
    EXPECT_EQ(Rgb(s.m_tri[0]), 0xFFFFFFu);
    EXPECT_EQ(s.m_tri[0].texture, s.m_textures[2]);
    // With the flicker off, the colour chosen by segDone[0] and texture 0 come back into use.
    r.segDone[3] = 0;
    r.segDone[0] = 9;
    ASSERT_EQ(Draw(s), 4);
    EXPECT_EQ(Alpha(s.m_tri[0]), 250);
    EXPECT_EQ(Alpha(s.m_tri[2]), 125);
    EXPECT_EQ(Rgb(s.m_tri[0]), 0xFF46FFu);
    EXPECT_EQ(s.m_tri[0].texture, s.m_textures[0]);

    // After age 2000 it starts again from 15 left of the primitive.
    r.age = 2000;
    // The record is put in its burst stage so that the restart has something to reset. One tick
    // takes the age past 2000, and the new place is 100 - 15 = 85 with a random radius from 0.4 up
    // to, but not including, 0.8.
    r.segDone[1] = 1;
    m_effect.m_pos = {100.0f, 0.0f, 50.0f};
    s.OnProcess();
    EXPECT_EQ(r.age, 0);
    EXPECT_EQ(r.segDone[1], 0);
    EXPECT_FLOAT_EQ(r.pointA.x, 85.0f);
    EXPECT_GE(r.radius, 0.4f);
    EXPECT_LT(r.radius, 0.8f);
}

TEST_F(CameraQuadKindTest, RaysFadeInAndOutAndDrawTwoWedges) {
    struct Tick {
        int age, alpha, alphaAfter;
    };
    // The alpha gains 18 at age 0, rests at 10 and loses 15 at 20. At age 30 a value of 10 is less
    // than one step and has to stop at 0.
    for (const Tick& t : {Tick{0, 0, 18}, Tick{10, 100, 100}, Tick{20, 100, 85}, Tick{30, 10, 0}}) {
        CEffectPrimitive& p = Spawn(54);
        EffectRing& ring = p.m_ring[3];
        ring.active = 1;
        ring.age = t.age;
        ring.alpha = static_cast<std::int16_t>(t.alpha);
        p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alphaAfter) << t.age;
    }
    CEffectPrimitive& p = Spawn(54);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    // An odd alpha shows the rounding: the white wedge gets half of it, 100, and the blue one
    // behind it in m_tri the full 201.
    ring.alpha = 201;
    ring.radius = 30.0f;
    ring.tilt = 358;
    ASSERT_EQ(Draw(p), 4);
    EXPECT_EQ(Alpha(p.m_tri[0]), 100);
    EXPECT_EQ(Rgb(p.m_tri[0]), 0xFFFFFFu);
    EXPECT_EQ(Alpha(p.m_tri[2]), 201);
    EXPECT_EQ(Rgb(p.m_tri[2]), 0x8282FFu);
    ring.alpha = 0;
    EXPECT_EQ(Draw(p), 0);
}

TEST_F(CameraQuadKindTest, LayeredGlowBrightensFadesAndDrawsItsLayers) {
    // Rising: each layer by 13 (10 for kind 147) up to its own cap.
    struct Rise {
        int kind, variant;
        float cap1, cap10;
        float radiusAfter;
    };
    // Radius behaviour differs by variant: variant 0 shrinks by 0.1 a tick and variant 6 of kind
    // 147 by 0.2, while variants 2 and 4 keep their size.
    for (const Rise& r : {Rise{68, 0, 70.0f, 250.0f, 9.9f}, Rise{68, 2, 33.0f, 240.0f, 10.0f},
                          Rise{68, 4, 70.0f, 250.0f, 10.0f}, Rise{147, 6, 70.0f, 250.0f, 9.8f}}) {
        CEffectPrimitive& p = Spawn(r.kind);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.radius = 10.0f;
        ring.segDone[4] = static_cast<std::uint8_t>(r.variant);
        // One below the cap, a full step would overshoot, 69 + 13 = 82, so the result shows the
        // clamp. The outer layer starts from 0 and shows the plain step.
        ring.segValue[1] = r.cap1 - 1.0f;
        ring.segValue[10] = 0.0f;
        p.OnProcess();
        EXPECT_FLOAT_EQ(ring.segValue[1], r.cap1) << r.kind << " " << r.variant;
        EXPECT_FLOAT_EQ(ring.segValue[10], r.kind == 147 ? 10.0f : 13.0f);
        EXPECT_FLOAT_EQ(ring.radius, r.radiusAfter) << r.kind << " " << r.variant;
        EXPECT_LE(ring.segValue[10], r.cap10);
    }
    // Fading: inner layers first, the outer one late, widening while it shows.
    CEffectPrimitive& p = Spawn(68);
    EffectRing& ring = p.m_ring[1];
    ring.active = 1;
    ring.radius = 10.0f;
    // At this age the inner and outer layers fade together by 5 a tick, and 3 - 5 stops at 0.
    ring.age = 150;
    ring.segValue[1] = 3.0f;
    ring.segValue[9] = 50.0f;
    ring.segValue[10] = 8.0f;
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[1], 0.0f);
    EXPECT_FLOAT_EQ(ring.segValue[9], 45.0f);
    EXPECT_FLOAT_EQ(ring.segValue[10], 3.0f);
    EXPECT_FLOAT_EQ(ring.radius, 10.1f);
    // The outer layer drops from 3 to 0 in this tick and the radius stays at 10.1, so the widening
    // is decided after the fade, on the new alpha.
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[10], 0.0f);
    EXPECT_FLOAT_EQ(ring.radius, 10.1f);

    // Drawing: layers of alpha 0 or below are skipped; variant 3 doubles the outer layer, 5-7 add a rim.
    struct Look {
        int variant;
        int faces;
        std::uint32_t rgb;
        BlendFactor dest;
    };
    // Three layers are above 0, which makes 6 faces. Doubling the outer one gives 8, each copy
    // with half the alpha, 90 / 2 = 45. A rim for each of the three layers gives 12. Variant 9 has
    // no look of its own and is drawn white with normal blending.
    const Look looks[] = {{0, 6, 0x000000, BLEND_INVSRCALPHA}, {3, 8, 0x0A0A0A, BLEND_INVSRCALPHA},
                          {5, 12, 0xFFFFFF, BLEND_INVSRCALPHA}, {6, 12, 0xFFFFFF, BLEND_ONE},
                          {7, 12, 0xFFFFFF, BLEND_ONE},         {9, 6, 0xFFFFFF, BLEND_INVSRCALPHA}};
    for (const Look& l : looks) {
        CEffectPrimitive& q = Spawn(68);
        GiveTextures(q);
        EffectRing& r = q.m_ring[2];
        r.active = 1;
        r.radius = 5.0f;
        r.segDone[0] = 1;
        r.segDone[4] = static_cast<std::uint8_t>(l.variant);
        // The outermost layer is drawn first, so its alpha of 90 is the one expected in face 0.
        // The layer at -4 must leave no faces behind.
        r.segValue[10] = 90.0f;
        r.segValue[5] = 40.0f;
        r.segValue[3] = 20.0f;
        r.segValue[2] = -4.0f;
        ASSERT_EQ(Draw(q), l.faces) << l.variant;
        EXPECT_EQ(Rgb(q.m_tri[0]), l.rgb) << l.variant;
        EXPECT_EQ(q.m_tri[0].destBlend, l.dest) << l.variant;
        EXPECT_EQ(q.m_tri[0].texture, q.m_textures[1]);
        EXPECT_EQ(Alpha(q.m_tri[0]), l.variant == 3 ? 45 : 90) << l.variant;
        if (l.variant >= 5 && l.variant <= 7) {
            // Face 2 follows the two faces of the outer layer, so it belongs to the rim. It is
            // always additive here, even for variant 5, whose layers use normal blending.
            EXPECT_EQ(Rgb(q.m_tri[2]), l.variant == 7 ? 0xFF0505u : 0x0505FFu);
            EXPECT_EQ(q.m_tri[2].destBlend, BLEND_ONE);
        }
    }
}

TEST_F(CameraQuadKindTest, DarkFrameAndTileWallDrawTheirQuads) {
    CEffectPrimitive& frame = Spawn(71);
    GiveTextures(frame);
    EffectRing& ring = frame.m_ring[0];
    ring.active = 1;
    // Starting at 254 leaves room for less than two steps, so the second tick shows that the alpha
    // stays at 255 and does not run over the byte.
    ring.alpha = 254;
    ring.radius = 20.0f;
    frame.OnProcess();
    frame.OnProcess();
    EXPECT_EQ(ring.alpha, 255);
    // The frame is 8 quads of two faces each; the first four take texture 0, and texture 1 is in
    // use from face 8.
    ASSERT_EQ(Draw(frame), 16);
    EXPECT_EQ(Rgb(frame.m_tri[0]), 0x0A0A0Au);
    EXPECT_EQ(frame.m_tri[0].texture, frame.m_textures[0]);
    EXPECT_EQ(frame.m_tri[8].texture, frame.m_textures[1]);
    EXPECT_EQ(frame.m_tri[15].destBlend, BLEND_INVSRCALPHA);
    ring.segDone[0] = 1;
    Draw(frame);
    EXPECT_EQ(Rgb(frame.m_tri[0]), 0x1E1E1Eu);

    struct Wall {
        int variant;
        std::uint32_t rgb;
    };
    for (const Wall& w : {Wall{0, 0xFFFFFF}, Wall{1, 0xFF0000}, Wall{2, 0x0000FF}, Wall{3, 0xFFFFFF}}) {
        CEffectPrimitive& p = Spawn(72);
        EffectRing& r = p.m_ring[1];
        r.active = 1;
        r.alpha = 40;
        r.radius = 25.0f;
        // The height runs in a cycle: from 31 the tick brings it back to 1 instead of letting it
        // grow.
        r.height = 31.0f;
        r.segDone[10] = static_cast<std::uint8_t>(w.variant);
        p.OnProcess();
        EXPECT_FLOAT_EQ(r.height, 1.0f);
        EXPECT_EQ(r.alpha, w.variant == 1 ? 50 : 45) << w.variant;
        ASSERT_EQ(Draw(p), 84);
        // The wall has 42 quads, and checking the last of its 84 faces shows that the colour
        // reaches the whole wall.
        EXPECT_EQ(Rgb(p.m_tri[83]), w.rgb) << w.variant;
    }
    // The red wall fades by 10 after age 65 while the alpha is 10 or more.
    CEffectPrimitive& p = Spawn(72);
    EffectRing& r = p.m_ring[0];
    r.active = 1;
    r.segDone[10] = 1;
    r.age = 70;
    // The first tick leaves 15 - 10 = 5. That is less than one step, so the second leaves it alone
    // and the alpha cannot become negative.
    r.alpha = 15;
    p.OnProcess();
    EXPECT_EQ(r.alpha, 5);
    p.OnProcess();
    EXPECT_EQ(r.alpha, 5);
}

}  // namespace
