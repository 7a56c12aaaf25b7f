// The scan arcs round the owner, the spiral square column, the light
// pillars round the owner or the target and the snow shower: each follows
// its owner and fills the records of the primitives it spawns.
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptTextures.h"
#include "engine/math/Trig.h"
#include "engine/math/WholePart.h"

namespace {

// Scripts that run against the effect's m_frame and, on chosen frames, spawn a primitive and write
// start values into its ring records. The scan, spiral and pillar scripts spawn on frame 0 only,
// while the snow script spawns a fresh batch every eighth frame. FollowOwner is called before
// m_pos is read, so the records start from the position it leaves behind. A failed spawn ends the
// script without any record being touched.
constexpr int kScanKind = 135, kSpiralKind = 136, kPillarKind = 137, kSnowKind = 59;
constexpr const char* kSnowTextures[] = {"effect\\E9_snow03.tga", "effect\\E9_snow02.tga"};

float Rand(int modulo) { return static_cast<float>(ActorRandom() % modulo); }

// The shell's colour preset of the pillars by type; Script804 knows no type 12.
float PillarPreset(int type, bool atTarget) {
    switch (type) {
    case 0:
    case 1: return 4.0f;
    case 2: return 7.0f;
    case 3: return 6.0f;
    case 10: return 4.0f + Rand(5);
    case 11: return 5.0f;
    case 12: {
        // Returning here, before the pick, means the target variant draws no random number for
        // type 12.
        if (atTarget) return 1.0f;
        const int pick = ActorRandom() % 3;
        return pick == 0 ? 4.0f : (pick == 1 ? 40.0f : 41.0f);
    }
    default: return 1.0f;
    }
}

}  // namespace

// Null is passed on, so callers must test the result before writing to it. The life is copied from
// m_life at this moment, so a script that raises m_life has to do so before the call, as
// BubbleRings does.
CEffectPrimitive* CEffect::SpawnOwnPrimitive(int kind) {
    CEffectPrimitive* p = SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    return p;
}

void CEffect::Script794(int unused, int direction) {
    (void)unused;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnOwnPrimitive(kScanKind);
    if (!p) return;
    p->SetSingleTexture("effect\\elec1.tga");
    p->m_size = 0.0f;
    // A quarter turn back from the owner's angle: 30 gives -60 and then 300. Without an owner, -90
    // becomes 270.
    int tilt = m_owner ? WholePart(m_owner->m_angle - 90.0f) : -90;
    if (tilt < 0) tilt += 360;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = p->m_ring[i];
        // Clearing the record first gives fields not set below their default values instead of
        // leftovers.
        ring = EffectRing{};
        ring.active = 1;
        ring.height = 0.1f;
        // The first record gets 250 and the next ones fall by 30 each: 110, 80, 50.
        ring.alpha = static_cast<std::int16_t>(i == 0 ? 250 : 140 - 30 * i);
        ring.tilt = static_cast<std::int16_t>(WrapDegree(tilt));
        ring.radius = 20.0f;
        ring.pointB.x = Rand(11) * 0.01f;
        ring.pointA = m_pos;
        ring.pointA.y -= 10.0f;
        ring.pointB.y = 20.0f;
        ring.facing = static_cast<std::int16_t>(direction);
    }
}

void CEffect::Script796(const char* texture, int type) {
    (void)type;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSpiralKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    p->m_pos = m_pos;
    // Every record is switched off first, so that only record 0, filled below, stays active.
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.radius = 1.0f;
    ring.segValue[8] = 0.0f;
    ring.alpha = 0;
    ring.pointA = m_pos;
    ring.arc = 45;
    ring.segDone[0] = 0;
}

// Shared body of Script718 and Script804. The frame test comes before FollowOwner, so nothing at
// all happens after frame 0. The type picks heights, alpha, starting ages and spread, and atTarget
// adds an offset to the target.
void CEffect::LightPillars(const char* texture, int type, bool atTarget) {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kPillarKind, texture);
    if (!p) return;
    p->m_size = PillarPreset(type, atTarget);
    // Type 12 has its own values only round the owner; at the target it takes the general
    // branches, with alpha 150, height 120 and spread 5.
    const bool twelve = type == 12 && !atTarget;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring = EffectRing{};
        ring.active = 1;
        ring.arc = 360;
        ring.startAngle = static_cast<std::int16_t>(90 * k);
        if (type == 11) {
            ring.alpha = 50;
            ring.height = 60.0f + 20.0f * static_cast<float>(k);
        } else if (twelve) {
            ring.alpha = 130;
            ring.height = 30.0f + 30.0f * static_cast<float>(k);
        } else {
            ring.alpha = 150;
            ring.height = 120.0f;
        }
        float spread = 5.0f;
        if (type == 10) {
            // Type 10 starts at an age from 0 to 99 and stands 0 to 40 units out, so its pillars
            // vary the most.
            ring.age = ActorRandom() % 100;
            spread = Rand(41);
        } else if (twelve) {
            ring.age = 50 + ActorRandom() % 50;
            spread = Rand(17);
        } else if (type == 11) {
            ring.age = 60 + ActorRandom() % 40;
            spread = 6.0f + Rand(31) * 0.1f;
        } else {
            ring.age = 60 + ActorRandom() % 40;
        }
        // One index serves both tables, so the point lies on a circle of radius spread: spread 5
        // at 90 degrees gives about x 0 and z 5.
        const int r = ActorRandom() % 360;
        ring.pointA.x = spread * g_cosTable[r];
        ring.pointA.z = spread * g_sinTable[r];
        ring.radius = 0.15f + Rand(11) * 0.015f;
        ring.tilt = 90;
        // An offset relative to the effect, not a world position. Round the owner the field keeps
        // its default from the reset above.
        if (atTarget) ring.pointC = m_target - m_pos;
    }
}

void CEffect::Script718(const char* texture, int type) { LightPillars(texture, type, false); }

void CEffect::Script804(const char* texture, int type) { LightPillars(texture, type, true); }

void CEffect::Script726(const char* unused, int type) {
    (void)unused;
    FollowOwner();
    // Counting from frame 0, the frames 0, 8, 16 up to 96 pass, which makes thirteen batches.
    if (m_frame > 100 || m_frame % 8 != 0) return;
    CEffectPrimitive* p = SpawnOwnPrimitive(kSnowKind);
    if (!p) return;
    SetPrimitiveTextures(*p, kSnowTextures, 2);
    p->m_size = 0.0f;
    p->m_pos = m_pos;
    static constexpr std::uint8_t kKinds[] = {11, 1, 1, 13};
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = 0;
        ring.radius = 1.5f + Rand(6) * 0.1f;
        ring.segValue[8] = 0.0f;
        ring.alpha = 0;
        const float f = Rand(41);
        const int r = ActorRandom() % 360;
        const float up = Rand(31);
        // Each record starts 0 to 40 units from the effect in a random direction, with y from 6 to
        // 36 below m_pos.y in value.
        ring.pointA = {m_pos.x + f * g_cosTable[r], m_pos.y - 6.0f - up, m_pos.z + f * g_sinTable[r]};
        ring.startAngle = 0;
        ring.segValue[1] = 0.0f;
        ring.segValue[2] = 0.1f + Rand(20) * 0.01f;
        ring.arc = 0;
        ring.segDone[0] = 0;
        ring.segDone[1] = 1;
        // The range test protects the table index. Type 0 gives 11, types 1 and 2 give 1, type 3
        // gives 13; for other types the field stays as the spawn left it.
        if (type >= 0 && type <= 3) ring.segDone[2] = kKinds[type];
        ring.segValue[7] = 0.0f;
    }
}
