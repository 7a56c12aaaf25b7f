// Shapes round the actor that launched the effect: a sphere beside it (104),
// a spinning band with rims of two radii (105) and a dome with a wave running
// over it (106), all turned to the actor's facing; and a stack of ten blue
// camera-facing squares that grows and fades (131).
#include <algorithm>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"

using namespace primitive_kit;

namespace {

// The bands times the step must stay 180, so that the strips run from one pole (phi 0) to the
// other (phi 180).
constexpr int kSphereBands = 10, kSphereBandStep = 18;
constexpr int kSquares = 10;

// startAngle from the actor's facing and the axis offset at right angles to
// it; without an actor (it has gone) the record keeps its last facing.
void FaceActor(EffectRing& ring, const CEffect& owner, float axis) {
    // Here owner is the effect and owner.m_owner the actor, so the test guards the actor alone.
    // The stored angle is the actor's turned by half a circle: 30 gives 210.
    if (owner.m_owner) ring.startAngle = WrapOnce(Whole(owner.m_owner->m_angle + 180.0f));
    // pointB becomes a horizontal vector of length axis, rebuilt from the kept startAngle even
    // when there is no actor. side is passed on unwrapped, so 359 gives 449.
    const int side = ring.startAngle + 90;
    ring.pointB.x = axis * TableCos(side);
    ring.pointB.z = axis * TableSin(side);
}

// Steps through 0, s, 2s ... arc; false when the step is 0 or less (nothing to draw).
bool ArcStep(int arc, int parts, int& step) {
    // Integer division: 360 in 20 parts steps by 18, but 350 steps by 17 and its walk ends at 340.
    // An arc below parts gives 0, which would keep the callers' loops from ending.
    step = arc / parts;
    return step > 0;
}

}  // namespace

bool CEffectPrimitive::Process104() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        FaceActor(ring, *m_owner, 5.0f);
        // From 0 the alpha reaches 120 in 24 ticks and then holds; nothing in this tick lowers it.
        if (ring.age < 51 && ring.alpha < 120) ring.alpha = Short(ring.alpha + 5);
    }
    return true;
}

bool CEffectPrimitive::Process105() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        Age(ring);
        if (ring.age <= 0) continue;
        // The loop runs by index because records 0 and 1 spin while the later ones keep their
        // tilt.
        ring.tilt = WrapOnce(ring.tilt + (i < 2 ? 1 : 0));
        FaceActor(ring, *m_owner, 5.0f);
        // Steps of 5 are added while below 40, so a start of 38 ends at 43.
        if (ring.alpha < 40) ring.alpha = Short(ring.alpha + 5);
    }
    return true;
}

bool CEffectPrimitive::Process106() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        // segValue[1] is the angle at which the wave stands on the dome. It gains 1 a tick, and
        // the tick that finds it at 90 sends it back to 0 with a faint alpha.
        if (ring.segValue[1] >= 90.0f) {
            ring.alpha = 10;
            ring.segValue[1] = 0.0f;
        } else {
            ring.segValue[1] += 1.0f;
            ring.alpha = Short(std::min(ring.alpha + 10, 60));
        }
        if (ring.age > 30) {
            // A ceiling that falls by 4 a tick: 56 at age 31, 40 at 35, 0 from 45 on. It comes
            // after the rise above so that the +10 cannot beat it; an alpha already lower is kept.
            const long long fade = (45LL - ring.age) * 4;
            if (fade <= ring.alpha) ring.alpha = static_cast<std::int16_t>(std::max(fade, 0LL));
        }
        ring.tilt = WrapOnce(ring.tilt + 1);
        // An axis of 1 makes pointB a unit vector, which Render106 scales by its own distance
        // along the dome.
        FaceActor(ring, *m_owner, 1.0f);
    }
    return true;
}

void CEffectPrimitive::Render104(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        int step = 0;
        if (ring.active != 1 || !ArcStep(ring.arc, 10, step)) continue;
        const float r = ring.radius;
        const auto point = [&](int phi, int theta) {
            return C3dVector{r * TableSin(phi) * TableCos(theta) + ring.pointB.x, r * TableCos(phi) - ring.height,
                             r * TableSin(phi) * TableSin(theta) + ring.pointB.z};
        };
        for (int band = 0; band < kSphereBands; ++band) {
            const int phi = band * kSphereBandStep, phi2 = phi + kSphereBandStep;
            int previous = 0;
            // An arc of 360 gives 11 points and 10 quads a band, the last point wrapping back on
            // to the first. The first point draws nothing and just sets previous.
            for (int j = 0; j <= ring.arc; j += step) {
                const int theta = WrapOnce(ring.startAngle + j);
                if (j > 0)
                    AddQuad(count, QuadAlpha(ring.alpha), point(phi, previous), point(phi, theta), point(phi2, theta),
                            point(phi2, previous), view, 1, 0, 0, 250, 250, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
                previous = theta;
            }
        }
    }
}

void CEffectPrimitive::Render105(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        int step = 0;
        if (ring.active != 1 || ring.alpha <= 0 || !ArcStep(ring.arc, 20, step)) continue;
        const float dx = TableCos(ring.startAngle), dz = TableSin(ring.startAngle);
        // flare sets both the outer radius and its sideways shift. With r 10 and pointB 5 long, a
        // flare of 1 puts a rim of 11 five units to the other side; 0 puts a rim of 10 in the
        // middle plane.
        const float r = ring.radius, flare = ring.segValue[0], r2 = r * (1.0f + 0.1f * flare);
        const auto inner = [&](int theta) {
            return C3dVector{r * TableSin(theta) * dx + ring.pointB.x, r * TableCos(theta) - ring.height,
                             r * TableSin(theta) * dz + ring.pointB.z};
        };
        const auto outer = [&](int theta) {
            return C3dVector{r2 * TableSin(theta) * dx - flare * ring.pointB.x, r2 * TableCos(theta) - ring.height,
                             r2 * TableSin(theta) * dz - flare * ring.pointB.z};
        };
        int previous = 0, passed = 0;
        for (int j = 0; j <= ring.arc; j += step) {
            const int theta = WrapOnce(ring.tilt + j);
            if (j > 0) {
                // Truncated steps can make more segments than parts: an arc of 39 steps by 1 and
                // makes 39. The cap keeps the number passed on at kRingSegments - 1 or below.
                passed = std::min(passed + 1, kRingSegments);
                AddQuadPreset(count, passed - 1, QuadAlpha(ring.alpha), 0, inner(previous), inner(theta), outer(theta),
                              outer(previous), view, 0);
            }
            previous = theta;
        }
    }
}

void CEffectPrimitive::Render106(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        int step = 0;
        if (ring.active != 1 || ring.alpha <= 0 || !ArcStep(ring.arc, 20, step)) continue;
        const float dx = TableCos(ring.startAngle), dz = TableSin(ring.startAngle), r = ring.radius;
        const C3dVector& u = ring.pointB;
        // The wave is a strip ten degrees wide, cut off at 90: a phase of 40 covers 40 to 50, one
        // of 85 just 85 to 90.
        const int phi1 = Whole(ring.segValue[1]), phi2 = std::min(Whole(ring.segValue[1] + 10.0f), 90);
        const auto point = [&](int phi, int theta) {
            // At phi 0 the rim is a point height + 3 out along u; at 90 it is a full circle of
            // radius r, 3 out.
            const float rim = r * TableSin(phi), along = ring.height * TableCos(phi) + 3.0f;
            return C3dVector{along * u.x + rim * TableSin(theta) * dx, rim * TableCos(theta) - ring.height,
                             along * u.z + rim * TableSin(theta) * dz};
        };
        int previous = 0, passed = 0;
        for (int j = 0; j <= ring.arc; j += step) {
            const int theta = WrapOnce(ring.tilt + j);
            if (j > 0) {
                passed = std::min(passed + 1, kRingSegments);
                const C3dVector a = point(phi1, previous), b = point(phi1, theta), c = point(phi2, theta),
                                d = point(phi2, previous);
                AddQuadPreset(count, passed - 1, QuadAlpha(ring.alpha), 0, a, b, c, d, view, 0);
                AddQuadPreset(count, passed - 1, QuadAlpha(ring.alpha), 0, a, b, c, d, view, 0);
            }
            previous = theta;
        }
    }
}

bool CEffectPrimitive::Process131() {
    FaceCamera();
    // Mode 1 in record 0 ties the stack to the effect; otherwise m_pos stays where it was.
    if (m_ring[0].segDone[4] == 1) m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.age <= 0) continue;
        // The ten alphas sit in segValue[1] to [10], because segValue[0] is the sideways shift
        // used by Render131.
        float* alpha = &ring.segValue[1];
        if (ring.age < 20) {
            // The caps run from 70 to 250. From 0, ages 1 to 19 add 13 each, so the last entry
            // gets to 247.
            for (int i = 0; i < kSquares; ++i) alpha[i] = std::min(alpha[i] + 13.0f, 70.0f + 20.0f * i);
        } else {
            // Nine squares fade from age 20 on while the tenth holds until age 100. An entry at 70
            // is gone in 14 ticks, one at 230 in 46.
            for (int i = 0; i < kSquares - 1; ++i) alpha[i] = std::max(alpha[i] - 5.0f, 0.0f);
            if (ring.age > 100) {
                alpha[kSquares - 1] -= 5.0f;
                if (alpha[kSquares - 1] > 0.0f) ring.radius *= 1.01f;
                if (alpha[kSquares - 1] < 0.0f) alpha[kSquares - 1] = 0.0f;
            }
        }
        ring.radius *= 1.01f;
    }
    return true;
}

void CEffectPrimitive::Render131(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        const bool close = ring.segDone[4] == 2;
        const float spacing = close ? 1.0f : 3.0f, lift = close ? 40.0f : 30.0f;
        for (int layer = 0; layer < kSquares; ++layer) {
            // The order is reversed: layer 0, the smallest square, takes the tenth alpha, which
            // lasts longest.
            const std::int16_t alpha = QuadAlpha(ring.segValue[kSquares - layer]);
            if (alpha <= 0) continue;
            const float s = ring.radius + spacing * static_cast<float>(layer);
            C3dVector corner[4];
            for (int k = 0; k < 4; ++k) {
                const int angle = 45 + 90 * k;
                corner[k] = {g_cosTable[angle] * s + ring.segValue[0], 0.0f, g_sinTable[angle] * s};
            }
            // The two turn angles come from records 0 and 1, whichever record is drawn. The lift
            // follows the turn, so it stays vertical.
            RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], m_ring[0].facing, m_ring[1].facing);
            for (C3dVector& c : corner) c.y -= lift;
            const int tint = layer == 0 ? 55 : 5;
            AddQuad(count, alpha, corner[1], corner[0], corner[3], corner[2], view, 0, ring.segDone[0], 0, tint, tint,
                    255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
