// Ground waves, twirls, drifting marks, floating icons, orbiting torches and
// torch auras: one primitive per call on the effect's first frame.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

// Spawns one primitive per effect and describes its look through up to four rings. The scripts
// share one path: follow the owner on every call, stop unless the frame is 0, spawn with a
// texture, then fill the rings, largely through effect_kit helpers. Where AllRingsOff is used it
// has to come before Ring, which switches single rings back on. The type chooses values here and
// in several scripts is also stored in the primitive or its rings.
constexpr int kWaveKind = 90, kTwirlKind = 50, kMarkKind = 48, kIconKind = 47, kTorchKind = 133, kSnowKind = 134,
              kTorchAuraKind = 128;

// Rings 0 and 1 use the inner fields, rings 2 and 3 the outer ones; the second ring of each pair
// adds one step.
struct WaveRow {
    int type;
    float innerHeight;
    int innerAlpha, innerFacing;  // facing -1: the life-bound L
    float innerValue;
    float outerHeight, outerRadius, outerRadiusStep, outerValue, outerValue3;
    int outerFacing;
};
// Types 0 and 1 interleave: outer radii 0 and 53.2 against 26.6 and 79.8, an even spacing of 26.6.
// Types 10 and 11, and 20 and 21, do the same with 15.1.
constexpr WaveRow kWaveRows[] = {
    {0, 30.0f, 65, 2415, 12.5f, 32.0f, 0.0f, 53.2f, 13.3f, 26.6f, 2415},
    {1, 20.0f, 32, 2385, 14.0f, 22.0f, 26.6f, 53.2f, 14.8f, 26.6f, 2415},
    {10, 30.0f, 65, -1, 7.0f, 32.0f, 0.0f, 30.2f, 7.8f, 18.6f, -1},
    {11, 20.0f, 32, -1, 8.5f, 22.0f, 15.1f, 30.2f, 9.3f, 18.6f, -1},
    {20, 30.0f, 65, 2170, 7.0f, 32.0f, 0.0f, 30.2f, 7.8f, 18.6f, 2170},
    {21, 20.0f, 32, 2140, 8.5f, 22.0f, 15.1f, 30.2f, 9.3f, 18.6f, 2170},
};

// Heading from the target to the effect, turned by the extra degrees and wrapped to 0-359.
int TiltFromTarget(const C3dVector& pos, const C3dVector& target, int extra) {
    // The loop below can just lower the value, so a negative sum would stay negative; the callers
    // add 160 to 200. For example, 300 + 180 = 480 ends as 120.
    int tilt = effect_kit::Heading(pos.x - target.x, pos.z - target.z) + extra;
    while (tilt >= 360) tilt -= 360;
    return tilt;
}

}  // namespace

void CEffect::Script374(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kWaveKind, texture);
    if (!p) return;
    const std::int8_t c = static_cast<std::int8_t>(type);
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    // The cap keeps the value within the 16-bit facing. A life of 600 gives 510; any life above
    // 30000 gives 30000.
    const int bound = m_life > 30000 ? 30000 : m_life - 90;
    // Stays null for a type that has no row; its rings then get the type in segValue[4] and none
    // of the wave values.
    const WaveRow* row = nullptr;
    for (const WaveRow& r : kWaveRows)
        if (r.type == c) row = &r;
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        ring.segValue[4] = static_cast<float>(c);
        if (!row) continue;
        const bool inner = k < 2;
        const float step = static_cast<float>(inner ? k : k - 2);
        if (inner) {
            ring.height = row->innerHeight + step;
            ring.alpha = static_cast<std::int16_t>(row->innerAlpha);
            // -1 in the row selects the bound taken from the life; the other rows carry a fixed
            // value.
            ring.facing = static_cast<std::int16_t>(row->innerFacing < 0 ? bound : row->innerFacing);
            ring.segValue[0] = ring.segValue[1] = 0.4f * step + row->innerValue;
        } else {
            ring.height = row->outerHeight + step;
            ring.alpha = 15;
            ring.radius = row->outerRadiusStep * step + row->outerRadius;
            ring.segValue[0] = ring.segValue[1] = row->outerValue;
            ring.segValue[3] = row->outerValue3;
            ring.facing = static_cast<std::int16_t>(row->outerFacing < 0 ? bound : row->outerFacing);
        }
    }
}

void CEffect::Script280(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kTwirlKind, texture);
    if (!p) return;
    // m_size holds the signed type here, where the other scripts set it to 0.
    p->m_size = static_cast<float>(static_cast<std::int8_t>(type));
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    // The draws are stored one by one first, because C++ leaves the evaluation order of function
    // arguments open. Heights run from 25 to 34, alpha from 41 to 50.
    const float height = 25.0f + static_cast<float>(R(10));
    const int startAngle = R(360);
    const int alpha = 50 - R(10);
    effect_kit::SetWall(ring, 315, height, startAngle, alpha, 0.0f, 90);
    ring.facing = static_cast<std::int16_t>(R(360));
    ring.pointA.y = 0.0f;
    effect_kit::ClearSegments(ring);
}

void CEffect::Script277(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kMarkKind, texture);
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    p->m_size = 0.0f;
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = p->m_ring[k];
        C3dVector& pos = ring.pos;
        // Paired with pos as the end of the mark's path; types 0 to 4 set both, in x and z alone.
        C3dVector& to = ring.pointA;
        if (t == 0) {
            effect_kit::Ring(*p, k);
            ring.arc = static_cast<std::int16_t>(R(360));
            // Type 0 scatters the starts over -20 to 19 on both axes and gives them all the end 0,
            // 0.
            pos.x = static_cast<float>(R(40) - 20);
            pos.z = static_cast<float>(R(40) - 20);
            to.x = to.z = 0.0f;
            ring.alpha = 15;
        } else if (t == 1 || t == 2) {
            effect_kit::Ring(*p, k);
            ring.arc = static_cast<std::int16_t>(R(360));
            ring.alpha = 50;
            ring.segValue[0] = static_cast<float>(t);
            if (k < 2) {
                // Start and end mirror each other through the centre: x = 2, z = -3 ends at x =
                // -2, z = 3. Rings 2 and 3 swap the axes, so the two pairs cross.
                pos.x = static_cast<float>(R(7) - 3);
                pos.z = -3.0f;
                to.x = -pos.x;
                to.z = 3.0f;
            } else {
                pos.x = -3.0f;
                pos.z = static_cast<float>(R(7) - 3);
                to.x = 3.0f;
                to.z = -pos.z;
            }
        } else if (t == 3 || t == 4) {
            // Types 3 and 4 use two paths at right angles, ring 0 along x and ring 1 along z. The
            // ring is set up by hand here so that rings 2 and 3 can be left inactive.
            ring.active = k < 2 ? 1 : 0;
            ring.age = 0;
            ring.arc = static_cast<std::int16_t>(R(360));
            ring.alpha = 100;
            ring.segValue[0] = static_cast<float>(t);
            pos.x = k == 0 ? 6.0f : 0.0f;
            pos.z = k == 0 ? 0.0f : -6.0f;
            to.x = k == 0 ? -6.0f : 0.0f;
            to.z = k == 0 ? 0.0f : 6.0f;
        }
    }
}

void CEffect::Script278(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    static const char* const kGems[3] = {"effect\\레드젬스톤.bmp", "effect\\블루젬스톤.bmp", "effect\\옐로우젬스톤.bmp"};
    // Declared outside the branch that fills it, since texture may still point into it at the
    // spawn below. The formatted name takes 19 characters plus the terminator.
    char spell[32];
    // Types 5, 2 and 8 ignore the texture passed in and draw one of their own.
    if (t == 5) texture = kGems[R(3)];
    else if (t == 2) texture = R(2) == 0 ? "effect\\melody_a.bmp" : "effect\\melody_b.bmp";
    else if (t == 8) {
        std::snprintf(spell, sizeof spell, "effect\\spell_%02d.bmp", R(8) + 1);
        texture = spell;
    }
    CEffectPrimitive* p = SpawnRingPrimitive(kIconKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = t == 1 ? 5.0f : t == 4 ? 15.0f : t == 6 ? 8.0f : t == 9 ? 1.5f : 3.0f;
    ring.alpha = 200;
    ring.pointA.x = m_pos.x;
    ring.pointA.z = m_pos.z;
    ring.pos.y = m_pos.y - 6.0f;
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.arc = 45;
    ring.segValue[7] = ring.segValue[8] = 0.0f;
    ring.segDone[0] = 0;
    // 2 is the default; the switch below replaces it for types 3, 5, 6, 7 and 9.
    ring.segDone[2] = 2;
    switch (t) {
    case 4: ring.segValue[9] = 10.0f; break;
    case 2:
        for (int k = 1; k < 4; ++k) effect_kit::Ring(*p, k).alpha = 0;
        break;
    case 3: ring.segDone[2] = 3; break;
    case 5:
    case 6: ring.segDone[2] = 4; break;
    case 7: ring.segDone[2] = 7; break;
    case 9:
        ring.segDone[2] = 9;
        ring.segDone[3] = 6;
        break;
    default: break;
    }
}

void CEffect::Script787(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kTorchKind, "effect\\torch_red01.bmp");
    if (!p) return;
    effect_kit::SetNumberedTextures(*p, "effect\\torch_red", 13, ".bmp");
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = 12.0f;
    ring.pos.y = m_pos.y - 12.0f;
    ring.segDone[2] = 4;
    ring.segValue[10] = 0.0f;
    ring.arc = 135;
    ring.segValue[8] = 0.0f;
    ring.alpha = 0;
    p->m_offset = m_target;
    // The heading runs from the target to the effect, so 180 turns it round to face the target.
    ring.tilt = static_cast<std::int16_t>(TiltFromTarget(m_pos, m_target, 180));
    ring.pointA.x = m_target.x;
    // Copies the ring's own height, so ring.pos.y has to be set before this; the target's y plays
    // no part.
    ring.pointA.y = ring.pos.y;
    ring.pointA.z = m_target.z;
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.segDone[0] = 0;
    ring.segDone[4] = static_cast<std::uint8_t>(type);
}

void CEffect::Script928(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSnowKind, "effect\\E9_snow.tga");
    if (!p) return;
    effect_kit::SetTextures(
        *p, {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"});
    p->m_size = 0.0f;
    p->m_offset = m_target;
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        ring.radius = 2.5f + static_cast<float>(R(21)) * 0.08f;
        ring.pos.y = m_pos.y - 12.0f;
        ring.segDone[2] = static_cast<std::uint8_t>(R(4));
        ring.segValue[10] = 0.0f;
        ring.arc = static_cast<std::int16_t>(R(360));
        ring.segValue[8] = 0.0f;
        ring.alpha = 0;
        // 160 to 200 in place of a fixed 180 fans the rings up to 20 degrees to either side of the
        // direction to the target.
        ring.tilt = static_cast<std::int16_t>(TiltFromTarget(m_pos, m_target, 160 + R(41)));
        ring.pointA.x = m_target.x;
        ring.pointA.y = ring.pos.y;
        ring.pointA.z = m_target.z;
        ring.startAngle = static_cast<std::int16_t>(R(360));
        ring.segDone[0] = 3;
        ring.segDone[4] = static_cast<std::uint8_t>(type);
        // Ranges from 40 to 60, drawn separately for each ring.
        ring.segDone[5] = static_cast<std::uint8_t>(60 - R(21));
    }
}

void CEffect::Script689(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    // A type without a texture set has nothing to draw: it spawns nothing.
    if (t < 0 || t > 4) return;
    // A starting texture: each case of the switch below installs its own set.
    CEffectPrimitive* p = SpawnRingPrimitive(kTorchAuraKind, "effect\\dust01.bmp");
    if (!p) return;
    switch (t) {
    case 0: effect_kit::SetNumberedTextures(*p, "effect\\dust", 9, ".bmp"); break;
    case 1: effect_kit::SetNumberedTextures(*p, "effect\\torch_red", 13, ".bmp"); break;
    case 2: effect_kit::SetNumberedTextures(*p, "effect\\torch_green", 13, ".bmp"); break;
    case 3: effect_kit::SetNumberedTextures(*p, "effect\\torch_violet", 13, ".bmp"); break;
    // Type 4 lands here, since the range test above lets through just 0 to 4.
    default:
        effect_kit::SetTextures(*p, {"effect\\lord_stick_a.bmp", "effect\\lord_stick_b.bmp", "effect\\lord_stick_c.bmp",
                                     "effect\\lord_stick_e.bmp", "effect\\lord_stick_f.bmp", "effect\\lord_stick_g.bmp",
                                     "effect\\lord_stick_h.bmp", "effect\\lord_stick_plazma_a.bmp",
                                     "effect\\lord_stick_plazma_b.bmp", "effect\\lord_stick_plazma_c.bmp",
                                     "effect\\lord_blast_stick_a.bmp"});
        break;
    }
    p->m_size = 0.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    // A positive first parameter overrides the radius; zero or less falls back to 20.
    ring.radius = m_param[0] > 0.0f ? m_param[0] : 20.0f;
    ring.pos.y = m_pos.y - 10.0f;
    ring.segDone[2] = 4;
    ring.arc = t == 4 ? 120 : 135;
    ring.segValue[10] = t == 4 ? 1.0f : 0.0f;
    ring.segValue[8] = 0.0f;
    ring.alpha = t == 0 ? 100 : 130;
    ring.pointA.x = m_pos.x;
    ring.pointA.z = m_pos.z;
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.segDone[0] = 0;
    ring.segDone[4] = static_cast<std::uint8_t>(t);
}
