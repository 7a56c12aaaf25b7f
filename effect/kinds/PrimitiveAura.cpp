// One textured quad a record, turned towards the camera at a world point:
// auras, symbols and flashes over an actor or a place. Kinds 82, 95, 128 and
// 140 share the renderer; their ticks shape the alpha, the spin, the texture
// frame and the position.
#include <algorithm>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

struct AuraLook {
    Rgb rgb;
    bool blend;
};

// The colour variants that draw; the last three draw a dark quad and then a light one.
bool LookOf(int variant, AuraLook (&looks)[2], int& quads) {
    quads = 1;
    switch (variant) {
    case 0:
    case 3:
    case 16: looks[0] = {{255, 255, 255}, true}; return true;
    case 2: looks[0] = {{130, 130, 250}, false}; return true;
    case 4:
    case 17: looks[0] = {{255, 255, 255}, false}; return true;
    case 5: looks[0] = {{125, 255, 125}, false}; return true;
    case 10: looks[0] = {{150, 150, 150}, false}; return true;
    case 12: looks[0] = {{50, 50, 50}, false}; return true;
    case 15: looks[0] = {{51, 153, 153}, false}; return true;
    case 18: looks[0] = {{5, 5, 255}, false}, looks[1] = {{155, 155, 255}, false}; break;
    case 19: looks[0] = {{5, 255, 5}, false}, looks[1] = {{155, 255, 155}, false}; break;
    case 20: looks[0] = {{255, 5, 5}, false}, looks[1] = {{255, 155, 155}, false}; break;
    // Variants not listed, such as 1 or 11, make Render82 skip the record.
    default: return false;
    }
    quads = 2;
    return true;
}

// The turns between the four corners of a shape; any other shape puts them on one point.
void ShapeTurns(float shape, int (&turns)[3]) {
    // Three turns are enough because the fourth is what remains of 360: 60, 120, 60 leave 120, and
    // 130, 50, 130 leave 50. shape must equal 0, 1 or 2 exactly, or the quad has no area.
    const int square[3] = {90, 90, 90}, wide[3] = {60, 120, 60}, tall[3] = {130, 50, 130}, none[3] = {0, 0, 0};
    const int* chosen = shape == 0.0f ? square : shape == 1.0f ? wide : shape == 2.0f ? tall : none;
    std::copy(chosen, chosen + 3, turns);
}

void ClampAlpha(EffectRing& ring) { ring.alpha = Short(std::clamp<int>(ring.alpha, 0, 255)); }

}  // namespace

void CEffectPrimitive::Render82(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        AuraLook looks[2] = {};
        int quads = 0;
        const int variant = ring.segDone[2];
        if (!LookOf(variant, looks, quads)) continue;
        // A slow pulse of 5 per cent: a radius of 20 swings between 19 and 21 as segValue[8] goes
        // round.
        const float s = ring.radius + SinT(Whole(ring.segValue[8])) * ring.radius * 0.05f;
        int turns[3];
        ShapeTurns(ring.segValue[10], turns);
        // arc is the spin of the quad. The other corners follow by stepping backwards through the
        // turns.
        int angle[4] = {WrapDegree(ring.arc), 0, 0, 0};
        for (int k = 1; k < 4; ++k) angle[k] = WrapDegree(angle[k - 1] - turns[k - 1]);
        C3dVector c[4];
        for (int k = 0; k < 4; ++k) {
            c[k] = {s * CosT(angle[k]), 0.0f, s * SinT(angle[k])};
            // Shifted while the quad is still flat, so the offset turns with it towards the
            // camera. pointA is added after the turn and stays a world position.
            if (variant == 3) c[k].x += 3.1f, c[k].z += 6.0f;
            else if (variant > 16) c[k].z += 6.0f;
        }
        FaceCorners(*this, c);
        for (C3dVector& corner : c) corner = corner + ring.pointA;
        for (int q = 0; q < quads; ++q)
            PutQuad(*this, count, ring.alpha, c[1], c[0], c[3], c[2], view, looks[q].blend, ring.segDone[0], true,
                    looks[q].rgb);
    }
}

bool CEffectPrimitive::Process82() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    const int v = ring.segDone[4];
    // The age before this tick decides whether the opening alpha rules apply; the tests further
    // down use the new age.
    const int before = ring.age;
    Age(ring);
    // The order of tests matters: the last one catches values above 9 not named before it, such as
    // 13 or 21. Values 2 and 4 to 9 pass through unchanged.
    if (before < 299) {
        if (v == 0) ring.alpha = Short(ring.alpha + 1);
        else if (v == 1 || v == 3) {
            // From 0 the alpha reaches 220 in 22 ticks; after age 199 it is back at 0 in 44.
            if (ring.age > 199) LowerTo0(ring, 5);
            else RaiseTo(ring, 10, 220);
        } else if (v == 22) RaiseTo(ring, 10, 220);
        else if (v >= 10 && v <= 12) ring.alpha = 150;
        else if (v >= 16 && v <= 18) ring.alpha = 100;
        else if (v == 14) ring.alpha = 50;
        else if (v == 20) RaiseTo(ring, 5, 200);
        else if (v > 9) ring.alpha = 250;
    }
    if (v == 2 && ring.age > 40) {
        // Ages 41 to 61 add 168 in all and ages 62 to 82 take it away again. The radius grows just
        // while something is left to see.
        ring.alpha = Short(ring.alpha + (ring.age < 62 ? 8 : -8));
        if (ring.alpha > 0) ring.radius += 0.7f;
    }
    if (v <= 9) {
        if (ring.age >= 301 && ring.alpha > 0) ring.alpha = Short(ring.alpha - 1);
    } else if (v == 11 || v == 12 || v == 16 || v == 17) {
        // One degree every second tick makes a full turn in 720 ticks. Value 18 is wrapped but not
        // turned, and 20 and above keep their angle.
        if (ring.age % 2 == 0) ring.arc = Short(ring.arc - 1);
        if (ring.arc < 0) ring.arc = Short(ring.arc + 360);
    } else if (v == 18) {
        if (ring.arc < 0) ring.arc = Short(ring.arc + 360);
    } else if (v == 10 || (v >= 13 && v <= 15) || v == 19) {
        if (ring.age % 2 == 0) ring.arc = Short(ring.arc + 1);
        if (ring.arc > 359) ring.arc = Short(ring.arc - 360);
    }
    ClampAlpha(ring);
    if (v < 30) {
        // Two degrees a tick give the pulse in Render82 a period of 180 ticks.
        ring.segValue[8] += 2.0f;
        if (ring.segValue[8] >= 360.0f) ring.segValue[8] -= 360.0f;
    }
    // x and z follow the effect, while the height stays the record's own.
    ring.pointA = {m_pos.x, ring.pos.y, m_pos.z};
    return true;
}

bool CEffectPrimitive::Process95() {
    FaceCamera();
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    Age(ring);
    if (ring.segValue[8] >= 360.0f) ring.segValue[8] -= 360.0f;
    // From 0 the alpha is full after 26 ticks, and the fall by 3 takes 85. x and z of pointA are
    // not touched, so the quad stays in its place.
    if (ring.age <= 30) RaiseTo(ring, 10, 255);
    else LowerTo0(ring, 3);
    ring.pointA.y = ring.pos.y;
    return true;
}

bool CEffectPrimitive::Process128() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    EffectRing& ring = m_ring[0];
    if (ring.active != 1) return true;
    Age(ring);
    // A frame lasts 6 or 8 ticks depending on segDone[4], and the sequence starts over after the
    // last one.
    if (ring.age % (ring.segDone[4] != 0 ? 6 : 8) == 0) {
        ++ring.segDone[0];
        if (ring.segDone[0] >= m_texCount) ring.segDone[0] = 0;
    }
    ClampAlpha(ring);
    ring.pointA = {m_pos.x, ring.pos.y, m_pos.z};
    return true;
}

bool CEffectPrimitive::Process140() {
    FaceCamera();
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age % 3 == 0) {
            ++ring.segDone[0];
            if (ring.segDone[0] >= m_texCount) {
                // The last frame stays and fades.
                ring.segDone[0] = static_cast<std::uint8_t>(std::clamp(m_texCount - 1, 0, 255));
                // Every third tick pushes the frame past the end again, so each time another 15 is
                // lost; 255 takes 17 such steps.
                ring.alpha = Short(ring.alpha - 15);
            }
        }
        ClampAlpha(ring);
    }
    return true;
}
