// The tube, dome and trail kinds: the beam's target look-up and growth, the
// dome's facing, the prism's breathing, the bouncing trail's history, the
// wing sheets and the needles, and the quads each draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "actor/GameActor.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "session/Session.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }
int Alpha(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

// A player and one other actor (id 77) the kinds can find.
class TubeHost : public EffectTestHost {
public:
    CGameActor* GetPlayer() override { return player; }
    // Ids other than 77 give null, which lets the tests run the kinds with a target that can't be
    // found.
    CGameActor* FindActor(std::uint32_t id) override { return id == 77 ? other : nullptr; }
    CGameActor* player = nullptr;
    CGameActor* other = nullptr;
};

class TubeDomeTrailTest : public PrimitiveFixture {
protected:
    void SetUp() override {
        PrimitiveFixture::SetUp();
        m_tubeHost.player = &m_player;
        m_tubeHost.other = &m_other;
        m_player.m_pos = {10.0f, 0.0f, 20.0f};
        m_other.m_pos = {-30.0f, -4.0f, 0.0f};
        // The session is global, so TearDown clears the id again for the tests that follow.
        // FindActor returns null for 5000, so a beam with this id can reach the player only
        // through the session.
        g_session.m_userActorId = 5000;
    }
    void TearDown() override {
        g_session.m_userActorId = 0;
        PrimitiveFixture::TearDown();
    }
    CGameActor m_player, m_other;
    TubeHost m_tubeHost;
};

// The target id travels as a float in segValue[0]. 1e30 and NaN have no integer value and
// converting them is undefined in C++, so they must be turned away before the cast. Both ends sit
// 8 above what they follow, with up as negative y: the player at 0 gives -8, actor 77 at -4 gives
// -12, the effect at 2 gives -6. The start is moved even when no target is found.
TEST_F(TubeDomeTrailTest, BeamFindsItsTargetOrEnds) {
    struct Case {
        float id;
        bool found;
        C3dVector end;
    };
    const Case cases[] = {{5000.0f, true, {10.0f, -8.0f, 20.0f}},
                          {77.0f, true, {-30.0f, -12.0f, 0.0f}},
                          {78.0f, false, {}},
                          {0.0f, false, {}},
                          {-77.0f, false, {}},
                          {1e30f, false, {}},
                          {std::numeric_limits<float>::quiet_NaN(), false, {}}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(38);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 100;
        ring.segValue[0] = c.id;
        m_effect.m_pos = {1.0f, 2.0f, 3.0f};
        p.OnProcess();
        EXPECT_EQ(ring.active == 1, c.found) << c.id;
        EXPECT_FLOAT_EQ(ring.pointB.y, -6.0f);
        if (!c.found) {
            EXPECT_EQ(ring.alpha, 0);
            EXPECT_EQ(Draw(p), 0);
            continue;
        }
        EXPECT_FLOAT_EQ(ring.pointC.x, c.end.x) << c.id;
        EXPECT_FLOAT_EQ(ring.pointC.y, c.end.y) << c.id;
        EXPECT_EQ(Draw(p), 40) << c.id;
    }
}

TEST_F(TubeDomeTrailTest, BeamGrowsTowardsTheTargetAndDrawsItsVariant) {
    CEffectPrimitive& p = Spawn(38);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.alpha = 200;
    ring.height = 1.0f;
    ring.pointB = {0.0f, 0.0f, 0.0f};
    ring.pointC = {100.0f, 0.0f, 0.0f};
    // At age 5 the end is at sin(30) = half way; at age 15 it is at the target.
    auto farthest = [&] {
        Draw(p);
        float best = -1e9f;
        for (int f = 0; f < 40; ++f)
            for (const TLVertex& v : p.m_tri[f].v) best = std::fmax(best, v.x);
        return best;
    };
    TLVertex start{};
    // Lengths are measured on screen from the projected start. The tube's own thickness adds a
    // little to both, hence the tolerance of 0.01 on their ratio.
    g_renderer->ProjectVertex({0.0f, 0.0f, 0.0f}, m_view, start);
    ring.age = 5;
    const float half = farthest() - start.x;
    ring.age = 15;
    const float full = farthest() - start.x;
    EXPECT_GT(full, 0.0f);
    EXPECT_NEAR(half / full, 0.5f, 0.01f);

    struct Look {
        float variant;
        std::uint32_t first, second;
        int alpha1, alpha2;
        BlendFactor dest;
    };
    // The outer pass draws at twice the alpha, no brighter than 255.
    const Look looks[] = {{2.0f, 0x006496, 0xFF3200, 200, 255, BLEND_ONE},
                          {3.0f, 0xFF59B6, 0xFF59B6, 200, 255, BLEND_ONE},
                          {4.0f, 0x323232, 0x323232, 100, 100, BLEND_INVSRCALPHA},
                          {0.0f, 0xFFFF00, 0x0000FF, 200, 255, BLEND_ONE}};
    for (const Look& l : looks) {
        ring.segValue[4] = l.variant;
        ASSERT_EQ(Draw(p), 40);
        EXPECT_EQ(Rgb(p.m_tri[0]), l.first) << l.variant;
        EXPECT_EQ(Rgb(p.m_tri[20]), l.second) << l.variant;
        EXPECT_EQ(Alpha(p.m_tri[0]), l.alpha1) << l.variant;
        EXPECT_EQ(Alpha(p.m_tri[20]), l.alpha2) << l.variant;
        EXPECT_EQ(p.m_tri[0].destBlend, l.dest) << l.variant;
    }
    // Alpha by variant over the ticks.
    struct Tick {
        float variant;
        int age, alpha, alphaAfter;
    };
    // Each row is one pass from alpha 10. Variant 2 gains 6 at age 0 and loses 3 at 41; variant 3
    // gains 1 at 79 and holds at 80; variant 0 loses 2 at age 4 and gains 2 at 9.
    for (const Tick& t : {Tick{2.0f, 0, 10, 16}, Tick{2.0f, 41, 10, 7}, Tick{3.0f, 79, 10, 11}, Tick{3.0f, 80, 10, 10},
                          Tick{0.0f, 4, 10, 8}, Tick{0.0f, 9, 10, 12}}) {
        CEffectPrimitive& q = Spawn(38);
        EffectRing& r = q.m_ring[0];
        r.active = 1;
        // The id must be one that can be found, or the pass would end the beam and set its alpha
        // to 0.
        r.segValue[0] = 77.0f;
        r.segValue[4] = t.variant;
        r.age = t.age;
        r.alpha = static_cast<std::int16_t>(t.alpha);
        q.OnProcess();
        EXPECT_EQ(r.alpha, t.alphaAfter) << t.variant << " " << t.age;
    }
}

TEST_F(TubeDomeTrailTest, DomeFacesWithItsActorAndDrawsThreeLayersATile) {
    m_owner.m_angle = 100.0f;
    struct Case {
        int spin, age, angle;
        int angleAfter;
    };
    // With spin 0 the owner's angle of 100 sets startAngle to 10 at both ages. With spin 1 that
    // holds at age 0 only; at age 5 the dome turns on by 10 from where it was, so 355 becomes 5.
    for (const Case& c : {Case{0, 0, 0, 10}, Case{0, 5, 0, 10}, Case{1, 0, 0, 10}, Case{1, 5, 355, 5}}) {
        CEffectPrimitive& p = Spawn(61);
        EffectRing& ring = p.m_ring[2];
        ring.active = 1;
        ring.segDone[0] = static_cast<std::uint8_t>(c.spin);
        ring.age = c.age;
        ring.startAngle = static_cast<std::int16_t>(c.angle);
        p.OnProcess();
        EXPECT_EQ(ring.startAngle, c.angleAfter) << c.spin << " " << c.age;
    }
    // An effect whose owner is gone leaves the dome facing where it was.
    {
        CEffectPrimitive& q = Spawn(61);
        q.m_ring[0].active = 1;
        q.m_ring[0].startAngle = 33;
        m_effect.m_owner = nullptr;
        q.OnProcess();
        EXPECT_EQ(q.m_ring[0].startAngle, 33);
        // m_effect is shared, so the owner is put back for the dome spawned next.
        m_effect.m_owner = &m_owner;
    }
    CEffectPrimitive& p = Spawn(61);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.height = 20.0f;
    ring.alpha = 90;
    // Fifteen tiles of three layers, two triangles each. Faces 0, 2 and 4 open the three layers of
    // the first tile.
    ASSERT_EQ(Draw(p), 90);
    EXPECT_EQ(Rgb(p.m_tri[0]), 0xCDFFCDu);
    EXPECT_EQ(Rgb(p.m_tri[2]), 0x9BFF9Bu);
    EXPECT_EQ(Rgb(p.m_tri[4]), 0xE1FFE1u);
    EXPECT_EQ(p.m_tri[4].destBlend, BLEND_INVSRCALPHA);
    EXPECT_FLOAT_EQ(ring.radius, 2.0f);
    // segDone[0], the spin choice in the cases above, also picks the colour of the third layer.
    ring.segDone[0] = 2;
    Draw(p);
    EXPECT_EQ(Rgb(p.m_tri[4]), 0xFF9B00u);
    // It fades in to 100 and out by 6 after age 26.
    ring.age = 27;
    // 4 - 6 would be negative, so the alpha has to stop at 0.
    ring.alpha = 4;
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 0);
    EXPECT_FLOAT_EQ(ring.segValue[0], 0.1f);
}

TEST_F(TubeDomeTrailTest, PrismBreathesAndTubeFollowsItsDirection) {
    CEffectPrimitive& prism = Spawn(66);
    for (int r = 0; r < 4; ++r) {
        prism.m_ring[r].active = 1;
        prism.m_ring[r].alpha = 50;
        prism.m_ring[r].height = 7.0f;
        prism.m_ring[r].segValue[0] = 3.0f;
        prism.m_ring[r].segDone[0] = 10;
    }
    // The pass raises the age before using it, so 179 counts as 180 and record 1 gets 3 + 0.5 *
    // sin(90) = 3.5. Record 3 ends at age 1, which halves to 0 in whole numbers. Record 0 doesn't
    // breathe and keeps its 7.
    prism.m_ring[1].age = 179;  // (180 % 720) / 2 = 90
    prism.OnProcess();
    EXPECT_FLOAT_EQ(prism.m_ring[0].height, 7.0f);
    EXPECT_FLOAT_EQ(prism.m_ring[1].height, 3.5f);
    EXPECT_FLOAT_EQ(prism.m_ring[3].height, 3.0f + 0.5f * g_sinTable[0]);
    EXPECT_EQ(prism.m_ring[0].alpha, 50);  // variants up to 10 keep their alpha
    ASSERT_EQ(Draw(prism), 40);
    EXPECT_EQ(Rgb(prism.m_tri[0]), 0xE6FFE6u);
    struct Fade {
        int variant, age, alpha, alphaAfter;
    };
    // Both variants gain 1 early on; by age 200 variant 13 holds its alpha while variant 11 is
    // fading out.
    for (const Fade& f : {Fade{13, 0, 0, 1}, Fade{13, 200, 9, 9}, Fade{11, 200, 1, 0}, Fade{11, 10, 5, 6}}) {
        CEffectPrimitive& p = Spawn(66);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.segDone[0] = static_cast<std::uint8_t>(f.variant);
        ring.age = f.age;
        ring.alpha = static_cast<std::int16_t>(f.alpha);
        p.OnProcess();
        EXPECT_EQ(ring.alpha, f.alphaAfter) << f.variant << " " << f.age;
    }

    struct Tube {
        float variant;
        int age, alpha, alphaAfter;
        std::uint32_t inner, outer;
    };
    // At age 0 variant 2 gains 2 alpha and variant 0 gains 8; at age 6 variants 3 and 4 lose 4.
    const Tube tubes[] = {{2.0f, 0, 0, 2, 0xFFFFFF, 0xFFFFFF},
                          {3.0f, 6, 20, 16, 0xFF59B6, 0xFF59B6},
                          {4.0f, 6, 20, 16, 0x3737FF, 0x3737FF},
                          {0.0f, 0, 0, 8, 0xFFFF37, 0xFFFFC8}};
    for (const Tube& t : tubes) {
        CEffectPrimitive& p = Spawn(69);
        EffectRing& ring = p.m_ring[1];
        ring.active = 1;
        ring.segValue[4] = t.variant;
        ring.age = t.age;
        ring.alpha = static_cast<std::int16_t>(t.alpha);
        ring.pointA = {5.0f, -10.0f, 5.0f};
        ring.startAngle = 90;
        ring.radius = 40.0f;
        ring.height = 1.0f;
        p.OnProcess();
        EXPECT_EQ(ring.alpha, t.alphaAfter) << t.variant;
        // The end lies radius 40 from pointA along startAngle: at 90 degrees x stays 5 and z
        // becomes 45. The table's cosine of 90 need not be exactly 0, hence the tolerance on x.
        EXPECT_NEAR(ring.pointB.x, 5.0f, 1e-4f);
        EXPECT_FLOAT_EQ(ring.pointB.z, 45.0f);
        ASSERT_EQ(Draw(p), 20) << t.variant;
        EXPECT_EQ(Rgb(p.m_tri[0]), t.inner) << t.variant;
        EXPECT_EQ(Rgb(p.m_tri[10]), t.outer) << t.variant;
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_INVSRCALPHA);
        EXPECT_EQ(p.m_tri[10].destBlend, BLEND_ONE);
        EXPECT_EQ(p.m_tri[0].v[0].z == 1e-9f, t.variant == 4.0f) << t.variant;
    }
}

TEST_F(TubeDomeTrailTest, BouncingTrailKeepsItsHistoryAndFadesAlongIt) {
    CEffectPrimitive& p = Spawn(70);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.alpha = 100;
    ring.radius = 10.0f;
    ring.height = 0.5f;
    EXPECT_EQ(Draw(p), 0);  // age 0
    // 176 + 8 passes 180, so the angle wraps to 4 and the count in segDone[0] goes to 1.
    ring.segValue[0] = 176.0f;
    p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[0], 4.0f);
    EXPECT_EQ(ring.segDone[0], 1);
    // The head moves before the history shifts, so slot 1 holds the new 4 and not 176. The shift
    // has to start at the old end: done from the front, it would put 4 into slot 2 as well.
    EXPECT_FLOAT_EQ(ring.segValue[1], 4.0f);
    EXPECT_EQ(ring.segDone[1], 1);
    EXPECT_FLOAT_EQ(ring.segValue[2], 0.0f);
    // Every segment with an alpha above 0 is a three-sided tube: 100 - 5i for i = 0-19.
    ASSERT_EQ(Draw(p), 120);
    EXPECT_EQ(Alpha(p.m_tri[0]), 100);
    EXPECT_EQ(Alpha(p.m_tri[6]), 95);
    EXPECT_EQ(Rgb(p.m_tri[6]), 0xFFC811u);
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(IsFiniteFace(p.m_tri[i])) << i;
    ring.alpha = 12;
    ring.facing = 8;
    // Alphas 12, 7 and 2 are above 0 and the next would be -3, so three segments of six faces
    // remain.
    ASSERT_EQ(Draw(p), 18);
    EXPECT_EQ(Rgb(p.m_tri[6]), 0x1111FFu);
    ring.facing = 2;
    Draw(p);
    EXPECT_EQ(Rgb(p.m_tri[0]), 0xFF3C3Cu);
    // It fades by 5 after age 35.
    ring.age = 40;
    ring.alpha = 3;
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 0);
}

TEST_F(TubeDomeTrailTest, WingSheetsFollowThePlayerAndNeedlesPulse) {
    m_player.m_angle = 10.0f;
    CEffectPrimitive& p = Spawn(76);
    for (EffectRing& ring : p.m_ring) {
        ring.active = 1;
        ring.alpha = 200;
        ring.radius = 5.0f;
        ring.height = 10.0f;
    }
    p.m_ring[1].facing = 125;
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].startAngle, 145);
    EXPECT_EQ(p.m_ring[1].startAngle, 55);
    EXPECT_EQ(p.m_ring[2].startAngle, 145);
    EXPECT_FLOAT_EQ(p.m_ring[3].segValue[0], -9.0f - 10.0f * 0.17f);
    EXPECT_EQ(p.m_ring[0].tilt, 1);
    EXPECT_EQ(p.m_ring[0].arc, static_cast<int>((g_sinTable[1] + 1.0f) * 20.0f));
    // Without a player the sheets keep their direction.
    m_tubeHost.player = nullptr;
    p.m_ring[0].startAngle = 7;
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].startAngle, 7);
    m_tubeHost.player = &m_player;
    // Puts the record back to its state after the first pass, so the drawing is checked from known
    // values.
    p.m_ring[0].startAngle = 145;
    p.m_ring[0].tilt = 1;
    p.m_ring[0].arc = static_cast<std::int16_t>((g_sinTable[1] + 1.0f) * 20.0f);
    // Records 0 and 1 only, ten sheets each; the alpha falls by 0.7 per step before each fifth sheet.
    ASSERT_EQ(Draw(p), 40);
    // Each step is cut to a whole number before the next: 200, 140, 98, 68.6 to 68, 47.6 to 47.
    // Carrying the fractions along would end at 48. The faintest sheet comes first, and the fifth
    // has the full 200.
    const int alphas[5] = {47, 68, 98, 140, 200};
    for (int m = 0; m < 5; ++m) EXPECT_EQ(Alpha(p.m_tri[2 * m]), alphas[m]) << m;
    EXPECT_EQ(Rgb(p.m_tri[0]), 0x6969FFu);
    EXPECT_EQ(Rgb(p.m_tri[8]), 0xCDCDFFu);
    EXPECT_EQ(p.m_tri[8].destBlend, BLEND_INVSRCALPHA);

    CEffectPrimitive& n = Spawn(81);
    EffectRing& ring = n.m_ring[0];
    ring.active = 1;
    ring.alpha = 50;
    ring.radius = 9.9f;
    ring.arc = 355;
    ring.height = 5.5f;
    ring.segValue[0] = 255.0f;
    ring.segValue[1] = 100.0f;
    ring.segValue[2] = 20.9f;
    n.OnProcess();
    EXPECT_EQ(ring.arc, 0);
    EXPECT_FLOAT_EQ(ring.radius, 9.9f * 1.02f);
    n.OnProcess();
    // The radius grows by 2 per cent a pass only while it is below 10: 9.9 becomes 10.098 and then
    // stays.
    EXPECT_FLOAT_EQ(ring.radius, 9.9f * 1.02f);
    ASSERT_EQ(Draw(n), 4);
    // The first three segment values are red, green and blue, cut to whole numbers: 255, 100 and
    // 20.9 give FF, 64 and 14.
    EXPECT_EQ(Rgb(n.m_tri[0]), 0xFF6414u);
    // A needle of length 0 when sin(arc) is -1: the tip is at the base.
    ring.arc = 270;
    // The length goes with sin(arc) + 1, which is 0 at 270. segValue[3] lifts the base by 2, so
    // both points are expected at y -2.
    ring.segValue[3] = 2.0f;
    Draw(n);
    TLVertex base{};
    g_renderer->ProjectVertex(n.m_pos + C3dVector{0.0f, -2.0f, 0.0f}, m_view, base);
    EXPECT_NEAR(n.m_tri[0].v[1].x, base.x, 1e-3f);
    EXPECT_NEAR(n.m_tri[0].v[1].y, base.y, 1e-3f);
}

}  // namespace
