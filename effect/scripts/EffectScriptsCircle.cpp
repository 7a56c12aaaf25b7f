// Magic circles staged over several frames: columns of rings with rising
// sparkles, flat portal rings that pulse out and whirls of cloud arcs.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

// Stages magic circles by frame number: a script tests m_frame, spawns a primitive on the frames
// it cares about, fills its four rings and leaves their movement to the primitive's kind. The
// local helpers hold the ring layouts for columns, portals and cloud arcs, and the scripts pass in
// heights, radii and facing values. Progress is kept in m_frame alone, so a stage whose frame does
// not come up is not made up later. A failed spawn ends that call, but the stages of later frames
// still run.
constexpr int kColumnKind = 60, kPortalKind = 63, kWhirlKind = 62;

// A column ring: on, flat, closed, dark and cleared.
EffectRing& ColumnRing(CEffectPrimitive& p, int k, float height, int startAngle, float radius, int tilt,
                       int facing) {
    EffectRing& ring = effect_kit::Ring(p, k);
    effect_kit::SetWall(ring, 360, height, startAngle, 0, radius, tilt);
    ring.facing = static_cast<std::int16_t>(facing);
    ring.pointA.y = 0.0f;
    effect_kit::ClearSegments(ring);
    return ring;
}

// Three flat portal rings that start 10 (or 20) frames apart; the fourth is off and carries the mode.
void PortalRings(CEffectPrimitive& p, int facing, int delay, int mode) {
    for (int k = 0; k < 3; ++k) {
        // The third argument is the ring's starting age, negative for a ring that waits: a delay
        // of 10 gives 0, -10 and -20, a delay of 20 gives 0, -20 and -40.
        EffectRing& ring = effect_kit::Ring(p, k, -delay * k);
        // Start angles 0, 25 and 50 with tilts 2, 3 and 4 keep the three rings from coinciding.
        effect_kit::SetWall(ring, 360, 6.001f, 25 * k, 0, 0.0f, 2 + k);
        ring.facing = static_cast<std::int16_t>(facing);
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring, 1);
    }
    EffectRing& last = p.m_ring[3];
    last.active = 0;
    last.age = 0;
    last.facing = static_cast<std::int16_t>(mode);
}

// Four cloud arcs filled with 1.5.
void CloudArcs(CEffectPrimitive& p, const float (&heights)[4], const float (&radii)[4], int facing) {
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(p, k);
        // Four arcs of 30 degrees start at 0, 90, 180 and 270, which leaves 60 degrees open
        // between neighbours.
        effect_kit::SetWall(ring, 30, heights[k], 90 * k, 0, radii[k], 90);
        ring.facing = static_cast<std::int16_t>(facing);
        effect_kit::ClearSegments(ring, 0, 1.5f);
    }
}


// The portal of three pulsing rings.
void PortalPrimitive(CEffect& e, const char* texture, float size) {
    CEffectPrimitive* p = effect_kit::Spawn(e, kPortalKind, texture);
    if (!p) return;
    p->m_size = size;
    PortalRings(*p, 100, 10, 1);
}

}  // namespace

// Builds the main column at frame 0 for any type. Types 0 and 1 then add sparkles, and type 1 also
// gets a second column at frame 1 and a second run of sparkles; the other types do nothing more
// than follow the owner.
void CEffect::Script253(const char* texture, int type) {
    FollowOwner();
    // The type is cut to a signed byte before any comparison, so 256 counts as 0 and 255 as -1.
    const std::int8_t t = static_cast<std::int8_t>(type);
    if (m_frame == 0) {
        CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, texture);
        if (!p) return;
        p->m_size = t == 2 ? 4.0f : 9.0f;
        const int facing = t != 0 ? 40 : 60;
        const float low = t != 0 ? 18.0f : 12.0f;
        ColumnRing(*p, 0, 60.0f, 0, 4.6f, 90, facing);
        ColumnRing(*p, 1, 60.0f, 180, 5.0f, 90, facing);
        ColumnRing(*p, 2, low, R(360), 5.0f, 50, facing);
        ColumnRing(*p, 3, low, R(360), 5.2f, 48, facing);
        if (t == 0 || t == 1) PlayEffectWave("_heal_effect.wav");
        return;
    }
    if (t != 0 && t != 1) return;
    // Frame 0 has already returned above, so this fires at frames 6, 12 and so on up to 48, eight
    // times in all.
    if (m_frame <= 50 && m_frame % 6 == 0) effect_kit::HealSparkle(*this, true, 2.0f, t == 1 ? 0.6f : 0.4f, 1);
    if (t != 1) return;
    if (m_frame == 1) {
        CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, "effect\\alpha_down.tga");
        if (!p) return;
        p->m_size = 9.0f;
        ColumnRing(*p, 0, 90.0f, 0, 4.2f, 90, 40);
        ColumnRing(*p, 1, 90.0f, 90, 4.3f, 90, 40);
        ColumnRing(*p, 2, 10.0f, R(360), 5.3f, 46, 30);
        ColumnRing(*p, 3, 10.0f, R(360), 5.4f, 44, 30);
    }
    // The remainder 2 shifts this run against the one above: it fires at frames 2, 11, 20, 29, 38
    // and 47.
    if (m_frame <= 50 && m_frame % 9 == 2) effect_kit::HealSparkle(*this, true, 2.4f, 0.4f, 1);
}


void CEffect::Script316() {
    // Frame 0 passes this test too, so the owner's position is taken before the portal is spawned
    // below. Between multiples of 14 the effect keeps the position it last took.
    if (m_frame % 14 == 0) {
        FollowOwner();
        PlayEffectWave("effect\\EF_ReadyPortal.wav");
    }
    if (m_frame == 0) PortalPrimitive(*this, "effect\\ring_blue.tga", 5.0f);
}

void CEffect::Script754() {
    // A new portal starts at frames 0, 100, 200 and so on for as long as the effect runs; the
    // owner is not followed here.
    if (m_frame % 100 == 0) PortalPrimitive(*this, "effect\\ring_white.tga", 16.0f);
}

// Spawns one whirl of four arcs at frame 0. The type picks its size, heights and radii, and any
// type other than 1, 2 or 3 takes the default shape.
void CEffect::Script389(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kWhirlKind, "effect\\cloud11.tga");
    if (!p) return;
    const std::int8_t a = static_cast<std::int8_t>(type);
    p->m_size = a == 1 ? 8.0f : 5.0f;
    for (int b = 0; b < 4; ++b) {
        EffectRing& ring = effect_kit::Ring(*p, b);
        ring.arc = 30;
        ring.startAngle = static_cast<std::int16_t>(90 * b);
        ring.alpha = 0;
        ring.facing = a < 2 ? 1 : 2;
        ring.tilt = static_cast<std::int16_t>(80 + R(21));
        effect_kit::ClearSegments(ring, 0, 1.0f);
        const float step = static_cast<float>(b);
        // Cases 2 and 3 give fixed funnels: for case 2 the heights are 48, 43, 38 and 33 with
        // radii 14, 12, 10 and 8. Case 1 and the default grow by 2 in height per ring and draw a
        // random radius for each.
        switch (a) {
        case 1:
            ring.height = 3.0f + 2.0f * step;
            ring.radius = 2.5f + static_cast<float>(R(101)) * 0.01f;
            break;
        case 2:
            ring.height = 48.0f - 5.0f * step;
            ring.radius = 14.0f - 2.0f * step;
            break;
        case 3:
            ring.height = 28.0f - 5.0f * step;
            ring.radius = 6.0f - step;
            break;
        default:
            ring.height = 5.0f + 2.0f * step;
            ring.radius = 4.5f + static_cast<float>(R(101)) * 0.03f;
            break;
        }
    }
}

// Spreads its three parts over frames 0, 1 and 2: column, portal, whirl. Type 3 selects the red
// textures and the larger size, which all three parts share.
void CEffect::Script317(int type) {
    const bool red = static_cast<std::int8_t>(type) == 3;
    const float size = red ? 10.0f : 4.0f;
    if (m_frame == 0) {
        CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga");
        if (!p) return;
        p->m_size = size;
        constexpr float kRadius[3] = {4.0f, 3.0f, 2.0f};
        for (int k = 0; k < 3; ++k) {
            EffectRing& ring = ColumnRing(*p, k, 50.0f, R(360), kRadius[k], 90, 1400);
            // ColumnRing has already cleared the segments with the default mark, so this second
            // call must come after it for the mark 1 to stand.
            effect_kit::ClearSegments(ring, 1);
        }
        p->m_ring[3].active = 0;
    } else if (m_frame == 1) {
        FollowOwner();
        CEffectPrimitive* p = SpawnRingPrimitive(kPortalKind, red ? "effect\\ring_red.tga" : "effect\\ring_blue.tga");
        if (!p) return;
        p->m_size = size;
        PortalRings(*p, 3111, red ? 20 : 10, static_cast<std::int8_t>(type));
    } else if (m_frame == 2) {
        CEffectPrimitive* p = SpawnRingPrimitive(kWhirlKind, "effect\\cloud11.tga");
        if (!p) return;
        p->m_size = size;
        // Heights rise from 1.5 to 7.5 while radii shrink from 9 to 4.5, so the taller arcs sit
        // further in.
        CloudArcs(*p, {1.5f, 3.5f, 5.5f, 7.5f}, {9.0f, 7.5f, 6.0f, 4.5f}, 0);
    }
}

// A wider relative of Script317 without the portal stage: the column comes at frame 0, nothing at
// frame 1, and the whirl at frame 2.
void CEffect::Script561(int type) {
    const std::int8_t t = static_cast<std::int8_t>(type);
    const float size = t == 3 ? 10.0f : 4.0f;
    if (m_frame == 0) {
        CEffectPrimitive* p =
            SpawnRingPrimitive(kColumnKind, t == 3 ? "effect\\ring_red.tga" : "effect\\magic_violet.tga");
        if (!p) return;
        p->m_size = size;
        constexpr float kRadius[3] = {7.0f, 5.5f, 4.0f};
        for (int k = 0; k < 3; ++k) {
            // Type 1 passes -1 as facing where the other types pass 1400, so this field carries a
            // setting for the primitive and not simply an angle.
            EffectRing& ring = ColumnRing(*p, k, 80.0f, R(360), kRadius[k], 90, t == 1 ? -1 : 1400);
            effect_kit::ClearSegments(ring, 3);
        }
        p->m_ring[3].active = 0;
    } else if (m_frame == 2) {
        CEffectPrimitive* p = SpawnRingPrimitive(kWhirlKind, "effect\\cloud11.tga");
        if (!p) return;
        p->m_size = size;
        CloudArcs(*p, {2.5f, 5.0f, 7.5f, 10.0f}, {13.0f, 11.0f, 9.0f, 8.0f}, 3);
    }
}
