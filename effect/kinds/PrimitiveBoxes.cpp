// Flat world quads of the records, not turned to the camera: a rising box
// (37), a pulsing box (64), a wall between two points (48), a strip on the
// ground (55) and a fan of radial blades (75).
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Short;
using primitive_kit::Age;
using primitive_kit::LiveRecords;

namespace {

// Steps and draws five kinds of effect whose quads keep their own direction in the world. A
// Process method advances a record's age, alpha and sizes; the matching Render method builds quads
// from them, skipping records that are inactive or have no alpha. Negative y is up, so heights are
// subtracted. Fields change meaning between kinds: height is the tallest a box gets in kind 64 but
// half the strip's width in kind 55. Both box kinds leave the current height in segValue[2] for
// AddBoxSide.
C3dVector Raised(const C3dVector& p, float h) { return {p.x, p.y - h, p.z}; }

// The four base corners of a box at y = -1, kept in the record's points.
void BoxCorners(EffectRing& ring) {
    // segValue[0] and segValue[1] are half extents around x = z = 0. At startAngle 0 with w = 3
    // and d = 2, pointA is (3, -1, -2), pointB (-3, -1, -2), pos (3, -1, 2) and pointC (-3, -1,
    // 2). Whatever the four points held before is lost.
    const float c = CosT(ring.startAngle), s = SinT(ring.startAngle), w = ring.segValue[0], d = ring.segValue[1];
    ring.pointA = {c * w + s * d, -1.0f, s * w - c * d};
    ring.pointB = {-c * w + s * d, -1.0f, -s * w - c * d};
    ring.pos = {c * w - s * d, -1.0f, s * w + c * d};
    ring.pointC = {-c * w - s * d, -1.0f, -s * w + c * d};
}

}  // namespace

// Alpha is a parameter, not taken from the record, because Render64 draws its diagonals stronger
// than its sides.
void CEffectPrimitive::AddBoxSide(int& count, const EffectRing& ring, const C3dVector& p, const C3dVector& q,
                                  std::int16_t alpha, const C3dMatrix& view, bool blend, int red, int green,
                                  int blue) {
    const float h = ring.segValue[2];
    AddQuad(count, alpha, p, q, Raised(q, h), Raised(p, h), view, blend ? 1 : 0, 0, 0, red, green, blue, 0.0f, 1.0f,
            0.0f, 1.0f, 0);
}

bool CEffectPrimitive::Process37() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // If Age adds one a tick and the record starts with age and alpha 0, ages 1 to 9 bring
        // alpha to 81, and the loss of 1 a tick uses it up at age 90, just as the sine below
        // reaches full height.
        if (ring.age < 10) {
            ring.alpha = Short(ring.alpha + 9);
        } else {
            ring.alpha = Short(ring.alpha - 1);
            if (ring.alpha < 1) {
                ring.alpha = 0;
                // A record whose alpha runs out by age 30 stays active but undrawn until a later
                // tick ends it.
                if (ring.age > 30) ring.active = 0;
            }
        }
        ring.segValue[1] += 0.005f;
        ring.segValue[0] += 0.005f;
        // The height's angle is the age in whole degrees, taken round the circle.
        ring.segValue[2] = SinT(ring.age) * ring.height;
    }
    return true;
}

void CEffectPrimitive::Render37(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        BoxCorners(ring);
        const C3dVector &c0 = ring.pointA, &c1 = ring.pointB, &c2 = ring.pos, &c3 = ring.pointC;
        // Round the base the corners follow the order c2, c0, c1, c3; going by index would cut
        // across the diagonal.
        AddBoxSide(count, ring, c2, c0, ring.alpha, view, true, 255, 255, 255);
        AddBoxSide(count, ring, c0, c1, ring.alpha, view, true, 255, 255, 255);
        AddBoxSide(count, ring, c1, c3, ring.alpha, view, true, 255, 255, 255);
        AddBoxSide(count, ring, c3, c2, ring.alpha, view, true, 255, 255, 255);
        const auto half = static_cast<std::int16_t>(ring.alpha / 2);
        // The base is laid twice at half alpha, the second time with its corners in reverse order,
        // which gives it the opposite winding.
        AddQuad(count, half, c2, c0, c1, c3, view, 0, 0, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        AddQuad(count, half, c3, c1, c0, c2, view, 0, 0, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process64() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        ring.arc = static_cast<std::int16_t>(WrapDegree(ring.arc + 1));
        // Here facing is the age after which the box fades. The record stays active at alpha 0,
        // and Render64 passes over it.
        if (ring.age > ring.facing) ring.alpha = Short(std::max(ring.alpha - 2, 0));
        // The factor swings between 0.30 and 1.00. Below age 90 the sine of the age scales it too;
        // that sine reaches 1 at 90, so leaving it out from there on causes no jump.
        float h = ring.height * (0.65f + 0.35f * SinT(ring.arc));
        if (ring.age < 90) h *= SinT(ring.age);
        ring.segValue[2] = h;
    }
    return true;
}

void CEffectPrimitive::Render64(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float variant = ring.segValue[3];
        // A variant other than 0, 1 and 2 is not drawn.
        if (variant != 0.0f && variant != 1.0f && variant != 2.0f) continue;
        BoxCorners(ring);
        const C3dVector &c0 = ring.pointA, &c1 = ring.pointB, &c2 = ring.pos, &c3 = ring.pointC;
        const int level = variant == 0.0f ? 255 : (variant == 1.0f ? 235 : 80);
        const int green = variant == 1.0f ? 255 : level;
        const bool blend = variant != 0.0f;
        AddBoxSide(count, ring, c2, c0, ring.alpha, view, blend, level, green, level);
        AddBoxSide(count, ring, c0, c1, ring.alpha, view, blend, level, green, level);
        AddBoxSide(count, ring, c1, c3, ring.alpha, view, blend, level, green, level);
        AddBoxSide(count, ring, c3, c2, ring.alpha, view, blend, level, green, level);
        // Variant 2 adds two upright quads across the diagonals at double alpha: 100 becomes 200,
        // while 200 is held at 255.
        if (variant == 2.0f) {
            const auto alpha = static_cast<std::int16_t>(std::min(2 * ring.alpha, 255));
            AddBoxSide(count, ring, c2, c1, alpha, view, blend, level, green, level);
            AddBoxSide(count, ring, c0, c3, alpha, view, blend, level, green, level);
        }
    }
}

bool CEffectPrimitive::Process48() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // A full wave takes 90 ticks for variant 1 and 180 for the others. The height is written
        // afresh from it, between 10 and 30, so a height set beforehand does not last.
        ring.arc = static_cast<std::int16_t>(WrapDegree(ring.arc + (ring.segValue[0] == 1.0f ? 4 : 2)));
        ring.height = 10.0f * SinT(ring.arc) + 20.0f;
    }
    return true;
}

void CEffectPrimitive::Render48(const C3dMatrix& view) {
    struct Look {
        int red, green, blue;
        bool blend;
    };
    static constexpr Look kLooks[] = {{255, 255, 255, false}, {255, 155, 155, true}, {155, 255, 155, true},
                                      {255, 255, 100, false}, {255, 150, 150, false}};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float v = ring.segValue[0];
        // A value other than 1 to 4 falls back to look 0, which keeps the table index in range.
        const int variant = v == 1.0f ? 1 : v == 2.0f ? 2 : v == 3.0f ? 3 : v == 4.0f ? 4 : 0;
        const Look& look = kLooks[variant];
        const float h = ring.height;
        const C3dVector a{ring.pointA.x, 0.0f, ring.pointA.z}, b{ring.pos.x, 0.0f, ring.pos.z};
        AddQuad(count, ring.alpha, a, b, Raised(b, h), Raised(a, h), view, look.blend ? 1 : 0, 0, 0, look.red,
                look.green, look.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process55() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        // From age and alpha 0, ages 1 to 20 build up 80; it holds until age 50 and is used up at
        // age 90.
        if (ring.age <= 20) ring.alpha = Short(ring.alpha + 4);
        if (ring.age > 50) ring.alpha = Short(std::max(ring.alpha - 2, 0));
    }
    return true;
}

void CEffectPrimitive::Render55(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        // f runs along the strip and e across it. With tilt 0, segValue[0] 10, height 2 and radius
        // 30, the strip covers x from -30 to 30 and z from -12 to -8.
        const C3dVector e{CosT(ring.tilt - 90), 0.0f, SinT(ring.tilt - 90)}, f{CosT(ring.tilt), 0.0f, SinT(ring.tilt)};
        const C3dVector q1 = e * (ring.segValue[0] - ring.height), q2 = e * (ring.segValue[0] + ring.height);
        const C3dVector along = f * ring.radius;
        AddQuad(count, ring.alpha, q1 + along, q1 - along, q2 - along, q2 + along, view, 1, 0, 0, 255, 255, 255, 0.0f,
                1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process75() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        ring.segValue[0] += 1.0f;
        // segValue[0] is both the blades' inner radius and the clock of the fade. Starting from 0,
        // the fade begins on the eleventh tick.
        if (ring.segValue[0] > 10.0f) {
            ring.alpha = Short(ring.alpha - 2);
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.active = 0;
            }
        }
        const bool slow = ring.segDone[0] == 1;
        ring.radius += slow ? 1.0f : 2.0f;
        // The test comes before the step, so the height can pass its limit of 2 or 4 by less than
        // one step.
        if (ring.height < (slow ? 2.0f : 4.0f)) ring.height += slow ? 0.2f : 0.4f;
        if (ring.age < (slow ? 6 : 8)) ring.alpha = Short(ring.alpha + 5);
    }
    return true;
}

void CEffectPrimitive::Render75(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float r0 = ring.segValue[0], r1 = r0 + ring.radius, h = ring.height;
        for (int side = -1; side <= 1; ++side) {
            const int j = WrapDegree(ring.startAngle + side);
            const float c = CosT(j), s = SinT(j);
            const bool middle = side == 0;
            // C is the outer top corner and D the inner one, so a blade rises outwards. With h = 4
            // the middle blade is 0.8 high inside and 4 outside, its neighbours one degree away
            // 0.4 and 1.6.
            const float yC = middle ? -h : -0.4f * h, yD = middle ? -0.2f * h : -0.1f * h;
            const auto alpha = static_cast<std::int16_t>(middle ? ring.alpha : ring.alpha / 3);
            AddQuad(count, alpha, {r0 * c, 0.0f, r0 * s}, {r1 * c, 0.0f, r1 * s}, {r1 * c, yC, r1 * s},
                    {r0 * c, yD, r0 * s}, view, 0, 0, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
