// The camera-facing sparkles, the running spark that launches an effect on
// its target, the glow box and the wisps: their paths and alpha cycles by
// age, whom the spark launches on and when, the box's faces and colours, and
// the wisps' edges, renewal and blinking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "session/Session.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

constexpr float kRad = 3.14159265f / 180.0f;

float Sin(float degree) { return std::sin(degree * kRad); }

// The actors the spark may aim at and the effects launched on them.
class SparkHost : public EffectTestHost {
public:
    CGameActor* GetPlayer() override { return player; }
    CGameActor* FindActor(std::uint32_t id) override { return id == 77 ? other : nullptr; }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        launched.push_back(effect);
        return effect;
    }
    CGameActor* player = nullptr;
    CGameActor* other = nullptr;
    std::vector<CEffect*> launched;  // owned by the world list
};

class SparkleKindTest : public PrimitiveFixture {
protected:
    void TearDown() override {
        g_session.m_userActorId = m_savedUser;
        PrimitiveFixture::TearDown();
    }
    CEffectPrimitive& Record(int kind) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 100000;
        p.m_ring[0].active = 1;
        return p;
    }
    void ExpectAt(const CEffectPrimitive& p, const TLVertex& v, const C3dVector& world) {
        TLVertex want{};
        m_renderer.ProjectVertex(world + p.m_pos, m_view, want);
        EXPECT_NEAR(v.x, want.x, 0.05f);
        EXPECT_NEAR(v.y, want.y, 0.05f);
    }

    std::int32_t m_savedUser = g_session.m_userActorId;
    SparkHost m_sparkHost;
    CGameActor m_player;
    CGameActor m_other;
};

TEST_F(SparkleKindTest, SparklesHopAlongTheirArcThenRestAndFade) {
    struct Case {
        int ticks;
        float x;
        int alpha;
    };
    const Case cases[] = {{1, 0.5f, 2}, {25, 12.5f, 50}, {70, 35.0f, 50}, {90, 45.0f, 30}, {100, 45.0f, 20},
                          {200, 45.0f, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(94);
        EffectRing& ring = p.m_ring[0];
        ring.height = 0.5f;
        ring.pointA.y = -3.0f;
        for (int i = 0; i < c.ticks; ++i) p.OnProcess();
        EXPECT_NEAR(ring.pos.x, c.x, 1e-4f) << c.ticks;
        EXPECT_NEAR(ring.pos.z, 0.0f, 1e-4f);
        const int hop = c.ticks < 90 ? c.ticks : 90;
        EXPECT_NEAR(ring.pos.y, -3.0f - Sin(2.0f * hop) * 25.0f, 1e-3f) << c.ticks;
        EXPECT_EQ(ring.alpha, c.alpha) << c.ticks;
    }
    CEffectPrimitive& p = Record(94);
    p.m_ring[0].alpha = 90;
    p.m_ring[0].radius = 2.0f;
    ASSERT_EQ(Draw(p), 2);
    EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0x5AFFFFFFu);
    EXPECT_EQ(p.m_tri[0].destBlend, BLEND_INVSRCALPHA);
}

TEST_F(SparkleKindTest, RisingSparklesWaverOnlyAboveTheGroundAndDrawInTheirScheme) {
    CEffectPrimitive& p = Record(96);
    EffectRing& ring = p.m_ring[0];
    ring.height = 0.5f;
    ring.pos.y = 1.0f;
    ring.segValue[0] = 92.0f;  // swings down: 90, 88, 86, 84 ...
    for (int i = 0; i < 3; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.pos.x, 0.0f) << "no wavering under the ground";
    EXPECT_FLOAT_EQ(ring.pos.y, -0.5f);
    p.OnProcess();
    EXPECT_NEAR(ring.pos.x, Sin(84) * 0.03f, 1e-6f);
    for (int i = 4; i < 29; ++i) p.OnProcess();
    EXPECT_EQ(ring.alpha, 145);
    p.OnProcess();
    EXPECT_EQ(ring.alpha, 143);

    struct Case {
        int scheme;
        std::uint32_t rgb;
    };
    const Case cases[] = {{2, 0x6969E1}, {3, 0x373737}, {0, 0xFFFFFF}, {9, 0xFFFFFF}};
    for (const Case& c : cases) {
        CEffectPrimitive& s = Record(96);
        s.m_ring[0].segDone[0] = static_cast<std::uint8_t>(c.scheme);
        s.m_ring[0].radius = 2.0f;
        s.m_ring[0].alpha = 60;
        s.m_ring[0].pos.y = -5.0f;
        s.FaceCamera();
        ASSERT_EQ(Draw(s), 2) << c.scheme;
        EXPECT_EQ(s.m_tri[0].v[0].diffuse, 0x3C000000u | c.rgb) << c.scheme;
        EXPECT_EQ(s.m_tri[0].destBlend, BLEND_ONE);
        s.m_ring[0].pos.y = 5.0f;
        EXPECT_EQ(Draw(s), 0) << "under the ground";
    }
}

TEST_F(SparkleKindTest, RunningSparkSwingsFasterAndFasterAndFades) {
    CEffectPrimitive& p = Record(109);
    EffectRing& ring = p.m_ring[0];
    p.OnProcess();
    EXPECT_NEAR(ring.pointB.x, 1.0f / 30.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ring.pos.x, -30.0f);
    EXPECT_NEAR(ring.pos.y, -40.0f, 1e-5f);
    for (int i = 1; i < 10; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[13], 200.0f);
    for (int i = 10; i < 170; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.pointB.x, 359.0f) << "the phase stops at 359";
    EXPECT_NEAR(ring.pos.x, 359.0f / 6.0f - 30.0f, 1e-4f);
    EXPECT_NEAR(ring.pos.y, -(Sin(359) * 20.0f) - 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ring.segValue[13], 200.0f);
    for (int i = 170; i < 180; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[13], 150.0f);
    for (int i = 180; i < 300; ++i) p.OnProcess();
    EXPECT_FLOAT_EQ(ring.segValue[13], 0.0f);
}

TEST_F(SparkleKindTest, RunningSparkLaunchesItsEffectOnTheTargetWhileItIsSeen) {
    m_sparkHost.player = &m_player;
    m_sparkHost.other = &m_other;
    m_sparkHost.heading = 90.0f;  // the camera's horizontal axis: yaw 270
    g_session.m_userActorId = 5;
    struct Case {
        float id;
        int age;
        float y;  // of the spark
        const CGameActor* target;
        int faces;
    };
    const Case cases[] = {
        {77.0f, 20, -40.0f, &m_other, 2},  {5.0f, 20, -40.0f, &m_player, 2},
        {9.0f, 20, -40.0f, nullptr, 2},     // no actor has the id: drawn, nothing launched
        {77.0f, 180, -40.0f, nullptr, 2},   // too old to launch
        {77.0f, 20, 50.0f, nullptr, 0},     // under the ground: neither
        {-77.0f, 20, -40.0f, nullptr, 2},  {std::numeric_limits<float>::quiet_NaN(), 20, -40.0f, nullptr, 2},
        {1e30f, 20, -40.0f, nullptr, 2},
    };
    for (const Case& c : cases) {
        CEffectPrimitive& p = Record(109);
        p.FaceCamera();
        EffectRing& ring = p.m_ring[0];
        ring.radius = 2.0f;
        ring.age = c.age;
        ring.segValue[10] = c.id;
        ring.segValue[13] = 100.0f;
        ring.pos = {10.0f, c.y, 0.0f};
        m_sparkHost.launched.clear();
        EXPECT_EQ(Draw(p), c.faces) << c.id;
        if (!c.target) {
            EXPECT_TRUE(m_sparkHost.launched.empty()) << c.id << " age " << c.age;
            continue;
        }
        ASSERT_EQ(m_sparkHost.launched.size(), 1u) << c.id;
        const CEffect& effect = *m_sparkHost.launched[0];
        EXPECT_EQ(effect.m_effectId, 506);
        EXPECT_EQ(effect.m_owner, c.target);
        EXPECT_NEAR(effect.m_target.x, 0.0f, 1e-4f) << "the offset along the camera's horizontal axis";
        EXPECT_FLOAT_EQ(effect.m_target.y, c.y);
        EXPECT_NEAR(effect.m_target.z, -10.0f, 1e-4f);
        EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0x647D7DFFu);
        Draw(p);
        EXPECT_EQ(m_sparkHost.launched.size(), 2u) << "one launch every drawn frame";
    }
}

TEST_F(SparkleKindTest, GlowBoxSpinsPulsesAndBobsOnItsFirstRecordOnly) {
    CEffectPrimitive& p = Record(114);
    p.m_ring[1] = p.m_ring[0];
    p.m_ring[0].tilt = 359;
    p.m_ring[0].startAngle = 10;
    p.m_ring[0].alpha = 139;
    p.m_ring[1].alpha = 20;
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].tilt, 0);
    EXPECT_EQ(p.m_ring[0].startAngle, 11);
    EXPECT_EQ(p.m_ring[0].alpha, 141);
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].alpha, 141) << "climbs only while below 140";
    EXPECT_EQ(p.m_ring[1].alpha, 20);
    EXPECT_EQ(p.m_ring[1].startAngle, 0);

    CEffectPrimitive& box = Record(114);
    EffectRing& ring = box.m_ring[0];
    ring.alpha = 100;
    ring.radius = 10.0f;
    ring.tilt = 90;  // the pulse at its widest: the half diagonal is the size
    ring.startAngle = 0;
    ring.segValue[0] = -5.0f;
    ring.segDone[0] = 100;
    ASSERT_EQ(Draw(box), 12);
    const std::uint32_t blues[] = {250, 220, 190, 130, 160, 250};
    for (int q = 0; q < 6; ++q) EXPECT_EQ(box.m_tri[2 * q].v[0].diffuse, 0x64646400u | blues[q]) << q;
    ExpectAt(box, box.m_tri[0].v[0], {10, -5, 0});
    ExpectAt(box, box.m_tri[0].v[2], {-10, -5, 0});
    ExpectAt(box, box.m_tri[10].v[0], {10, -15, 0});
    box.m_ring[2] = ring;
    EXPECT_EQ(Draw(box), 24);
}

class WispKindTest : public SparkleKindTest {
protected:
    CEffectPrimitive& Wisps(int mode) {
        CEffectPrimitive& p = Record(130);
        EffectRing& ring = p.m_ring[0];
        ring.segDone[0] = static_cast<std::uint8_t>(mode);
        for (int j = 11; j <= 14; ++j) ring.segDone[j] = 50;
        return p;
    }
};

TEST_F(WispKindTest, LightsFadeAtTheirOwnEdgeAndComeBackInside) {
    CEffectPrimitive& p = Wisps(0);
    EffectRing& ring = p.m_ring[0];
    ring.pos.x = 30.0f;     // light 1: edge at 30
    ring.pointA.z = -29.9f; // light 2: inside
    ring.pointC.x = 30.0f;  // light 3: edge above 30
    ring.pointB.z = 31.0f;  // light 4: edge above 30
    p.OnProcess();
    EXPECT_EQ(ring.segDone[11], 49);
    EXPECT_EQ(ring.segDone[12], 51);
    EXPECT_EQ(ring.segDone[13], 51);
    EXPECT_EQ(ring.segDone[14], 49);

    SeedActorRandom(3);
    ring.segDone[11] = 2;
    ring.pos = {40.0f, 0.0f, 0.0f};
    p.OnProcess();
    EXPECT_LE(static_cast<std::int8_t>(ring.segDone[11]), 1);
    EXPECT_GE(ring.pos.x, -15.0f);
    EXPECT_LE(ring.pos.x, 15.0f);
    EXPECT_GE(ring.pos.z, -15.0f);
    EXPECT_LE(ring.pos.z, 15.0f);

    // One slow light: it fades after age 3000 and starts again at the origin; nothing else of the tick runs.
    CEffectPrimitive& slow = Wisps(1);
    EffectRing& one = slow.m_ring[0];
    slow.m_ring[1].active = 1;
    one.age = 3000;
    one.pos = {3.0f, -2.0f, 1.0f};
    one.pointA = {40.0f, 0.0f, 0.0f};
    for (int i = 0; i < 49; ++i) slow.OnProcess();
    EXPECT_EQ(one.segDone[11], 1);
    EXPECT_EQ(one.age, 0);
    EXPECT_FLOAT_EQ(one.pos.x, 0.0f);
    EXPECT_EQ(one.segDone[12], 50) << "the other lights rest in the slow mode";
    EXPECT_EQ(slow.m_ring[1].age, 0) << "later records rest too";
}

TEST_F(WispKindTest, BlinkDarkensHoldsAndBrightensAgain) {
    CEffectPrimitive& p = Wisps(0);
    EffectRing& ring = p.m_ring[0];
    ring.segDone[12] = 120;
    ring.segDone[8] = 1;  // light 2's blink has begun
    std::vector<int> alpha;
    SeedActorRandom(11);
    for (int i = 0; i < 119; ++i) {
        p.OnProcess();
        alpha.push_back(ring.segDone[12]);
    }
    // Counter 2 on the first tick: 6 down a tick against the steady 1 up, until 0.
    EXPECT_EQ(alpha[0], 114);
    EXPECT_EQ(alpha[1], 109);
    EXPECT_EQ(alpha[30], 0);
    EXPECT_EQ(alpha[88], 0) << "dark until counter 90";
    EXPECT_EQ(alpha[89], 5);
    EXPECT_EQ(alpha[98], 50);
    EXPECT_EQ(alpha[117], 120) << "held at 120";
    EXPECT_EQ(ring.segDone[8], 0) << "the counter returns to 0 at 120";
}

TEST_F(WispKindTest, WispsDrawFourLightsInTheirScheme) {
    struct Case {
        int scheme;
        std::uint32_t rgb;
    };
    const Case cases[] = {{7, 0xFA4664}, {8, 0xFAFA0A}, {10, 0xFAFAFA}, {0, 0x467864}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Wisps(0);
        EffectRing& ring = p.m_ring[0];
        ring.segDone[5] = static_cast<std::uint8_t>(c.scheme);
        ring.segDone[13] = static_cast<std::uint8_t>(-3);
        ring.radius = 2.0f;
        p.FaceCamera();
        ASSERT_EQ(Draw(p), 8) << c.scheme;
        EXPECT_EQ(p.m_tri[0].v[0].diffuse, 0x64000000u | c.rgb) << "twice the light's alpha";
        EXPECT_EQ(p.m_tri[4].v[0].diffuse >> 24, 0u) << "a negative alpha draws as 0";
    }
}

}  // namespace
