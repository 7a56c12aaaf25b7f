// One object per effect that flies from the owner to the effect's target or
// hangs over the owner: thrown items, the boomerangs, pictures above the
// owner, the sparkle and the shock picture at the target. Each fills record
// 0 of one primitive; the kind flies and draws it. Every script keeps the
// effect on its owner.
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/scripts/EffectDirection.h"
#include "effect/scripts/EffectLateKit.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptsThrown.h"
#include "engine/math/Trig.h"

namespace {

constexpr int kThrownKind = 53, kBoomerangKind = 42, kPictureKind = 87, kSparkleKind = 58, kShockKind = 98,
              kCirclingBoomerangKind = 116;
constexpr const char* kBoomerangWave = "effect\\cru_shield boomerang.wav";

// Switches on the records after 0 with alpha 0, so they are active but start out invisible. Record
// 0 is left to the caller.
void TrailingRecords(CEffectPrimitive& p) {
    for (int r = 1; r < kRingsPerPrimitive; ++r) {
        p.m_ring[r].active = 1;
        p.m_ring[r].alpha = 0;
    }
}

// Every object here is drawn at its own size: record 0 on at age 0 with the sprite size.
EffectRing& StartRecord(CEffectPrimitive& p, float radius) {
    p.m_size = 0.0f;
    EffectRing& r = p.m_ring[0];
    r.active = 1;
    r.age = 0;
    r.radius = radius;
    return r;
}

}  // namespace

float GroundDistance(const C3dVector& from, const C3dVector& to) { return effect_kit::GroundDistance(from, to); }

float HeightStep(const C3dVector& from, const C3dVector& to, float speed, float distance) {
    // At the target already: the object has arrived and does not climb.
    return distance > 0.0f ? (to.y - from.y) * speed / distance : 0.0f;
}

// The comparison is strict, so an exact multiple counts one step more: distance 50 at speed 2
// gives 26, not 25. The last step tried is 99, so at speed 2 a distance of 198 or more returns the
// fallback.
int ArrivalStep(float distance, float speed, int unchanged) {
    // Written as a negation so that a NaN distance also counts as arrived.
    if (!(distance > 0.0f)) return 0;
    for (int n = 0; n < 100; ++n)
        if (distance < static_cast<float>(n) * speed) return n;
    return unchanged;
}

int DirectionToward(float dx, float dz) { return GroundDirection(dx, dz); }

// Fills what the thrown item and the boomerang share. The caller still has to set pointA.y, the
// speed, the height step and the segDone bytes, and has to test for null.
CEffectPrimitive* CEffect::SpawnFlight(int kind, const char* texture, float radius) {
    CEffectPrimitive* p = SpawnRingPrimitive(kind, texture);
    if (!p) return nullptr;
    p->m_offset = m_target;
    EffectRing& r = StartRecord(*p, radius);
    // The height field carries the ground distance for these kinds; Script298 and Script249 read
    // it back from here.
    r.height = GroundDistance(m_pos, m_target);
    r.segValue[8] = 0.0f;
    r.alpha = 255;
    r.pointA.x = m_pos.x;
    r.pointA.z = m_pos.z;
    r.startAngle = 0;
    TrailingRecords(*p);
    return p;
}

void CEffect::Script298(const char* texture, int type) {
    FollowOwner();
    // Only the low byte counts, as a signed number: 255 becomes -1, which matches no mode and
    // takes the default speed, radius and frame.
    const int mode = static_cast<std::int8_t>(type);
    // Modes 10 and 11 hold the throw back by 5 and 10 frames. The equality test after it lets each
    // effect throw once.
    const int throwFrame = mode == 10 ? 5 : mode == 11 ? 10 : 0;
    if (m_frame != throwFrame) return;
    CEffectPrimitive* p = SpawnFlight(kThrownKind, texture, mode == 2 ? 2.0f : mode == 3 ? 4.0f : 3.0f);
    if (!p) return;
    EffectRing& r = p->m_ring[0];
    const float d = r.height;
    r.pointA.y = 0.0f;
    r.pos.y = m_pos.y - 8.0f;
    // Modes 2 and 3 fly at a fixed speed, so their flight time grows with the distance. The others
    // cover 4% of the distance a step and need about 25 steps however far the target is: 100 units
    // give a speed of 4.
    const float speed = mode == 2 ? 2.0f : mode == 3 ? 3.0f : d * 0.04f;
    r.segValue[1] = speed;
    r.segValue[2] = HeightStep(m_pos, m_target, speed, d);
    r.arc = mode == 3 ? 330 : 0;
    r.segDone[0] = 0;
    r.segValue[7] = 0.0f;
    // A mode without a branch here, such as 4, keeps the segDone[2] value the record was spawned
    // with.
    if (mode == 0) {
        r.segDone[2] = 8;
    } else if (mode == 1) {
        r.segDone[2] = 9;
        r.segDone[3] = static_cast<std::uint8_t>(m_level);
    } else if (mode == 2) {
        r.segDone[2] = 0;
    } else if (mode == 3) {
        r.segDone[2] = 15;
    } else if (mode >= 10) {
        r.segDone[2] = 9;
        r.segDone[3] = 4;
    }
    // The present value doubles as the fallback, so a target out of reach within 99 steps leaves
    // the byte as it was.
    r.segDone[1] = static_cast<std::uint8_t>(ArrivalStep(d, speed, r.segDone[1]));
}

void CEffect::Script249(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave(kBoomerangWave);
    CEffectPrimitive* p = SpawnFlight(kBoomerangKind, texture, 7.0f);
    if (!p) return;
    EffectRing& r = p->m_ring[0];
    r.pointA.y = m_pos.y - 8.0f;
    r.segValue[1] = 2.0f;
    // The speed given here has to equal segValue[1], or the climb and the ground flight would not
    // reach the target together.
    r.segValue[2] = HeightStep(m_pos, m_target, 2.0f, r.height);
    r.arc = 0;
    r.segDone[0] = r.segDone[1] = r.segDone[2] = 0;
}

void CEffect::Script520(const char* texture) {
    FollowOwner();
    // Lets frames 0, 3, 6, 9 and 12 through: five boomerangs, each with its own random angle, but
    // one sound.
    if (m_frame > 12 || m_frame % 3 != 0) return;
    if (m_frame == 0) PlayEffectWave(kBoomerangWave);
    CEffectPrimitive* p = SpawnRingPrimitive(kCirclingBoomerangKind, texture);
    if (!p) return;
    EffectRing& r = StartRecord(*p, 5.0f);
    r.segValue[8] = 0.0f;
    r.alpha = 25;
    const int a = ActorRandom() % 360;
    r.startAngle = static_cast<std::int16_t>(a);
    r.segValue[1] = 2.5f;
    // 15 steps of 2.5 out from the owner, against the direction of the start angle.
    const float reach = 2.5f * 15.0f;
    r.pointA = {m_pos.x - GetCosByDegree(a) * reach, m_pos.y - 8.0f, m_pos.z - GetSinByDegree(a) * reach};
    r.arc = 0;
    r.segDone[0] = r.segDone[2] = 0;
    TrailingRecords(*p);
}

void CEffect::Script365(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const int mode = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kPictureKind, texture);
    if (!p) return;
    EffectRing& r = StartRecord(*p, mode == 0 ? 12.0f : mode == 4 ? 14.0f : 8.0f);
    r.alpha = 0;
    // Height above the owner, negative being up: -80 by default, -115 for mode 0, and -115 to -170
    // for mode 4, which scatters its pictures.
    float h = -80.0f;
    if (mode == 0) h = -115.0f;
    else if (mode == 4) h = -115.0f - static_cast<float>(ActorRandom() % 56);
    r.pos.x = 0.0f;
    r.pos.y = h;
    r.pos.z = 0.0f;
    r.startAngle = 0;
    r.segValue[1] = 3.0f;
    r.arc = static_cast<std::int16_t>(ActorRandom() % 360);
    r.segDone[0] = 0;
    r.segDone[2] = 7;
    // The range test also guards the table index. It has to follow the default of 7, which it
    // replaces with 9 for modes 1 to 3.
    if (mode >= 1 && mode <= 3) {
        static constexpr std::uint8_t kVariant[] = {1, 3, 4};
        r.segDone[2] = 9;
        r.segDone[3] = kVariant[mode - 1];
    }
    r.segDone[4] = static_cast<std::uint8_t>(mode);
    TrailingRecords(*p);
}

// Only record 0 is prepared; TrailingRecords is not called, so the others stay as spawned.
void CEffect::Script309() {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("_heal_effect.wav", 150.0f);
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkleKind, "effect\\pikapika2.bmp");
    if (!p) return;
    EffectRing& r = StartRecord(*p, 10.0f);
    r.alpha = 0;
    r.pointA.x = m_pos.x;
    r.pointA.y = m_pos.y - 12.0f;
    r.pointA.z = m_pos.z;
    r.segValue[6] = 0.02f;
    r.arc = static_cast<std::int16_t>(ActorRandom() % 360);
    r.segDone[0] = 0;
    r.segDone[2] = 1;
    r.segValue[8] = static_cast<float>(ActorRandom() % 360);
}

void CEffect::Script416(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kShockKind, texture);
    if (!p) return;
    EffectRing& r = StartRecord(*p, 5.0f);
    r.alpha = 0;
    r.pointA.x = m_target.x;
    r.pointA.y = m_target.y;
    r.pointA.z = m_target.z;
    r.arc = static_cast<std::int16_t>(ActorRandom() % 360);
    // Turned a quarter circle on from the direction to the target and wrapped: 300 becomes 390 and
    // then 30. With the target on the owner's spot the direction is 180, so the tilt is 270.
    r.tilt = static_cast<std::int16_t>((DirectionToward(m_target.x - m_pos.x, m_target.z - m_pos.z) + 90) % 360);
}
