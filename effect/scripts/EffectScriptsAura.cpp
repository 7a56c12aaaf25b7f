// The lasting shapes around an owner: ring auras, magic circles on the
// ground, rising light columns, shock rings and groups of drifting sparks
// and bolts. Each follows its owner and spawns one primitive on its first
// step, whose ring records it fills; the primitive's kind moves and draws them.
#include <algorithm>
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"

namespace {

// The scripts here share one shape: follow the owner on every step, leave unless the frame is 0,
// spawn one primitive and fill its ring records. Two unions of use matter: segValue holds angles
// from its start and settings in later slots, and the y fields of pos, pointA, pointC and pointB
// serve as four independent heights. Three scripts call EndlessRestart before the frame test, so
// that a wrapped frame counter spawns the primitive again. After the spawn step, the scripts just
// keep the effect on its owner.
constexpr int kRingAuraKind = 23, kCircleKind = 26, kSparkKind = 27, kBandKind = 28, kSparkGroupKind = 29;
constexpr int kColumnKind = 35, kShockKind = 88, kColumnKind2 = 99, kBoltKind = 109, kBoltsKind = 111;
constexpr int kSparkKind2 = 130;
constexpr std::int32_t kEndlessFrame = 99999998, kEndlessLife = 99999999;
constexpr const char* kWhiteLight = "effect\\whitelight.tga";
constexpr const char* kColumnTextures[] = {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                           "effect\\super4.bmp", "effect\\super5.bmp"};

float Rand(int modulo) { return static_cast<float>(ActorRandom() % modulo); }
// The result runs from -shift to modulo - 1 - shift: 41 and 20 give -20 to 20, while 15 and 8 give
// the uneven range -8 to 6.
float RandAround(int modulo, int shift) { return static_cast<float>(ActorRandom() % modulo - shift); }

// The lasting ones start again at their last frame instead of ending.
void EndlessRestart(CEffect& e) {
    // The test is for equality with the frame just below the endless life, so it must run on every
    // step; a step that skipped this frame would miss the restart.
    if (e.m_frame == kEndlessFrame) {
        e.m_frame = 0;
        e.m_life = kEndlessLife;
    }
}

// Rising columns of light: up to four records of four columns each, over the five "super" textures.
void StartColumns(CEffectPrimitive& p, int count, int mode, float radius, const int (&bases)[4], bool aged) {
    // The count is set before AllocTextures, which sizes the array from it. The five names replace
    // the single texture given at the spawn.
    p.m_texCount = static_cast<int>(std::size(kColumnTextures));
    p.AllocTextures();
    for (int i = 0; i < p.m_texCount; ++i) p.m_textures[i] = g_texMgr.GetTexture(kColumnTextures[i], true);
    // Records beyond the count must be switched off here, because the loop below touches just
    // those in use. A count of 0 or less leaves the primitive without columns.
    for (EffectRing& ring : p.m_ring) ring.active = 0;
    for (int r = 0; r < std::min(count, kRingsPerPrimitive); ++r) {
        EffectRing& ring = p.m_ring[r];
        ring.active = 1;
        if (aged) ring.age = 0;
        ring.radius = radius;
        // The four columns of a record start at the y of pos, pointA, pointC and pointB, in that
        // order, with C before B; the helpers for drifts and heights use the same order.
        float* start[4] = {&ring.pos.y, &ring.pointA.y, &ring.pointC.y, &ring.pointB.y};
        for (int g = 0; g < 4; ++g) {
            // Column g owns four consecutive slots: column 2 has 10 in slot 8, its base in 9, a
            // draw of 0 to 4 in 10 and an angle in 11. Four columns therefore fill slots 0 to 15.
            ring.segValue[4 * g] = 10.0f;
            ring.segValue[4 * g + 1] = static_cast<float>(bases[g]);
            ring.segValue[4 * g + 2] = Rand(5);
            ring.segValue[4 * g + 3] = Rand(360);
            *start[g] = -Rand(10);
        }
        ring.segDone[4] = static_cast<std::uint8_t>(mode);
    }
}

// The drifts of a spark record: m_spawnPos, m_origin, m_extra and (m_valueA, m_valueC), x and z each.
void SetDrifts(EffectRing& ring, float (*draw)(int), int index) {
    float* x[4] = {&ring.pos.x, &ring.pointA.x, &ring.pointC.x, &ring.pointB.x};
    float* z[4] = {&ring.pos.z, &ring.pointA.z, &ring.pointC.z, &ring.pointB.z};
    *x[index] = draw(0);
    *z[index] = draw(1);
}

// Entry i lands in the same vector that SetDrifts fills for index i, so the two together place one
// spark.
void SetHeights(EffectRing& ring, const float (&heights)[4]) {
    ring.pos.y = heights[0];
    ring.pointA.y = heights[1];
    ring.pointC.y = heights[2];
    ring.pointB.y = heights[3];
}

// Fills from slot 0 upwards, so a caller that keeps settings in later slots must pass a count that
// stops before them.
void SetAngles(EffectRing& ring, int count) {
    for (int i = 0; i < count; ++i) ring.segValue[i] = Rand(360);
}

}  // namespace

void CEffect::Script201(const char* texture, int type) {
    FollowOwner();
    // Must come before the frame test: the restart sets the frame to 0, and that same step then
    // spawns a fresh primitive.
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = type == 1 ? 15.0f : type == 2 ? 17.0f : type == 3 ? 18.0f : 4.0f;
    for (int r = 0; r < 2; ++r) {
        EffectRing& ring = p->m_ring[r];
        ring.active = 1;
        ring.radius = type == 3 ? 24.0f : 15.0f;
        // The two records start half a turn apart, at 0 and 180.
        ring.tilt = static_cast<std::int16_t>(180 * r);
        ring.alpha = 200;
        ring.segValue[0] = -1.0f;
    }
}

void CEffect::Script650C(const char* texture) {
    // Unlike Script201 there is no restart here, so this one ends with the life it was given.
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    for (int r = 0; r < 2; ++r) {
        EffectRing& ring = p->m_ring[r];
        ring.active = 1;
        ring.radius = 46.0f;
        ring.tilt = static_cast<std::int16_t>(180 * r);
        ring.alpha = 25;
        ring.segValue[0] = -1.0f;
    }
}

void CEffect::Script650(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kRingAuraKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    const float radii[3] = {12.9f, 13.1f, 13.3f};
    const float peaks[3] = {15.0f, 13.0f, 11.0f};
    for (int r = 0; r < 3; ++r)
        StartRing(p->m_ring[r], RingSetUp{50, 315, peaks[r], static_cast<std::int16_t>(90 * r),
                                           static_cast<std::int16_t>(55 - 5 * r), radii[r]});
    // Covers every record of the primitive, including those not started above, and comes after
    // StartRing so that the value set here stands.
    for (EffectRing& ring : p->m_ring) ring.facing = 1;
}

void CEffect::Script650B(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kCircleKind, texture);
    if (!p) return;
    const bool wide = type == 4 || type == 14;
    p->m_size = wide ? 111.0f : type == 5 ? 112.0f : 110.0f;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    if (type == 2 || type == 3) ring.radius = 40.0f;
    else if (wide) ring.radius = m_param[0] > 0.0f ? m_param[0] : 40.0f;
    else ring.radius = 30.0f;
    if (type == 0 || type == 2) {
        ring.alpha = 200;
        ring.segValue[0] = -0.5f;
    } else if (wide || type == 5) {
        ring.alpha = 250;
        ring.segValue[0] = -0.5f;
    } else {
        ring.startAngle = 358;
        ring.alpha = 50;
        ring.segValue[0] = -0.4f;
    }
    // The type is kept as a float in slot 4, clear of slot 0, which the branches above use.
    ring.segValue[4] = static_cast<float>(type);
}

void CEffect::Script203(int count, int mode) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, kColumnTextures[0]);
    // Passing false leaves the records' ages as the spawn set them, whereas Script418 resets them
    // to 0.
    if (p) StartColumns(*p, count, mode, 3.5f, {70, 130, 190, 250}, false);
}

void CEffect::Script418(int count, int mode) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind2, kColumnTextures[0]);
    if (!p) return;
    p->m_size = 0.0f;
    StartColumns(*p, count, mode, 2.0f, {40, 80, 120, 160}, true);
}

void CEffect::Script365B(const char* texture, int delay, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kShockKind, texture);
    if (!p) return;
    switch (type) {
    case 1: p->m_size = 101.0f; break;
    case 2: p->m_size = 102.0f; break;
    case 3: p->m_size = 111.0f; break;
    case 4: p->m_size = 113.0f; break;
    case 10: p->m_size = 114.0f; break;
    // Other types keep the size the primitive came with.
    default: break;
    }
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    // The record starts its life at this age, so the delay shifts whatever the kind times by age.
    ring.age = delay;
    if (type == 3) {
        ring.radius = 13.0f;
        // Type 3 varies from -5 down to -10 in whole steps; the others use the fixed -5.
        ring.segValue[0] = -5.0f - Rand(6);
    } else {
        ring.radius = 15.0f;
        ring.segValue[0] = -5.0f;
    }
    ring.tilt = 0;
    ring.alpha = 0;
}

void CEffect::Script202(int type) {
    FollowOwner();
    EndlessRestart(*this);
    if (m_frame != 0) return;
    const char* texture = type == 3 ? "effect\\ghost.bmp" : type < 1 ? "effect\\freezing_circle.bmp" : kWhiteLight;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkGroupKind, texture);
    if (!p) return;
    p->m_size = type == 2 ? 7.0f : 0.0f;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        // The comparison is stored as 1 or 0: type 3 lights one record, types 7 and 8 two, the
        // rest all of them. Idle records are still filled below, which uses up random draws too.
        if (type == 3) ring.active = k == 0;
        else if (type == 7 || type == 8) ring.active = k < 2;
        else ring.active = 1;
        ring.height = type == 3 ? 0.6f : 0.15f;
        const bool wide = type == 1 || type == 4 || type == 5 || type == 6 || type >= 8;
        ring.radius = wide ? 2.4f : type == 3 ? 3.2f : 0.8f;
        for (int pair = 0; pair < 4; ++pair) {
            if (type == 3) SetDrifts(ring, [](int) { return RandAround(15, 8); }, pair);
            else if (type == 6) SetDrifts(ring, [](int axis) { return axis == 0 ? RandAround(35, 17) : 0.0f; }, pair);
            else SetDrifts(ring, [](int) { return 0.0f; }, pair);
        }
        if (type == 4) {
            SetHeights(ring, {-40.0f, -50.0f, -60.0f, -70.0f});
        } else if (type == 5 || type == 7) {
            SetHeights(ring, {0.0f, 0.0f, 0.0f, 0.0f});
        } else {
            float heights[4];
            // Type 6 draws from -40 to -79, the remaining types from 0 to 99. Type 8 takes this
            // path, although it shares its mode with 5 and 7, whose heights are 0.
            for (float& h : heights) h = type == 6 ? -Rand(40) - 40.0f : Rand(100);
            SetHeights(ring, heights);
        }
        SetAngles(ring, 16);
        switch (type) {
        case 1: ring.segDone[0] = 1; break;
        case 3: ring.segDone[0] = 11; break;
        case 4: ring.segDone[0] = 14; break;
        case 6: ring.segDone[0] = 16; break;
        case 5:
        case 7:
        case 8:
            // Types 5, 7 and 8 share mode 15 and are told apart by slot 5. Slots 1 to 4 are
            // cleared for this mode; the other modes leave them as they were.
            ring.segDone[0] = 15;
            std::fill(ring.segDone + 1, ring.segDone + 5, std::uint8_t{0});
            ring.segDone[5] = static_cast<std::uint8_t>(type);
            break;
        default: ring.segDone[0] = 0; break;
        }
    }
}

void CEffect::Script713(int type) {
    FollowOwner();
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkKind2, kWhiteLight);
    if (!p) return;
    p->m_size = 0.0f;
    const int records = type == 1 ? 1 : kRingsPerPrimitive;
    for (int k = 0; k < records; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        ring.height = 0.15f;
        ring.radius = 2.4f;
        // Type 1 keeps its first spark on the centre line and scatters the other three; the other
        // types scatter all four.
        if (type == 1) SetDrifts(ring, [](int) { return 0.0f; }, 0);
        else SetDrifts(ring, [](int) { return RandAround(41, 20); }, 0);
        for (int pair = 1; pair < 4; ++pair) SetDrifts(ring, [](int) { return RandAround(41, 20); }, pair);
        SetHeights(ring, {0.0f, 0.0f, 0.0f, 0.0f});
        SetAngles(ring, 16);
        // The clearing covers slots 0 to 14 and must come before the two writes below, or it would
        // wipe them.
        std::fill(std::begin(ring.segDone), std::begin(ring.segDone) + 15, std::uint8_t{0});
        ring.segDone[0] = static_cast<std::uint8_t>(type);
        ring.segDone[5] = type == 2 ? 10 : 8;
    }
}

void CEffect::Script651(const char* texture, int depth, int flag) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    // A depth of 3 gives -6, used for all four heights.
    const float height = -2.0f * static_cast<float>(depth);
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.height = 0.15f;
        ring.radius = 1.0f;
        SetAngles(ring, 8);
        for (int pair = 0; pair < 4; ++pair) SetDrifts(ring, [](int) { return 0.0f; }, pair);
        SetHeights(ring, {height, height, height, height});
        ring.segDone[0] = 1;
        // Of the flag's values, 2 alone is passed on; anything else counts as 0.
        ring.segDone[1] = flag == 2 ? 2 : 0;
    }
}

void CEffect::Script506(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBoltsKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    for (int k = 0; k < 2; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring.active = 1;
        ring.height = 0.07f;
        ring.radius = static_cast<float>(ActorRandom() % 11) * 0.1f + 1.0f;
        ring.age = 0;
        // The three points begin together at the target, so both bolts start with no length.
        ring.pos = m_target;
        ring.pointA = m_target;
        ring.pointC = m_target;
        // Twelve angles end at slot 11, just below the settings in slots 12 to 15.
        SetAngles(ring, 12);
        ring.segValue[12] = ring.segValue[13] = ring.segValue[14] = 0.0f;
        // Type 2 gets a fixed 4, type 3 a draw of 1 to 3, others 0.
        ring.segValue[15] = type == 2 ? 4.0f : type == 3 ? Rand(3) + 1.0f : 0.0f;
    }
}

void CEffect::Script503B(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBoltKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    EffectRing& ring = p->m_ring[0];
    ring.active = 1;
    ring.age = 0;
    ring.radius = 2.5f;
    // The bytes are copied as they are, so the slot holds the same bit pattern as the target's y
    // even if that is not an ordinary number.
    std::memcpy(&ring.segValue[10], &m_target.y, sizeof(float));
    ring.segValue[13] = ring.segValue[14] = ring.segValue[15] = 0.0f;
    // Just slots 0 to 3 are drawn, which leaves slot 10 and the zeros above intact although they
    // were written first.
    SetAngles(ring, 4);
    ring.pointB.x = 0.0f;
    ring.pos.x = -30.0f;
    ring.pos.y = -40.0f;
    ring.pos.z = 0.0f;
}
