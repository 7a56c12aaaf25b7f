// The projectile, trail and target-ring kinds: the straight and homing
// squares with their copies, the carrier's launches on the player and the
// leaning ring wall, as tables of their records' ticks and drawn faces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"
#include "session/Session.h"
#include "tests/effect/PrimitiveFixture.h"

namespace {

// The effect test host with a player, one other actor and effects that the launches really make.
class FlightHost : public EffectTestHost {
public:
    CGameActor* GetPlayer() override { return player; }
    CGameActor* FindActor(std::uint32_t id) override { return id == otherId ? other : nullptr; }
    CSceneObject* CreateEffect(CEffectCarrier* owner, int effectId, const C3dVector& offset) override {
        auto* effect = new CEffect;
        effect->Init(owner, effectId, offset.x, offset.y, offset.z);
        return effect;
    }
    CGameActor* player = nullptr;
    CGameActor* other = nullptr;
    std::uint32_t otherId = 77;
};

class FlightKindTest : public PrimitiveFixture {
protected:
    void SetUp() override {
        PrimitiveFixture::SetUp();
        m_player.m_pos = {100.0f, 0.0f, 0.0f};
        m_other.m_pos = {0.0f, 0.0f, 100.0f};
        m_flight.player = &m_player;
        m_flight.other = &m_other;
        g_session.m_userActorId = 5;
    }
    void TearDown() override {
        g_session.m_userActorId = 0;
        PrimitiveFixture::TearDown();
    }
    // A square of the kind with its four records set as the wind scripts set them.
    CEffectPrimitive& Square(int kind, float speed) {
        CEffectPrimitive& p = Spawn(kind);
        p.m_life = 100000;
        for (int i = 0; i < kRingsPerPrimitive; ++i) {
            EffectRing& ring = p.m_ring[i];
            ring.active = 1;
            ring.radius = 20.0f;
            ring.tilt = static_cast<std::int16_t>(i);
            ring.segValue[1] = speed;
        }
        return p;
    }

    FlightHost m_flight;  // before the actors: the effects they carry outlive them
    CGameActor m_player;
    CGameActor m_other;
};

void Ticks(CEffectPrimitive& p, int n) {
    for (int i = 0; i < n; ++i) p.OnProcess();
}

std::uint32_t Rgb(const PrimitiveFace& face) { return face.v[0].diffuse & 0xFFFFFFu; }

TEST_F(FlightKindTest, StraightSquaresBrightenFadeAndLeaveTheirCopies) {
    struct Case {
        int kind;
        int ticks;  // the head starts at age -3
        int alpha;
        bool active;
    };
    const Case cases[] = {{119, 3, 0, true},   {119, 4, 0, true},    {119, 13, 225, true}, {119, 14, 220, true},
                          {119, 58, 0, true},  {119, 59, 0, false},  {126, 13, 54, true},  {126, 14, 51, true},
                          {126, 31, 0, true},  {126, 32, 0, false}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Square(c.kind, 0.8f);
        for (int i = 0; i < kRingsPerPrimitive; ++i) p.m_ring[i].age = i - 3;
        p.m_offset = {100.0f, 0.0f, 0.0f};
        Ticks(p, c.ticks);
        EXPECT_EQ(p.m_ring[0].alpha, c.alpha) << c.kind << " " << c.ticks;
        EXPECT_EQ(p.m_ring[0].active == 1, c.active) << c.kind << " " << c.ticks;
    }

    // The head aims once, speeds up by 2% a tick while it brightens; every third tick the copies move down.
    CEffectPrimitive& p = Square(119, 0.8f);
    p.m_offset = {100.0f, 0.0f, 0.0f};
    Ticks(p, 2);
    EXPECT_EQ(p.m_ring[0].startAngle, 0);
    EXPECT_FLOAT_EQ(p.m_ring[0].pointA.x, 0.8f + 0.8f * 1.02f);
    EXPECT_EQ(p.m_ring[1].pointA.x, 0.0f) << "no copy moves before the head's third tick";
    p.OnProcess();
    EXPECT_EQ(p.m_ring[1].pointA.x, p.m_ring[0].pointA.x);
    EXPECT_EQ(p.m_ring[1].tilt, 90);
    EXPECT_EQ(p.m_ring[1].alpha, 40) << "0.8 of the head's 50";
    EXPECT_EQ(p.m_ring[2].alpha, 0);

    // Once the head has faded the copies stay where they were, with their last alphas.
    Ticks(p, 60);
    ASSERT_EQ(p.m_ring[0].active, 0);
    EffectRing before[kRingsPerPrimitive];
    for (int i = 0; i < kRingsPerPrimitive; ++i) before[i] = p.m_ring[i];
    const int faces = Draw(p);
    Ticks(p, 30);
    for (int i = 1; i < kRingsPerPrimitive; ++i) {
        EXPECT_EQ(p.m_ring[i].alpha, before[i].alpha) << i;
        EXPECT_EQ(p.m_ring[i].pointA.x, before[i].pointA.x) << i;
    }
    EXPECT_EQ(Draw(p), faces);

    // The bright phase stops at its ceiling.
    for (const int kind : {119, 126}) {
        CEffectPrimitive& q = Square(kind, 0.0f);
        q.m_ring[0].age = 1;
        q.m_ring[0].alpha = 245;
        q.OnProcess();
        EXPECT_EQ(q.m_ring[0].alpha, kind == 119 ? 250 : 60) << kind;
    }
}

TEST_F(FlightKindTest, SquaresShowTheirSchemeFlatOrUpright) {
    struct Case {
        int kind;
        std::uint8_t scheme;
        int faces;
        std::uint32_t rgb;
        BlendFactor dest;
        bool flat;
    };
    const Case cases[] = {{119, 0, 2, 0x5050FF, BLEND_ONE, true},       {122, 1, 2, 0x50FF50, BLEND_ONE, true},
                          {125, 2, 2, 0xFFFFFF, BLEND_INVSRCALPHA, true}, {119, 3, 0, 0, BLEND_ONE, true},
                          {126, 9, 2, 0x50FF50, BLEND_ONE, false}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(c.kind);
        EffectRing& ring = p.m_ring[0];
        ring.active = 1;
        ring.alpha = 100;
        ring.radius = 20.0f;
        ring.tilt = 10;
        ring.segDone[3] = c.scheme;
        ASSERT_EQ(Draw(p), c.faces) << c.kind << " " << int(c.scheme);
        if (!c.faces) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), c.rgb) << c.kind;
        EXPECT_EQ(p.m_tri[0].destBlend, c.dest) << c.kind;
        // Seen from level ground, a square lying at eye height is a line; an upright one is not.
        bool level = true;
        for (int f = 0; f < 2; ++f)
            for (const TLVertex& v : p.m_tri[f].v) level = level && std::fabs(v.y - p.m_tri[0].v[0].y) < 1e-3f;
        EXPECT_EQ(level, c.flat) << c.kind;
        ring.alpha = 0;
        EXPECT_EQ(Draw(p), 0) << "a record without alpha is not drawn";
    }
}

TEST_F(FlightKindTest, HomingSquaresTurnToTheirOwnSideOnly) {
    struct Case {
        int kind;
        std::uint8_t side;
        std::int16_t heading;
        int ticks;
        int headingAfter;
        int stateAfter;
    };
    // The actor lies at heading 0; each square turns 5 a tick its own way round, the long way if need be.
    const Case cases[] = {{122, 0, 300, 1, 295, 0}, {122, 0, 300, 60, 0, 0},  {122, 0, 300, 70, 0, 0},
                          {122, 1, 60, 1, 65, 0},   {122, 1, 60, 60, 0, 0},   {122, 0, 2, 5, 2, 0},
                          {125, 0, 10, 2, 0, 0},    {125, 0, 10, 3, 0, 10},   {125, 1, 350, 2, 0, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Square(c.kind, 0.0f);
        p.m_offset.y = static_cast<float>(m_flight.otherId);
        m_other.m_pos = {100.0f, 0.0f, 0.0f};
        EffectRing& head = p.m_ring[0];
        head.age = 9;
        head.startAngle = c.heading;
        head.segDone[2] = c.side;
        Ticks(p, c.ticks);
        EXPECT_EQ(head.startAngle, c.headingAfter) << c.kind << " " << c.heading << " " << c.ticks;
        EXPECT_EQ(head.segDone[1], c.stateAfter) << c.kind << " " << c.heading << " " << c.ticks;
    }
}

TEST_F(FlightKindTest, HomingSquaresSetOutFadeAndFlyHome) {
    // Kind 122 leaves 90 degrees off the actor, to its side, and brightens by 15 to 250.
    for (const std::uint8_t side : {0, 1}) {
        CEffectPrimitive& p = Square(122, 2.0f);
        p.m_offset.y = 5.0f;  // the user's own actor: the player at heading 0
        p.m_ring[0].segDone[2] = side;
        p.OnProcess();
        EXPECT_EQ(p.m_ring[0].startAngle, side == 0 ? 90 : 270);
        EXPECT_EQ(p.m_ring[0].tilt, 30);
        Ticks(p, 19);
        EXPECT_EQ(p.m_ring[0].alpha, 250);
    }

    // It fades after age 140, or after 90 when told so, until no record is left.
    for (const std::uint8_t early : {0, 1}) {
        CEffectPrimitive& p = Square(122, 1.0f);
        p.m_offset.y = 5.0f;
        p.m_ring[0].segDone[4] = early;
        const int fadeAge = early ? 91 : 141;
        Ticks(p, fadeAge - 1);
        EXPECT_EQ(p.m_ring[0].segDone[1], 0) << int(early);
        p.OnProcess();
        EXPECT_EQ(p.m_ring[0].segDone[1], 10) << int(early);
        Ticks(p, 60);
        for (const EffectRing& ring : p.m_ring) EXPECT_EQ(ring.active, 0) << int(early);
        EXPECT_EQ(Draw(p), 0);
    }

    // Without its actor: nothing moves on the first tick; later it heads home, and fades after age 50.
    CEffectPrimitive& p = Square(122, 1.0f);
    p.m_offset.y = 999.0f;
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].segDone[1], 20);
    EXPECT_EQ(p.m_ring[0].tilt, 0);
    EXPECT_EQ(p.m_ring[0].pointA.x, 0.0f);
    Ticks(p, 4);
    EXPECT_EQ(p.m_ring[0].startAngle, 0) << "it flies straight before age 6";
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].startAngle, 355) << "home lies behind it: it turns to its side";
    Ticks(p, 44);
    EXPECT_EQ(p.m_ring[0].segDone[1], 20);
    p.OnProcess();
    EXPECT_EQ(p.m_ring[0].segDone[1], 10);

    // Kind 125 leaves 25-45 degrees off the actor, brightens to 120, fades from age 21 or without its actor.
    SeedActorRandom(3);
    const int turn = ActorRandom() % 21 + 25;
    SeedActorRandom(3);
    CEffectPrimitive& q = Square(125, 1.0f);
    q.m_offset.y = 5.0f;
    q.m_ring[0].segDone[2] = 1;
    q.OnProcess();
    EXPECT_EQ(q.m_ring[0].startAngle, WrapDegree(-turn));
    // The player keeps a quarter turn ahead of it, so it never lines up.
    for (int i = 0; i < 19; ++i) {
        const EffectRing& head = q.m_ring[0];
        const int ahead = head.startAngle + 90;
        m_player.m_pos = head.pointA + C3dVector{100.0f * GetCosByDegree(ahead), 0.0f, 100.0f * GetSinByDegree(ahead)};
        q.OnProcess();
    }
    EXPECT_EQ(q.m_ring[0].alpha, 120);
    EXPECT_EQ(q.m_ring[0].segDone[1], 0);
    q.OnProcess();
    EXPECT_EQ(q.m_ring[0].segDone[1], 10) << "not lined up, it fades from age 21 all the same";
    CEffectPrimitive& lost = Square(125, 1.0f);
    lost.m_offset.y = 999.0f;
    lost.m_ring[0].age = 30;
    lost.m_ring[0].alpha = 100;
    lost.OnProcess();
    EXPECT_EQ(lost.m_ring[0].segDone[1], 10);
    EXPECT_EQ(lost.m_ring[0].alpha, 95);
}

TEST_F(FlightKindTest, TargetActorIdsAreWholeNumbersComparedExactly) {
    struct Case {
        std::int32_t userId;
        float id;
        int heading;  // at age 1, side 0: 90 past the target's heading; 0 when there is none
    };
    // 2^24 + 1 is no float: a float of 2^24 names the actor 2^24, not the user.
    const Case cases[] = {{5, 5.0f, 90},
                          {16777217, 16777216.0f, 181},
                          {16777216, 16777216.0f, 90},
                          {5, -1.0f, 0},
                          {5, NAN, 0},
                          {5, 1e30f, 0}};
    m_flight.otherId = 16777216;
    for (const Case& c : cases) {
        g_session.m_userActorId = c.userId;
        CEffectPrimitive& p = Square(122, 1.0f);
        p.m_offset.y = c.id;
        p.OnProcess();
        EXPECT_EQ(p.m_ring[0].startAngle, c.heading) << c.userId << " " << c.id;
        EXPECT_EQ(p.m_ring[0].segDone[1], c.heading ? 0 : 20) << c.userId << " " << c.id;
    }
}

TEST_F(FlightKindTest, CarrierMovesAndLaunchesOnThePlayerByMode) {
    CEffectPrimitive& p = Spawn(120);
    p.m_offset = {0.0f, 0.0f, -100.0f};
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        p.m_ring[i].active = 1;
        p.m_ring[i].age = i - 3;
        p.m_ring[i].segValue[1] = 0.8f;
    }
    Ticks(p, 4);
    EXPECT_EQ(p.m_ring[0].startAngle, 269);
    EXPECT_FLOAT_EQ(p.m_ring[0].pointA.z, g_sinTable[269] * 0.8f);
    EXPECT_FLOAT_EQ(p.m_ring[3].pointA.z, 4.0f * g_sinTable[269] * 0.8f) << "the last record has moved four times";
    EXPECT_EQ(Draw(p), 0);

    struct Case {
        std::uint8_t mode;
        int age;
        int effectId;  // 0: none
        C3dVector second;
    };
    const Case cases[] = {{0, 8, 552, {8.0f, 1.0f, 0.0f}}, {0, 16, 552, {16.0f, 0.0f, 0.0f}},
                          {0, 9, 0, {}},                    {1, 9, 556, {}},
                          {2, 8, 0, {}}};
    for (const Case& c : cases) {
        CEffectPrimitive& q = Spawn(120);
        EffectRing& head = q.m_ring[0];
        head.active = 1;
        head.age = c.age;
        head.segDone[0] = c.mode;
        head.pointA = {3.0f, -4.0f, 5.0f};
        const std::size_t before = m_flight.world.size();
        Draw(q);
        ASSERT_EQ(m_flight.world.size(), before + (c.effectId ? 1 : 0)) << int(c.mode) << " " << c.age;
        if (!c.effectId) continue;
        const auto* effect = dynamic_cast<const CEffect*>(m_flight.world.back().get());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->m_effectId, c.effectId);
        EXPECT_EQ(effect->m_target.x, 3.0f);
        EXPECT_EQ(effect->m_target.z, 5.0f);
        EXPECT_EQ(effect->m_velocity.x, c.second.x) << c.age;
        EXPECT_EQ(effect->m_velocity.y, c.second.y) << c.age;
        // Every drawn frame of such a tick launches once more.
        Draw(q);
        EXPECT_EQ(m_flight.world.size(), before + 2);
    }

    // Without a player nothing is launched.
    m_flight.player = nullptr;
    CEffectPrimitive& q = Spawn(120);
    q.m_ring[0].active = 1;
    q.m_ring[0].segDone[0] = 1;
    const std::size_t before = m_flight.world.size();
    Draw(q);
    EXPECT_EQ(m_flight.world.size(), before);
}

TEST_F(FlightKindTest, RingWallFadesInHoldsAndFadesOutWithItsLife) {
    struct Case {
        int ticks;
        float dim;
        int alpha;
    };
    // Life 200: in by 5 to 180 over the first 40 ticks, out by 5 over the last 40; a dim above 50 caps it.
    const Case cases[] = {{1, 0.0f, 5},      {36, 0.0f, 180},  {100, 0.0f, 180}, {159, 0.0f, 180},
                          {160, 0.0f, 175},  {195, 0.0f, 0},   {10, 60.0f, 50},  {45, 60.0f, 150},
                          {45, 90.0f, 0},    {45, 50.0f, 180}, {45, 1e30f, 0}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(121);
        p.m_life = 200;
        p.m_ownerOffset.x = c.dim;
        p.m_ring[2].active = 1;
        Ticks(p, c.ticks);
        EXPECT_EQ(p.m_ring[2].alpha, c.alpha) << c.ticks << " " << c.dim;
        EXPECT_EQ(p.m_ring[2].startAngle, WrapDegree(5 * c.ticks)) << "record 2 turns 5 a tick";
    }

    // The wall rises over 90 ticks to a half-sine along the ring, then stays.
    CEffectPrimitive& p = Spawn(121);
    EffectRing& ring = p.m_ring[0];
    ring.active = 1;
    ring.height = 13.0f;
    Ticks(p, 45);
    EXPECT_FLOAT_EQ(ring.segValue[10], g_sinTable[45] * 13.0f * g_sinTable[90]);
    EXPECT_FLOAT_EQ(ring.segValue[5], g_sinTable[45] * 13.0f * g_sinTable[45]);
    EXPECT_EQ(ring.segValue[0], 0.0f);
    Ticks(p, 45);
    const float top = ring.segValue[10];
    EXPECT_NEAR(top, 13.0f, 1e-4f);
    Ticks(p, 30);
    EXPECT_EQ(ring.segValue[10], top);
}

TEST_F(FlightKindTest, RingWallDrawsTwentyPiecesOfItsArc) {
    struct Case {
        std::int16_t arc;
        int faces;
    };
    const Case cases[] = {{315, 40}, {360, 40}, {20, 40}, {19, 0}, {0, 0}, {-40, 0}, {30000, 40}};
    for (const Case& c : cases) {
        CEffectPrimitive& p = Spawn(121);
        EffectRing& ring = p.m_ring[1];
        ring.active = 1;
        ring.alpha = 120;
        ring.arc = c.arc;
        ring.radius = 30.0f;
        ring.tilt = 45;
        for (float& h : ring.segValue) h = 10.0f;
        ASSERT_EQ(Draw(p), c.faces) << c.arc;
        if (!c.faces) continue;
        EXPECT_EQ(Rgb(p.m_tri[0]), 0x5A5AFFu);
        EXPECT_EQ(p.m_tri[0].destBlend, BLEND_ONE);
        // The first piece spans the first 21st of the texture, its foot at v 1.
        EXPECT_FLOAT_EQ(p.m_tri[0].v[0].tu, 0.0f);
        EXPECT_FLOAT_EQ(p.m_tri[0].v[1].tu, 1.0f / 21.0f);
        EXPECT_FLOAT_EQ(p.m_tri[0].v[0].tv, 1.0f);
        EXPECT_FLOAT_EQ(p.m_tri[0].v[2].tv, 0.0f);
        if (c.arc != 360) continue;
        // A full ring closes where it started.
        EXPECT_FLOAT_EQ(p.m_tri[38].v[1].x, p.m_tri[0].v[0].x);
        EXPECT_FLOAT_EQ(p.m_tri[38].v[1].y, p.m_tri[0].v[0].y);
    }
}

}  // namespace
