// A warp portal, a ring dome with drifting particles, a dark dome and glass
// walls (the last together with the effect's STR animation).
#include <cstring>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"
#include "engine/math/Matrix.h"

using effect_kit::R;

namespace {

// Builds portals, domes and glass walls from ring primitives, one layer per chosen frame.
// DomeRings and WallRings hold the shared layouts: Script321 and Script487 use the same dome with
// different kinds and sizes, Script315 and Script754B the same walls. Script321 also lays a flat
// ring under its dome and keeps adding drifting particles, while Script315 steps the STR animation
// on every call.
constexpr int kColumnKind = 60, kDomeKind = 65, kDarkDomeKind = 107, kFlatRingKind = 12, kParticleKind = 7;
constexpr int kWallFacing = 3080;

// The dome's rings of its first (layer 0) and second (layer 1) frame.
void DomeRings(CEffectPrimitive& p, int layer) {
    constexpr int kStart[4] = {270, 0, 90, 180};
    // The first index is the layer, so callers must pass 0 or 1; they do so by calling at frames 1
    // and 2 with m_frame - 1.
    constexpr int kTilt[2][4] = {{53, 60, 55, 50}, {52, 59, 54, 49}};
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(p, k);
        // Layer 0 has radii 2.5, 5, 7.5 and 10, and layer 1 lies 0.2 further out. With one degree
        // more start angle and one less tilt, the layers stay just apart.
        const float radius = 2.5f * static_cast<float>(k + 1) + 0.2f * static_cast<float>(layer);
        effect_kit::SetWall(ring, 360, radius, kStart[k] + layer, 0, radius, kTilt[layer][k]);
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
}

// Three wall rings of a glass wall; the fourth is off.
void WallRings(CEffectPrimitive& p, const float (&heights)[3], const float (&radii)[3], int tilt) {
    for (int k = 0; k < 3; ++k) {
        EffectRing& ring = effect_kit::Ring(p, k);
        effect_kit::SetWall(ring, 360, heights[k], R(360), 0, radii[k], tilt);
        ring.facing = kWallFacing;
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
    p.m_ring[3].active = 0;
}

}  // namespace

void CEffect::Script344() {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_Portal.wav", -150.0f);
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, "effect\\ring_blue.tga");
    if (!p) return;
    p->m_size = 4.0f;
    // The first two rings form a wall 30 high, the other two a nearly flat rim 4 high at its foot.
    constexpr float kHeight[4] = {30.0f, 30.0f, 4.0f, 4.0f}, kRadius[4] = {3.7f, 3.4f, 3.6f, 3.7f};
    constexpr int kTilt[4] = {90, 90, 10, 5};
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        effect_kit::SetWall(ring, 360, kHeight[k], R(360), 0, kRadius[k], kTilt[k]);
        ring.facing = 1400;
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring, 2);
    }
}

// Frame 0 lays the ground ring, frames 1 and 2 add the two dome layers, and every tenth frame, 0
// included, releases a particle.
void CEffect::Script321(const char* texture) {
    if (m_frame == 99999998) m_frame = 0;
    if (m_frame == 0) {
        CEffectPrimitive* p = SpawnPrimitive(kFlatRingKind, 0.0f, 0.0f, 0.0f);
        // A failed spawn is skipped without returning, because the particle below is still due in
        // this frame.
        if (p) {
            p->m_life = 99999999;
            p->m_flags |= 0x1;
            p->m_radius = 15.0f;
            p->m_ownerOffset.y -= 1.5f;
            p->m_pitch = 90.0f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 128.0f;
            // A tenth of the maximum is 12.8, so ten steps lead from 0 to 128; m_alphaMax must be
            // set first.
            p->m_alphaSpeed = 0.1f * p->m_alphaMax;
            p->m_fadeOutStart = p->m_life - 10;
            p->SetSingleTexture("effect\\alpha_down.tga");
        }
    } else if (m_frame == 1 || m_frame == 2) {
        FollowOwner();
        CEffectPrimitive* p = SpawnRingPrimitive(kDomeKind, texture);
        if (p) {
            p->m_size = m_frame == 1 ? 11.0f : 4.0f;
            DomeRings(*p, m_frame - 1);
        }
    }
    if (m_frame % 10 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kParticleKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    // The integer division yields whole steps: a draw of 50 gives radius 4.5, a draw of 150 gives
    // 5.25.
    p->m_radius = 4.5f + 0.75f * static_cast<float>(R(200) / 100);
    p->m_radiusSpeed = 0.0005f;
    p->m_life = 70;
    p->m_heading = static_cast<float>(R(360));
    const bool left = R(2) == 0;
    const float turn = static_cast<float>(R(11)) * 0.1f;
    // Both directions get the same range of speeds: a turn of 0.4 gives 2.1 one way and -2.1 the
    // other.
    p->m_turnSpeed = left ? 2.5f - turn : turn - 2.5f;
    p->m_fallSpeed = -0.3f;
    // The acceleration opposes the speed and takes away two thirds of it over the life: -0.3 / 70
    // * -2/3 is about 0.00286, and 70 steps of it bring -0.3 to -0.1.
    p->m_fallAccel = p->m_fallSpeed / static_cast<float>(p->m_life) * (-2.0f / 3.0f);
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(static_cast<int>(p->m_heading)));
    std::memcpy(p->m_matrix, m.Data(), sizeof p->m_matrix);
    // Multiplies the third matrix row by the radius and adds the translation, which places the
    // particle on a circle at its heading.
    p->m_ownerOffset = {p->m_radius * m.m20 + m.t0, p->m_radius * m.m21 + m.t1, p->m_radius * m.m22 + m.t2};
    p->m_size = 0.7f;
    // Integer division makes this 70 - 23 = 47.
    p->m_fadeOutStart = p->m_life - p->m_life / 3;
    p->SetSprRes("이팩트\\particle1.spr");
    p->SetActRes("이팩트\\particle1.act");
}

void CEffect::Script487(const char* texture) {
    FollowOwner();
    if (m_frame != 1 && m_frame != 2) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kDarkDomeKind, texture);
    if (!p) return;
    p->m_size = 12.0f;
    DomeRings(*p, m_frame - 1);
}

void CEffect::Script315(const char* texture) {
    FollowOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\EF_GlassWall.wav");
        CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, texture);
        if (p) {
            p->m_size = 10.0f;
            WallRings(*p, {34.0f, 37.0f, 40.0f}, {3.6f, 3.3f, 3.0f}, 90);
        }
    }
    // Outside the frame test and not skipped by a failed spawn, so the animation goes on without
    // the walls.
    StepStr(0.0f, -80.0f, 0.0f);
}

bool CEffect::Script754B(const char* texture, int flag) {
    FollowOwner();
    const bool low = static_cast<std::int8_t>(flag) == 1;
    // Walls are built at frames 0 and 30, and at frame 60 unless the flag is 1. Every path returns
    // true.
    if (m_frame != 0 && m_frame != 30 && !(m_frame == 60 && !low)) return true;
    if (m_frame == 30) PlayEffectWave("effect\\EF_GlassWall.wav");
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, texture);
    if (!p) return true;
    p->m_size = 16.0f;
    if (m_frame == 0) WallRings(*p, {13.0f, 14.0f, 15.0f}, {3.6f, 3.3f, 3.0f}, 25);
    else if (m_frame == 30 && low) WallRings(*p, {24.0f, 27.0f, 30.0f}, {3.6f, 3.3f, 3.0f}, 90);
    else if (m_frame == 30) WallRings(*p, {34.0f, 37.0f, 40.0f}, {3.6f, 3.3f, 3.0f}, 90);
    else WallRings(*p, {74.0f, 77.0f, 80.0f}, {1.3f, 1.0f, 0.7f}, 90);
    return true;
}
