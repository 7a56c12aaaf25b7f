// Orbiting orbs and ice sticks: a glowing camera-facing orb with a pulsing
// halo that circles its effect while it wobbles (138), and bluish bars that
// shoot out across the view and fade, drawn in front of the scene (141).
#include <algorithm>
#include <cmath>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Whole;
using primitive_kit::Shown;
using primitive_kit::RandMod;
using primitive_kit::LiveRecords;
using primitive_kit::Age;

namespace {

// A wandering angle steps toward its target; on reaching it, the next target lies the other way.
void Wander(float& current, float& target) {
    // The angle stops at 359 and at 0 and does not wrap, so it swings to and fro and gives a
    // smooth sine without jumps. The negated test in the other branch also turns NaN into 0.
    if (target > current) {
        current = std::min(current + 1.0f, 359.0f);
        if (current > target) target = static_cast<float>(RandMod(Whole(current)));
    } else {
        current -= 1.0f;
        if (!(current >= 0.0f)) current = 0.0f;
        if (current <= target) target = static_cast<float>(359 - RandMod(Whole(current)));
    }
}

// One look is used for the orb and one for its halo.
struct OrbLook {
    int red, green, blue;
    std::int16_t blend;  // 0 additive, 1 alpha
    std::uint8_t texture;
};

// The orb's and the halo's colour, blending and texture slot by type.
void OrbLooks(int type, OrbLook& orb, OrbLook& halo) {
    // Types 11 to 13 give both squares the same look, and their halo differs in size alone. A type
    // without a case of its own takes the blue orb with a yellow halo.
    switch (type) {
    case 10: orb = {255, 255, 255, 1, 0}, halo = {255, 20, 20, 0, 1}; break;
    case 11: orb = halo = {200, 200, 50, 0, 0}; break;
    case 12: orb = halo = {50, 50, 255, 0, 0}; break;
    case 13: orb = halo = {100, 150, 100, 0, 0}; break;
    default: orb = {0, 0, 255, 0, 0}, halo = {255, 255, 0, 0, 0}; break;
    }
}

// The four corners of a square of size s spun by the angle, at 90 degrees apart.
void SpunSquare(float s, int spin, C3dVector (&c)[4]) {
    for (int k = 0; k < 4; ++k) {
        const int a = WrapDegree(spin + 90 * k);
        c[k] = {s * g_cosTable[a], 0.0f, s * g_sinTable[a]};
    }
}

}  // namespace

// The place is built from three parts: a circle around the centre, a small wobble on the three
// axes, and a fixed height.
bool CEffectPrimitive::Process138() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    Age(ring);
    if (ring.age <= 100) ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + 2, 255));
    float* v = ring.segValue;
    for (int pair = 0; pair < 3; ++pair) Wander(v[2 * pair], v[2 * pair + 1]);
    const int type = ring.segDone[0];
    // Types from 10 up circle more slowly the higher they are: 10 moves in each step and 13 in one
    // of four. Types 1 to 9 move in every second step, type 0 in each.
    bool steps = true;
    if (type >= 10) steps = ring.age % (type - 9) == 0;
    else if (type >= 1) steps = ring.age % 2 == 0;
    if (steps) {
        v[6] += 1.0f;
        if (v[6] >= 360.0f) v[6] -= 360.0f;
    }
    // The flag in slot 10 makes the circle tighter, 5.5 against 7, and then sets the wobble to 0.7
    // whatever the type.
    const bool small = v[10] == 1.0f;
    const float w = small ? 0.7f : (type != 0 ? 0.5f : 1.0f);
    const float orbit = small ? 5.5f : 7.0f;
    // Sine on x and cosine on z make the circle. The wobble reads slot 0 for x, 2 for z and 4 for
    // y, and slot 7 is the height.
    ring.pointA.x = w * SinT(Whole(v[0])) + orbit * SinT(Whole(v[6]));
    ring.pointA.z = w * SinT(Whole(v[2])) + orbit * CosT(Whole(v[6]));
    ring.pointA.y = w * SinT(Whole(v[4])) + v[7];
    // The halo's pulse moves on by 5 to 9 degrees, so a round takes between 40 and 72 steps and
    // never beats quite evenly. One subtraction is enough to bring it back under 360.
    v[8] += static_cast<float>(5 + ActorRandom() % 5);
    if (v[8] >= 360.0f) v[8] -= 360.0f;
    return true;
}

void CEffectPrimitive::Render138(const C3dMatrix& view) {
    const EffectRing& ring = m_ring[0];
    if (ring.active != 1 || ring.alpha < 1) return;
    int count = 0;
    const int age = WrapDegree(ring.age);
    const int spin = WrapDegree(2 * age);
    const float pulse = SinT(Whole(ring.segValue[8])) * ring.radius * 0.05f;
    // The halo swells with the age: the inner angle runs from 0 to 85 degrees in 18 steps, taking
    // the size from one radius to almost three, and then snaps back. The small pulse is added
    // alike to orb and halo.
    const float sizes[2] = {ring.radius + pulse,
                            (2.0f * g_sinTable[(5 * (age % 18)) % 90] + 1.0f) * ring.radius + pulse};
    OrbLook looks[2];
    OrbLooks(ring.segDone[0], looks[0], looks[1]);
    // The orb goes in first and the halo after it; both share the spin of 2 degrees per age and
    // the centre.
    for (int layer = 0; layer < 2; ++layer) {
        C3dVector c[4];
        SpunSquare(sizes[layer], spin, c);
        RotateQuadCorners(c[0], c[1], c[2], c[3], m_ring[0].facing, m_ring[1].facing);
        for (C3dVector& corner : c) corner += ring.pointA;
        const OrbLook& look = looks[layer];
        AddQuad(count, Shown(ring.alpha), c[0], c[1], c[2], c[3], view, look.blend, look.texture, 0, look.red,
                look.green, look.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process141() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        // Read before the age moves on, so a bar that enters the step with a negative age still
        // waits, whatever Age makes of it.
        const bool started = ring.age >= 0;
        Age(ring);
        if (started) {
            // startAngle is no angle here but the progress of the bar, 0 to 100. It takes 20 steps
            // of 5 to fill, and once a step would go beyond 100 the bar stays at full length and
            // loses 2 alpha a step.
            ring.startAngle = static_cast<std::int16_t>(std::min(ring.startAngle + 5, 32767));
            if (ring.startAngle > 100) {
                ring.startAngle = 100;
                ring.alpha = static_cast<std::int16_t>(std::max(ring.alpha - 2, -32768));
            }
        }
        ring.alpha = Shown(ring.alpha);
        ring.pointA = {m_pos.x, ring.pos.y, m_pos.z};
    }
    return true;
}

void CEffectPrimitive::Render141(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const int along = WrapDegree(ring.arc);
        // One end stays at r and the other runs from r through the centre to the far side: with r
        // of 10 it stands at 10 for progress 0, at 0 for 50 and at -10 for 100. The bar thus
        // starts with no length and ends twice r long.
        const float r = ring.radius, length = r - static_cast<float>(ring.startAngle) * r * 0.02f;
        const int side1 = WrapDegree(along - 90), side2 = WrapDegree(side1 - 180);
        const float ca = g_cosTable[along], sa = g_sinTable[along];
        // A corner is half of r to one side plus the given distance along the bar, so the bar is r
        // wide.
        auto corner = [&](int side, float d) {
            return C3dVector{0.5f * r * g_cosTable[side] + d * ca, 0.0f, 0.5f * r * g_sinTable[side] + d * sa};
        };
        // The corners go round the outline, moving end first; swapping the last two would cross
        // the quad's edges.
        C3dVector c[4] = {corner(side1, length), corner(side2, length), corner(side2, r), corner(side1, r)};
        RotateQuadCorners(c[0], c[1], c[2], c[3], m_ring[0].facing, m_ring[1].facing);
        for (C3dVector& p : c) p += ring.pointA;
        AddQuad(count, Shown(ring.alpha), c[0], c[1], c[2], c[3], view, 0, ring.segDone[0], 1, 100, 100, 255, 0.0f,
                1.0f, 0.0f, 1.0f, 1);
    }
}
