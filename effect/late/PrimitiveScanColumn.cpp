// Scan arcs, the spiral square column and the light pillars: four jittering
// electric arcs sweeping round the owner with red sectors behind the leading
// one (135), 36 camera-facing squares turning up a column (136) and square
// pillars of light that shoot up at random moments and sink again (137).
#include <algorithm>
#include <cmath>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using namespace primitive_kit;

namespace {

constexpr int kArcPoints = 20;
constexpr int kSpiralSquares = 36;
constexpr int kPillarPoints = 4;

// The number of arc points from the float count, kept within the record's arrays.
int ArcPoints(const EffectRing& ring) { return std::clamp(Whole(ring.pointB.y), 0, kArcPoints); }

// The arc point of the angle parameter, before the start point is added.
C3dVector ArcPoint(const EffectRing& ring, float v, const C3dVector& jitter) {
    // The parameter runs along a half sine: v = 90 lies one radius out at the peak, v = 180 two
    // radii out and back at base height. Up is negative y, hence the minus before the sine.
    const float along = v > 0.0f ? v / 90.0f * ring.radius : 0.0f;
    const int degree = Whole(v);
    return {along * CosT(ring.tilt) + jitter.x, -(SinT(degree) * ring.pointB.x * ring.radius) - 2.0f + jitter.y,
            along * SinT(ring.tilt) + jitter.z};
}

// A remainder of 0 to 6 becomes an offset from -0.3 to 0.3 in steps of 0.1.
float Jitter() { return static_cast<float>(ActorRandom() % 7) * 0.1f - 0.3f; }

}  // namespace

// The arc's shape is laid out once in segValue, on the tick where the record's age is 1. After
// that only the position, tilt and alpha change, and Render135 adds fresh jitter on every draw.
bool CEffectPrimitive::Process135() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        Age(ring);
        ring.pointA = m_pos;
        ring.pointA.y -= 10.0f;
        // Arc i waits until its age passes 10 * i and then turns 2 degrees a tick. Arcs that start
        // at the same tilt therefore fan out: arc 1 sets off when arc 0 has already turned 20
        // degrees.
        if (ring.age > 10 * i) ring.tilt = Short(WrapDegree(ring.tilt + (ring.facing == 1 ? 2 : -2)));
        if (ring.age > 60) ring.alpha = Short(ring.alpha - 6);
        if (ring.alpha < 0) ring.alpha = 0;
        if (ring.age != 1) continue;
        const int n = ArcPoints(ring);
        // Starting from zeroed values with n = 20, the passes push 9, 18 and so on up to 180
        // through the slots, leaving segValue[1] = 180, segValue[2] = 171 and segValue[20] = 9.
        // Low indices are thus the far end of the arc.
        for (int pass = 0; pass <= kArcPoints; ++pass) {
            ring.segValue[0] += 9.0f;
            // The last pass would reach 189; it is held at 180 and skips the shift, so slots 0 and
            // 1 both end at 180. The negated comparison also sends a NaN here.
            if (!(ring.segValue[0] <= 180.0f)) {
                ring.segValue[0] = 180.0f;
                continue;
            }
            // Copies from the high end down, so that each slot is read before it is overwritten;
            // counting upwards would spread slot 0 over the whole array.
            for (int k = n; k >= 1; --k) {
                ring.segValue[k] = ring.segValue[k - 1];
                ring.segDone[k] = ring.segDone[k - 1];
            }
        }
    }
    return true;
}

// Record 0 is drawn as a three-sided tube; the later records draw no tube, only a flat sector back
// to record 0's edge. Record 0 must therefore be handled first.
void CEffectPrimitive::Render135(const C3dMatrix& view) {
    int count = 0;
    // The leading arc's outer points per segment, for the sectors of the trailing arcs.
    C3dVector leadA[kArcPoints], leadB[kArcPoints];
    bool lead[kArcPoints] = {};
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        const EffectRing& ring = m_ring[i];
        const int n = ArcPoints(ring);
        C3dVector jitter[kArcPoints + 1];
        // Jitter belongs to points, not segments, so the end of segment j and the start of segment
        // j + 1 move together and the arc stays joined. It is drawn before the skip test, so a
        // hidden record uses up random numbers too.
        for (int k = 0; k <= n; ++k) {
            jitter[k].x = Jitter();
            jitter[k].y = Jitter();
            jitter[k].z = Jitter();
        }
        if (ring.active != 1 || ring.alpha <= 0 || ring.age <= 0) continue;
        const float h = ring.height;
        for (int j = 0; j < n; ++j) {
            C3dVector a = ArcPoint(ring, ring.segValue[j], jitter[j]);
            C3dVector b = ArcPoint(ring, ring.segValue[j + 1], jitter[j + 1]);
            std::int16_t across = 0;
            AngleOfVector(a.x - b.x, a.z - b.z, across);
            int psi = across + 90;
            if (psi > 359) psi -= 360;
            a += ring.pointA;
            b += ring.pointA;
            // Segment 0 has no length, since its two slots both hold 180, and segment 19, the one
            // nearest the start point, is left out as well.
            if (j < 1 || j > 18) continue;
            C3dVector prevA, prevB;
            // Steps through 0, 120, 240 and 360: the first only sets the previous edge, the other
            // three each close one side of the tube. The sine table is read at 360 here, so it
            // needs an entry there.
            for (int theta = 0; theta <= 360; theta += 120) {
                const C3dVector off{h * CosT(theta) * CosT(psi), h * g_sinTable[theta], h * CosT(theta) * SinT(psi)};
                const C3dVector pa = a + off, pb = b + off;
                // The tube fades towards the owner by 5 alpha per segment: at alpha 50, segments 1
                // to 9 are drawn and the rest are not.
                if (i == 0 && theta > 0 && ring.alpha - 5 * j > 0)
                    AddQuad(count, Shown(ring.alpha - 5 * j), pa, pb, prevB, prevA, view, 0, 0, 1, 255, 3 * j, 3 * j,
                            0.0f, 1.0f, 0.0f, 1.0f, 0);
                prevA = pa;
                prevB = pb;
            }
            // The edge is kept even when the tube segment was too faint to draw, because the
            // sectors still need it.
            if (i == 0) {
                leadA[j] = prevA;
                leadB[j] = prevB;
                lead[j] = true;
            } else if (lead[j]) {
                // The sectors all start at the leading arc and so overlap near it; the first two
                // are thinned to a third and a half of their alpha.
                const int alpha = i == 1 ? ring.alpha / 3 : (i == 2 ? ring.alpha / 2 : ring.alpha);
                AddQuad(count, Shown(alpha), prevA, prevB, leadB[j], leadA[j], view, 0, 0, 1, 255, 0, 0, 0.0f, 1.0f,
                        0.0f, 1.0f, 0);
            }
        }
    }
}

// In this effect arc is the squares' own spin angle, not an opening. A record gains 10 alpha on
// each of the ages 2 to 10, 90 in all, holds, and loses 1 a tick after age 100.
bool CEffectPrimitive::Process136() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        ring.arc = Short(ring.arc - 10);
        if (ring.arc < 0) ring.arc = Short(WrapDegree(ring.arc));
        if (ring.age >= 2 && ring.age <= 10) {
            ring.alpha = Short(ring.alpha + 10);
        } else if (ring.age > 100) {
            ring.alpha = Short(ring.alpha - 1);
            // Alpha 0 itself is still active but not drawn; the record retires on the following
            // tick, when the subtraction goes below zero.
            if (ring.alpha < 0) {
                ring.alpha = 0;
                ring.active = 0;
            }
        }
    }
    return true;
}

// Both layers share one running face count, so the second continues after the first instead of
// overwriting it.
void CEffectPrimitive::Render136(const C3dMatrix& view) {
    int count = 0;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        if (m_ring[i].active != 1 || m_ring[i].alpha <= 0) continue;
        DrawSpiralSquares(view, count, 1.0f, i, 1, 55, 55, 255);
        DrawSpiralSquares(view, count, 2.0f, i, 0, 25, 25, 255);
    }
}

void CEffectPrimitive::DrawSpiralSquares(const C3dMatrix& view, int& count, float scale, int record,
                                         std::int16_t blend, int red, int green, int blue) {
    EffectRing& ring = m_ring[record];
    float& pulse = ring.segValue[8];
    // A NaN fails both comparisons and is reset to 0 too.
    if (!(pulse >= 0.0f && pulse < 360.0f)) pulse = 0.0f;
    // The pulse adds up to 5 percent of the unscaled radius: with radius 10 and scale 2, t stays
    // between 19.5 and 20.5.
    const float t = scale * ring.radius + SinT(Whole(pulse)) * ring.radius * 0.05f;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
        const int h = WrapDegree(ring.arc + 90 * k);
        c[k] = {t * g_cosTable[h], 0.0f, t * g_sinTable[h]};
    }
    // The turn is about the origin, so it has to come before pointA is added. Every record takes
    // its two angles from records 0 and 1, so those facing fields must not be reused for anything
    // else.
    RotateQuadCorners(c[0], c[1], c[2], c[3], m_ring[0].facing, m_ring[1].facing);
    for (C3dVector& corner : c) corner += ring.pointA;
    const int turn = WrapDegree(ring.age);
    for (int k = 0; k < kSpiralSquares; ++k) {
        // Eight squares make one turn and climb 16 units; the 36th sits 70 units up. The age adds
        // one degree a tick to the whole spiral.
        const int phi = WrapDegree(turn + 45 * k);
        const C3dVector d{10.0f * g_cosTable[phi], -2.0f * static_cast<float>(k), 10.0f * g_sinTable[phi]};
        AddQuad(count, Shown(ring.alpha), c[0] + d, c[1] + d, c[2] + d, c[3] + d, view, blend, ring.segDone[0], 1, red, green,
                blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process137() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        ring.startAngle = Short(WrapDegree(ring.startAngle + 1));
        // The decline comes before h is worked out, so the lowered height takes effect in the same
        // tick.
        if (ring.age > 124) {
            ring.alpha = Short(std::max(ring.alpha - 15, 0));
            ring.height = std::max(ring.height - 5.0f, 0.0f);
        }
        // Nothing shows before age 100; the sine then lifts the pillar from 0 to its full height
        // at age 115, where 6 * 15 is 90 degrees.
        float h = 0.0f;
        if (ring.age > 115) h = ring.height;
        else if (ring.age >= 100) h = ring.height * SinT(6 * (ring.age - 100));
        if (h < 0.0f) h = 0.0f;
        // Each edge gets the same value, which keeps the pillar's top level.
        for (float& value : ring.segValue) value = h;
    }
    return true;
}

void CEffectPrimitive::Render137(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        // An arc below 4 would not advance the walk: such a pillar draws nothing.
        const int step = ring.arc / kPillarPoints;
        if (ring.active != 1 || step <= 0) continue;
        const C3dVector o = ring.pointA + ring.pointC;
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        // Layer 0 is the narrow core at a fifth of the alpha, layer 1 a shell half as wide again.
        for (int layer = 0; layer < 2; ++layer) {
            const bool shell = layer == 1;
            const float r = shell ? 1.5f * ring.radius : ring.radius;
            C3dVector prevIn, prevOut;
            int k = 0;
            for (int a = 0; a <= ring.arc; a += step) {
                const int theta = ring.arc == 360 && k == kPillarPoints ? WrapDegree(ring.startAngle)
                                                                        : WrapDegree(ring.startAngle + (shell ? 45 : 0) + a);
                const float h = ring.segValue[k], c = g_cosTable[theta], s = g_sinTable[theta];
                const C3dVector in = C3dVector{r * c, 0.0f, r * s} + o;
                const C3dVector out = in + C3dVector{h * ct * c, -h * st, h * ct * s};
                if (k > 0 && shell)
                    AddQuadPreset(count, k - 1, Shown(ring.alpha), ring.alpha, prevIn, in, out, prevOut, view, 0);
                else if (k > 0)
                    AddQuad(count, Shown(ring.alpha / 5), prevIn, in, prevOut, out, view, 1, 0, 0, 255, 10, 10, 0.0f,
                            1.0f, 0.0f, 1.0f, 0);
                prevIn = in;
                prevOut = out;
                // An arc that is not a multiple of 4 can take extra steps (arc 7 gives step 1 and
                // eight passes); the cap keeps the segValue index at 4 or below.
                k = std::min(k + 1, kPillarPoints);
            }
        }
    }
}
