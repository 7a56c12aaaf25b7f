// The thunder orb, bubble wave, ground square, flower cup, frost mote and
// link light kinds: their records' ticks, fades and texture frames on a fake
// clock, and the faces (or, for the link light, the effects) they hand over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "session/Session.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

void Ticks(CEffectPrimitive& p, int n) {
    for (int i = 0; i < n; ++i) p.OnProcess();
}

int AlphaOf(const PrimitiveFace& face) { return static_cast<int>(face.v[0].diffuse >> 24); }

// The kinds' host: a partner actor by id, the user's player, and the effects launched on them.
class LinkHost : public EffectTestHost {
public:
    CGameActor* FindActor(std::uint32_t id) override {
        lookups.push_back(id);
        return id == partnerId ? partner : nullptr;
    }
    CGameActor* GetPlayer() override { return player; }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector&) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, 0.0f, 0.0f, 0.0f);
        launched.push_back(effect);
        return effect;
    }
    std::uint32_t partnerId = 0;
    CGameActor* partner = nullptr;
    CGameActor* player = nullptr;
    std::vector<std::uint32_t> lookups;
    std::vector<CEffect*> launched;  // owned by the world
};

class OrbsAndCupsTest : public PrimitiveFixture {
protected:
    void SetUp() override {
        PrimitiveFixture::SetUp();
        SeedActorRandom(7);
        m_link = std::make_unique<LinkHost>();
        m_link->latitude = -45.0f;
    }
    void TearDown() override {
        for (auto& p : m_prims) p->m_owner = nullptr;
        m_link->world.clear();
        m_link.reset();
        SetActorHost(&m_host);
        PrimitiveFixture::TearDown();
    }
    // A thunder orb as its script leaves it.
    CEffectPrimitive& Orb() {
        CEffectPrimitive& p = Spawn(145);
        p.m_life = 100000;
        EffectRing& orb = p.m_ring[0];
        orb.active = 1;
        orb.radius = 1.0f;
        orb.segValue[7] = -15.0f;
        orb.segDone[0] = 1;
        for (int r = 0; r < kRingsPerPrimitive; ++r) {
            p.m_ring[r].age = -20 * r;
            p.m_ring[r].height = 3.0f;
            p.m_ring[r].tilt = 200;
        }
        return p;
    }
    // A bubble wave arc k as its script leaves it, pointing along x.
    static void WaveArc(CEffectPrimitive& p, int k) {
        EffectRing& r = p.m_ring[k];
        r.active = 1;
        r.age = -8 * k;
        r.height = 30.0f;
        r.startAngle = 195;
        r.arc = 315;
        r.radius = 3.0f - 0.1f * static_cast<float>(k);
        r.tilt = static_cast<std::int16_t>(70 - 5 * k);
    }
    CEffectPrimitive& Cups(int variant, int life, int textures) {
        CEffectPrimitive& p = Spawn(149);
        p.m_life = life;
        p.m_texCount = textures;
        p.AllocTextures();
        static constexpr std::int16_t kStart[4] = {180, 270, 0, 90}, kTilt[4] = {75, 63, 52, 40};
        for (int i = 0; i < kRingsPerPrimitive; ++i) {
            EffectRing& r = p.m_ring[i];
            r.active = 1;
            r.arc = 360;
            r.height = 23.0f;
            r.radius = 4.3f;
            r.facing = static_cast<std::int16_t>(variant);
            r.startAngle = kStart[i];
            r.tilt = kTilt[i];
        }
        return p;
    }
    CEffectPrimitive& Link(int variant, float partner) {
        CEffectPrimitive& p = Spawn(151);
        p.m_life = 100000;
        EffectRing& r = p.m_ring[0];
        r.active = 1;
        r.radius = 2.5f;
        r.segValue[10] = partner;
        r.pointB.x = 5.0f;
        r.pos = {-30.0f, -40.0f, 0.0f};
        r.segDone[0] = static_cast<std::uint8_t>(variant);
        return p;
    }
    std::unique_ptr<LinkHost> m_link;
};

TEST_F(OrbsAndCupsTest, ThunderOrbFadesInOrbitsAndCyclesItsFlashes) {
    CEffectPrimitive& p = Orb();
    // Nothing until the orb's alpha rises; each flash joins once its age passes 0.
    EXPECT_EQ(Draw(p), 0);
    Ticks(p, 1);
    EXPECT_EQ(Draw(p), 6);
    Ticks(p, 20);
    EXPECT_EQ(Draw(p), 8);
    Ticks(p, 40);
    EXPECT_EQ(Draw(p), 12);
    const EffectRing& orb = p.m_ring[0];
    EXPECT_EQ(orb.alpha, 61);
    // The orbit angle moves on even ages only: 30 steps over ages 1-61.
    EXPECT_FLOAT_EQ(orb.segValue[6], 30.0f);
    EXPECT_NEAR(orb.pointA.y, -15.0f, 0.51f);

    // A flash grows 2% a tick from 3.0 and passes 6.0 at its 36th tick; then its alpha falls by 3.
    CEffectPrimitive& q = Orb();
    EffectRing& flash = q.m_ring[0];
    Ticks(q, 35);
    EXPECT_EQ(flash.tilt, 200);
    Ticks(q, 1);
    EXPECT_GT(flash.height, 6.0f);
    EXPECT_EQ(flash.tilt, 197);
    int ticks = 36;
    while (flash.tilt != 200 && ticks < 500) {
        Ticks(q, 1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 36 + 66);
    EXPECT_FLOAT_EQ(flash.height, 3.0f);
    // The orb's alpha stops at 200.
    Ticks(q, 300);
    EXPECT_EQ(q.m_ring[0].alpha, 200);
}

TEST_F(OrbsAndCupsTest, WanderingAnglesTurnOneDegreeAndPickNewTargets) {
    struct Case {
        float current, target;
        float nextCurrent;
        float lowestTarget, highestTarget;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 359.0f, 359.0f},      // at 0 on its target: 359 next
        {10.0f, 20.0f, 11.0f, 20.0f, 20.0f},     // on the way up
        {359.0f, 400.0f, 359.0f, 400.0f, 400.0f}, // held at 359
        {20.0f, 20.5f, 21.0f, 0.0f, 20.0f},      // passes it: a target below
        {5.0f, 4.5f, 4.0f, 355.0f, 359.0f},      // passes it going down: a target above
    };
    for (const Case& c : cases) {
        float current = c.current, target = c.target;
        CEffectPrimitive::WanderAngle(current, target);
        EXPECT_FLOAT_EQ(current, c.nextCurrent) << c.current;
        EXPECT_GE(target, c.lowestTarget) << c.current;
        EXPECT_LE(target, c.highestTarget) << c.current;
    }
}

TEST_F(OrbsAndCupsTest, BubbleWaveArcsRiseFadeShrinkAndEndByTheirTilt) {
    CEffectPrimitive& p = Spawn(146);
    p.m_life = 100000;
    p.m_texCount = 13;
    p.AllocTextures();
    for (int k = 0; k < 4; ++k) WaveArc(p, k);
    EXPECT_EQ(Draw(p), 0);
    // Arc 0 fades in by 25 for nine ticks, then out by 10.
    Ticks(p, 1);
    EXPECT_EQ(p.m_ring[0].alpha, 25);
    // 315 degrees in steps of 15: 22 points, the last ones on the capped point index.
    EXPECT_EQ(Draw(p), 42);
    Ticks(p, 8);
    EXPECT_EQ(p.m_ring[0].alpha, 225);
    Ticks(p, 1);
    EXPECT_EQ(p.m_ring[0].alpha, 215);
    // Record 0's drift grows along startAngle - 15 (180 degrees) one unit a tick.
    EXPECT_NEAR(p.m_ring[0].pointB.x, -10.0f, 1e-3f);
    EXPECT_NEAR(p.m_ring[0].pointB.z, 0.0f, 1e-3f);

    std::vector<std::vector<int>> tilts(4);
    for (int k = 0; k < 4; ++k) tilts[k].push_back(p.m_ring[k].tilt);
    int ticks = 0;
    while (ticks < 2000 && (p.m_ring[0].active || p.m_ring[1].active || p.m_ring[2].active || p.m_ring[3].active)) {
        Ticks(p, 1);
        ++ticks;
        for (int k = 0; k < 4; ++k)
            if (tilts[k].back() != p.m_ring[k].tilt) tilts[k].push_back(p.m_ring[k].tilt);
        ASSERT_LE(Draw(p), 4 * 2 * 21);
    }
    EXPECT_LT(ticks, 2000);
    // Arcs 0 and 1 run two cycles, 2 and 3 one.
    EXPECT_EQ(tilts[0], (std::vector<int>{70, 50, 40}));
    EXPECT_EQ(tilts[1], (std::vector<int>{65, 45, 40}));
    EXPECT_EQ(tilts[2], (std::vector<int>{60, 40}));
    EXPECT_EQ(tilts[3], (std::vector<int>{55, 40}));
    EXPECT_EQ(Draw(p), 0);
}

TEST_F(OrbsAndCupsTest, GroundSquareCrossFadesOverA256TickCycle) {
    struct Case {
        int age;
        int first, second;
    };
    const Case cases[] = {{0, 0, 255}, {1, 2, 253}, {128, 255, 0}, {255, 1, 254}, {256, 0, 255}, {384, 255, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(148);
        p.m_life = 100000;
        p.m_texCount = 2;
        p.AllocTextures();
        EffectRing& r = p.m_ring[0];
        r.active = 1;
        r.radius = 20.0f;
        r.startAngle = 45;
        r.tilt = 90;
        r.segValue[0] = -2.0f;
        r.age = c.age - 1;
        Ticks(p, 1);
        ASSERT_EQ(Draw(p), 4) << c.age;
        EXPECT_EQ(AlphaOf(p.m_tri[0]), c.first) << c.age;
        EXPECT_EQ(AlphaOf(p.m_tri[2]), c.second) << c.age;
        EXPECT_NE(p.m_tri[0].texture, nullptr);
    }
    // The half-diagonal: the radius at tilt 90, 0.8 of it at 270, fixed.
    for (const auto& tc : {std::pair<int, float>{90, 20.0f}, {270, 16.0f}}) {
        CEffectPrimitive& p = Spawn(148);
        EffectRing& r = p.m_ring[0];
        r.active = 1;
        r.radius = 20.0f;
        r.startAngle = 0;
        r.tilt = static_cast<std::int16_t>(tc.first);
        Draw(p);
        EXPECT_NEAR(r.pos.x, tc.second, 1e-3f);
        EXPECT_NEAR(std::hypot(r.pointB.x, r.pointB.z), tc.second, 1e-3f);
        EXPECT_FLOAT_EQ(r.pos.y, 0.0f);
    }
}

TEST_F(OrbsAndCupsTest, FlowerCupsFadeInHoldAndFadeOutWithCappedColouredPass) {
    CEffectPrimitive& p = Cups(0, 120, 27);
    Ticks(p, 29);
    EXPECT_EQ(p.m_ring[0].alpha, 87);
    // Both passes: 4 records x 20 segments x 2 quads.
    ASSERT_EQ(Draw(p), 320);
    EXPECT_EQ(AlphaOf(p.m_tri[0]), 87);
    EXPECT_EQ(AlphaOf(p.m_tri[2]), 255);  // x 3, capped
    // Texture frame: the age mod 27.
    EXPECT_EQ(p.m_tri[0].texture, p.TextureAt(29 % 27));
    // The fade-out starts after age 74 and is clamped to 0 at 118.
    Ticks(p, 45);
    EXPECT_EQ(p.m_ring[0].alpha, 87);
    Ticks(p, 1);
    EXPECT_EQ(p.m_ring[0].alpha, 85);
    Ticks(p, 42);
    EXPECT_EQ(p.m_ring[0].alpha, 1);
    Ticks(p, 1);
    EXPECT_EQ(p.m_ring[0].age, 118);
    EXPECT_EQ(p.m_ring[0].alpha, 0);

    // The x 2 pass of variant 4 at 174; the flame variant draws only the coloured pass, frames every 3 ticks.
    CEffectPrimitive& q = Cups(4, 400, 27);
    Ticks(q, 29);
    ASSERT_EQ(Draw(q), 320);
    EXPECT_EQ(AlphaOf(q.m_tri[2]), 174);
    CEffectPrimitive& f = Cups(10, 400, 4);
    Ticks(f, 29);
    ASSERT_EQ(Draw(f), 160);
    EXPECT_EQ(AlphaOf(f.m_tri[0]), 255);
    EXPECT_EQ(f.m_tri[0].texture, f.TextureAt((29 / 3) % 4));
    // Rim point 0 keeps the petal length; the middle swings within 0.7-1.3 of it.
    EXPECT_FLOAT_EQ(f.m_ring[0].segValue[0], 23.0f);
    for (int age = 0; age < 60; ++age) {
        Ticks(f, 1);
        EXPECT_GE(f.m_ring[0].segValue[10], 23.0f * 0.7f - 1e-3f);
        EXPECT_LE(f.m_ring[0].segValue[10], 23.0f * 1.3f + 1e-3f);
        EXPECT_NEAR(f.m_ring[0].segValue[20], 23.0f, 1e-4f);
    }
}

TEST_F(OrbsAndCupsTest, FrostMotesShowByTheirHeightAndStartAgainAboveTheField) {
    struct Case {
        float y;
        int faces;
        int alpha;
    };
    const Case cases[] = {{-0.25f, 2, 25}, {-2.0f, 2, 50}, {-5.0f, 2, 35}, {-7.5f, 2, 0}, {0.1f, 0, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(150);
        EffectRing& r = p.m_ring[0];
        r.active = 1;
        r.radius = 4.5f;
        r.segDone[10] = 99;
        r.segDone[11] = 50;
        r.pos = {0.0f, c.y, 0.0f};
        r.pointA = r.pointB = r.pointC = {0.0f, 1.0f, 0.0f};  // below the base: not drawn
        ASSERT_EQ(Draw(p), c.faces) << c.y;
        if (c.faces == 0) continue;
        EXPECT_EQ(AlphaOf(p.m_tri[0]), c.alpha) << c.y;
        EXPECT_EQ(p.m_tri[0].v[0].diffuse & 0xFFFFFFu, 0xFE8000u) << c.y;
    }
    // A mote rises by the record's height a tick and starts again once above -8 f.
    CEffectPrimitive& p = Spawn(150);
    EffectRing& r = p.m_ring[0];
    r.active = 1;
    r.tilt = 10;
    r.height = 0.05f;
    r.pos = {0.0f, -7.99f, 0.0f};
    r.pointA = r.pointB = r.pointC = {0.0f, 2.0f, 0.0f};
    Ticks(p, 1);
    EXPECT_NEAR(r.pos.y, -8.04f, 1e-4f);
    EXPECT_NEAR(r.pointA.y, 1.95f, 1e-4f);
    Ticks(p, 1);
    EXPECT_GE(r.pos.y, -0.05f - 1e-4f);
    EXPECT_LE(r.pos.y, 29.0f);
    // The camera angles every tick.
    m_link->heading = 30.0f;
    Ticks(p, 1);
    EXPECT_EQ(p.m_ring[0].facing, 330);
    EXPECT_EQ(p.m_ring[1].facing, 135);
}

TEST_F(OrbsAndCupsTest, LinkLightCirclesAndLaunchesOnItsPartnerWhileBright) {
    CGameActor partner, player;
    partner.m_id = 1234;
    m_link->partner = &partner;
    m_link->partnerId = 1234;
    m_link->player = &player;
    g_session.m_userActorId = 99;

    // Variant 0 launches 850 on the partner on every drawn frame, with the circling point as its target.
    CEffectPrimitive& p = Link(0, 1234.0f);
    Ticks(p, 60);
    EXPECT_NEAR(p.m_ring[0].pos.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_ring[0].pos.y, -25.0f);
    const float turns = std::floor(p.m_ring[0].pointB.x);
    EXPECT_NEAR(p.m_ring[0].pointB.x, 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.m_ring[0].pos.z, turns);
    EXPECT_FLOAT_EQ(p.m_ring[0].segValue[13], 200.0f);
    Draw(p);
    Draw(p);
    ASSERT_EQ(m_link->launched.size(), 2u);
    EXPECT_EQ(m_link->launched[0]->m_effectId, 850);
    EXPECT_FLOAT_EQ(m_link->launched[0]->m_target.z, turns);
    EXPECT_EQ(m_link->launched[0]->m_owner, &partner);
    // Until age 299.
    Ticks(p, 239);
    Draw(p);
    EXPECT_EQ(m_link->launched.size(), 3u);
    Ticks(p, 1);
    Draw(p);
    EXPECT_EQ(m_link->launched.size(), 3u);

    // Variant 1 turns the other way, dims after age 90 and goes dark at 130; 932 on the user without a lookup.
    m_link->launched.clear();
    m_link->lookups.clear();
    CEffectPrimitive& q = Link(1, 99.0f);
    Ticks(q, 15);
    EXPECT_NEAR(q.m_ring[0].pos.x, -5.0f, 1e-4f);  // m = 45: 270 degrees
    Draw(q);
    ASSERT_EQ(m_link->launched.size(), 1u);
    EXPECT_EQ(m_link->launched[0]->m_effectId, 932);
    EXPECT_EQ(m_link->launched[0]->m_owner, &player);
    EXPECT_TRUE(m_link->lookups.empty());
    Ticks(q, 114);
    Draw(q);
    EXPECT_EQ(m_link->launched.size(), 2u);
    Ticks(q, 1);
    EXPECT_FLOAT_EQ(q.m_ring[0].segValue[13], 0.0f);
    Draw(q);
    EXPECT_EQ(m_link->launched.size(), 2u);
    EXPECT_EQ(Draw(q), 0);  // it never draws faces

    // No partner (id 0, or an id that is not in the world): nothing; an id beyond a float's exact range
    // is not the user's and is looked up rounded.
    m_link->launched.clear();
    m_link->lookups.clear();
    CEffectPrimitive& none = Link(0, 0.0f);
    Ticks(none, 5);
    Draw(none);
    EXPECT_TRUE(m_link->launched.empty());
    g_session.m_userActorId = 16777217;
    CEffectPrimitive& big = Link(0, 16777217.0f);
    Ticks(big, 5);
    Draw(big);
    EXPECT_TRUE(m_link->launched.empty());
    ASSERT_FALSE(m_link->lookups.empty());
    EXPECT_EQ(m_link->lookups.back(), 16777216u);
    g_session.m_userActorId = 0;
}

}  // namespace
