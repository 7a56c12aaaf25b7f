// The spark sprays: white and electric streaks shot out of the owner in
// random or aimed directions, a storm swirl on the ground and a frozen
// picture. Each spark is one ring record; a call spawns one primitive with
// four. Every script follows the owner on each call and acts in its frame
// window only.
#include <cmath>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/scripts/EffectDirection.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Trig.h"

namespace {

constexpr int kWrapSparkKind = 70, kSparkKind = 100, kElectricKind = 101, kAimedElectricKind = 102;
constexpr int kSwirlKind = 103, kFrozenKind = 131;
constexpr const char* kWhite = "effect\\white02.bmp";
constexpr const char* kElectric = "effect\\elec1.tga";

// Each range noted here counts on a non-negative draw: % keeps the sign of its left side, so a
// negative one would push values below their stated minimum.
int Rand() { return ActorRandom(); }

// Entry 0 is left alone, so a caller may set segValue[0] before or after this call. Both arrays
// need at least 21 entries.
void ClearHistory(EffectRing& ring) {
    for (int i = 1; i <= 20; ++i) {
        ring.segValue[i] = 0.0f;
        ring.segDone[i] = 0;
    }
}

void SetOrigin(EffectRing& ring, const C3dVector& at) {
    ring.pointA.x = at.x;
    ring.pointA.y = at.y;
    ring.pointA.z = at.z;
}

// A spark primitive at the effect: flags 5, the effect's life, one texture, size 0.
CEffectPrimitive* SpawnSparks(CEffect& effect, int kind, const char* texture) {
    // The spawn can fail; null is passed on, and each caller returns before it touches a ring.
    CEffectPrimitive* p = effect.SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = effect.m_life;
    p->m_texCount = 1;
    p->SetSingleTexture(texture);
    p->m_size = 0.0f;
    return p;
}

// The trail's first entries shift one place down (entry k takes entry k - 1).
void ShiftTrail(EffectRing& ring, int length) {
    // Runs from the far end down so that each entry is read before it is overwritten; counting up
    // would smear entry 0 over the whole trail. Entry 0 stays, so entries 0 and 1 are equal
    // afterwards.
    for (int k = length; k >= 1; --k) ring.segValue[k] = ring.segValue[k - 1];
}

}  // namespace

// Turns a ground vector into whole degrees, 0 to 360, by searching the cosine table instead of
// calling an arc cosine. For (3, -4) the length is 5 and cx is 0.6; the first table cosine not
// above 0.6 is at 54 degrees, and as dz is negative the result is 360 - 54 = 306.
int GroundDirection(float dx, float dz) {
    const float length = std::sqrt(dx * dx + dz * dz);
    // A zero vector has no direction: the search's own fallback, without dividing by 0.
    if (!(length > 0.0f)) return 180;
    const float cx = dx / length;
    // The index is tested before the table is read, so the search stops after entry 180. Cosines
    // fall from 0 to 180 degrees, which makes the first match the nearest whole degree at or past
    // the true angle.
    int e = 0;
    while (e <= 180 && !(g_cosTable[e] <= cx)) ++e;
    // Reached when no entry is small enough, as when rounding leaves cx a hair below -1.
    if (e > 180) return 180;
    // A cosine alone can't tell the two half circles apart; the sign of dz picks the one past 180.
    return dz / length < 0.0f ? 360 - e : e;
}

// Sprays white sparks in random directions around the owner, four per call. The type sets the
// frame window, start ages, opacity and trail length, and is also stored in each ring's facing.
void CEffect::Script428(int type) {
    FollowOwner();
    // Only the low byte counts, read as signed: 257 acts as 1 and 255 as -1.
    type = static_cast<std::int8_t>(type);
    // The last frame that still spawns: type 1 covers frames 0 and 1, type 3 frames 0 to 4. Other
    // types get -1, so a frame count from 0 up returns at the next line.
    const int last = type == 1 ? 1 : type == 3 ? 4 : -1;
    if (m_frame > last) return;
    CEffectPrimitive* p = SpawnSparks(*this, kSparkKind, kWhite);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        if (type == 1) {
            // Start ages run from 0 down to -10 here and from -30 down to -70 for type 3, so the
            // sparks of one call don't share one age.
            ring.age = -(Rand() % 11);
            ring.height = 0.1f;
        } else if (type == 3) {
            ring.age = -(Rand() % 41) - 30;
            ring.height = 0.07f;
        } else {
            ring.age = -(Rand() % 26);
            ring.height = 0.1f;
        }
        // Opacity is 125 to 175 for types below 3 and 125 to 245 from type 3 up.
        ring.alpha = static_cast<std::int16_t>(type < 3 ? Rand() % 51 + 125 : Rand() % 121 + 125);
        ring.tilt = static_cast<std::int16_t>(Rand() % 360);
        if (type == 1) {
            ring.radius = static_cast<float>(Rand() % 5 + 5);
            // pointB.y carries the trail length as a float; the pre-run at the end of the loop
            // casts it back to an int for ShiftTrail.
            ring.pointB.y = 3.0f;
        } else {
            ring.radius = static_cast<float>(Rand() % 6 + 6);
            ring.pointB.y = type == 3 ? 4.0f : 5.0f;
        }
        ring.segValue[0] = 0.0f;
        // Gives 0.6 to 1.2 in steps of 0.1.
        ring.pointB.x = static_cast<float>(Rand() % 7) * 0.1f + 0.6f;
        SetOrigin(ring, m_pos);
        ClearHistory(ring);
        ring.facing = static_cast<std::int16_t>(type);
        if (type == 1) {
            // Type 1 starts with its motion already ten steps along. The angle climbs by 6 a step
            // to 60, and each step pushes it into the trail, which ends as 60, 54, 48 in entries 1
            // to 3. This has to follow ClearHistory, which would wipe those entries. The cap of
            // 180 isn't reached in ten steps.
            for (int step = 0; step < 10; ++step) {
                ring.segValue[0] = std::fmin(ring.segValue[0] + 6.0f, 180.0f);
                ShiftTrail(ring, static_cast<int>(ring.pointB.y));
            }
        }
    }
}

// The later spray: nothing before frame 6, then four sparks on each call up to frame 9. Unlike
// type 1 of Script428, the trails start empty at angle 0.
void CEffect::Script429(int type) {
    FollowOwner();
    type = static_cast<std::int8_t>(type);
    if (m_frame < 6 || m_frame > 9) return;
    CEffectPrimitive* p = SpawnSparks(*this, kSparkKind, kWhite);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = -(Rand() % 31);
        ring.height = type == 3 ? 0.05f : 0.1f;
        ring.alpha = static_cast<std::int16_t>(Rand() % 121 + 125);
        ring.tilt = static_cast<std::int16_t>(Rand() % 360);
        ring.radius = static_cast<float>(Rand() % 6 + 6);
        ring.pointB.y = 4.0f;
        ring.segValue[0] = 0.0f;
        // Gives 0.8 to 1.4 in steps of 0.1.
        ring.pointB.x = static_cast<float>(Rand() % 7) * 0.1f + 0.8f;
        SetOrigin(ring, m_pos);
        ClearHistory(ring);
        ring.facing = static_cast<std::int16_t>(type);
    }
}

// Sprays sparks away from the target, in a fan up to 60 degrees to either side, on frames up to 2.
// The primitive also receives the target and the effect's position.
void CEffect::Script430(int type) {
    FollowOwner();
    type = static_cast<std::int8_t>(type);
    if (m_frame > 2) return;
    CEffectPrimitive* p = SpawnSparks(*this, kSparkKind, kWhite);
    if (!p) return;
    p->m_offset = m_target;
    p->m_pos = m_pos;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    // The vector runs from the target to the effect, so the angle points away from the target;
    // Script433 subtracts the other way round to aim at it.
    const int from = GroundDirection(m_pos.x - m_target.x, m_pos.z - m_target.z);
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        if (type == 3) {
            ring.age = -(Rand() % 21) - 25;
            ring.height = 0.06f;
        } else {
            ring.age = -(Rand() % 26) - 15;
            ring.height = 0.07f;
        }
        ring.alpha = static_cast<std::int16_t>(Rand() % 121 + 125);
        // The draw adds -60 to 60 degrees. With from at 20 and a draw of 10 the sum is -30; %
        // keeps the minus sign, so the next line lifts it to 330. With from at 350 and a draw of
        // 100 the sum is 390, which wraps to 30.
        int tilt = (from + Rand() % 121 - 60) % 360;
        if (tilt < 0) tilt += 360;
        ring.tilt = static_cast<std::int16_t>(tilt);
        ring.radius = static_cast<float>(Rand() % 7 + 6);
        ring.segValue[0] = 0.0f;
        ring.pointB.x = static_cast<float>(Rand() % 7) * 0.1f + 0.8f;
        ring.pointB.y = 3.0f;
        SetOrigin(ring, m_pos);
        ClearHistory(ring);
        ring.facing = static_cast<std::int16_t>(type);
    }
}

// Uses its own primitive kind and, unlike the other white sprays, leaves pointB unset while
// clearing segDone[0] by hand, since ClearHistory starts at entry 1.
void CEffect::Script330(int type) {
    FollowOwner();
    type = static_cast<std::int8_t>(type);
    if (m_frame > 3) return;
    CEffectPrimitive* p = SpawnSparks(*this, kWrapSparkKind, kWhite);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = -(Rand() % 26);
        ring.height = 0.1f;
        ring.alpha = static_cast<std::int16_t>(Rand() % 51 + 125);
        ring.tilt = static_cast<std::int16_t>(Rand() % 360);
        ring.radius = static_cast<float>(Rand() % 8 + 6);
        ring.segDone[0] = 0;
        ring.segValue[0] = 0.0f;
        SetOrigin(ring, m_pos);
        ClearHistory(ring);
        ring.facing = static_cast<std::int16_t>(type);
    }
}

// Four electric sparks 45 degrees apart from the base angle; origin lifted by lift, arc mode.
static void ElectricSparks(CEffect& effect, int type, int angle, float lift, std::int16_t arc) {
    CEffectPrimitive* p = SpawnSparks(effect, kElectricKind, kElectric);
    if (!p) return;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        ring.age = 0;
        ring.height = 0.1f;
        ring.alpha = 0;
        // A base angle of 10 gives 10, 55, 100 and 145. The sum isn't wrapped, so a base of 300
        // ends at 435.
        ring.tilt = static_cast<std::int16_t>(angle + 45 * k);
        ring.radius = 0.0f;
        ring.segValue[0] = 0.0f;
        ring.pointB.x = static_cast<float>(ActorRandom() % 11) * 0.01f;
        // Up is towards smaller y, so the lift is subtracted.
        SetOrigin(ring, C3dVector{effect.m_pos.x, effect.m_pos.y - lift, effect.m_pos.z});
        ring.pointB.y = 20.0f;
        ClearHistory(ring);
        ring.segDone[0] = 0;
        // Cut to a signed byte first and then widened, which keeps the sign: 255 is stored as -1.
        ring.facing = static_cast<std::int16_t>(static_cast<std::int8_t>(type));
        ring.arc = arc;
    }
}

// Fires on four frames. With an unchanged angle each call repeats the same four directions, and
// the sparks of different frames differ only in the random pointB.x.
void CEffect::Script432(int type, int angle) {
    FollowOwner();
    if (m_frame >= 20 && m_frame <= 23) ElectricSparks(*this, type, angle, 0.0f, 0);
}

void CEffect::Script888(int type, int angle) {
    FollowOwner();
    if (m_frame >= 11 && m_frame <= 14) ElectricSparks(*this, type, angle, 0.0f, 0);
}

// Starts at once rather than after a delay, with the origin raised by 5 and arc mode 3.
void CEffect::Script781(int type, int angle) {
    FollowOwner();
    if (m_frame <= 3) ElectricSparks(*this, type, angle, 5.0f, 3);
}

// Fires one set of four sparks, all along the line to the target, on frame 0 only. If the effect
// stands on the target, GroundDirection falls back to 180.
void CEffect::Script433(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnSparks(*this, kAimedElectricKind, kElectric);
    if (!p) return;
    const int toward = GroundDirection(m_target.x - m_pos.x, m_target.z - m_pos.z);
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        ring.age = 0;
        ring.height = 0.1f;
        ring.alpha = 0;
        ring.tilt = static_cast<std::int16_t>(toward);
        ring.radius = 0.0f;
        // Rings 0 and 2 start at 0 and rings 1 and 3 at 180, so two pairs sharing one direction
        // run half a turn apart.
        ring.segValue[0] = k % 2 == 0 ? 0.0f : 180.0f;
        ring.pointB.x = static_cast<float>(ActorRandom() % 6) * 0.01f + 0.2f;
        SetOrigin(ring, m_pos);
        ring.pointB.y = 20.0f;
        // Starts at entry 1 to keep the 0 or 180 just set.
        for (int i = 1; i <= 20; ++i) ring.segValue[i] = 0.0f;
        ring.facing = static_cast<std::int16_t>(static_cast<std::int8_t>(type));
    }
}

// Draws the swirl with ring 0 alone; the other three are switched off first.
void CEffect::Script435(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    type = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnSparks(*this, kSwirlKind, texture);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.height = 40.0f;
    ring.alpha = 0;
    ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
    ring.radius = 2.0f;
    ring.segValue[0] = 50.0f;
    ring.segValue[1] = 5.0f;
    ring.segDone[0] = 10;
    // Stored as an unsigned byte, so a type of -1 becomes 255.
    ring.segDone[4] = static_cast<std::uint8_t>(type);
    ring.segDone[5] = 0;
    // These replace the defaults written above, so the block must stay after them. Type 10 is
    // flatter, 14 against 40, and starts at radius 0; type 2 changes segDone[5] alone.
    if (type == 10) {
        ring.height = 14.0f;
        ring.segValue[0] = 70.0f;
        ring.segDone[0] = 14;
        ring.radius = 0.0f;
        ring.segDone[5] = 1;
    } else if (type == 2) {
        ring.segDone[5] = 10;
    }
}

// Ring 0 carries the whole picture, so the loop switches every ring off before ring 0 is set up
// again.
void CEffect::Script726B(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnSparks(*this, kFrozenKind, texture);
    if (!p) return;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.radius = 24.0f;
    ring.alpha = 0;
    ring.segValue[0] = 0.0f;
    ring.segDone[0] = 0;
    ring.segDone[4] = 1;
    for (int i = 1; i <= 20; ++i) ring.segValue[i] = 0.0f;
}
