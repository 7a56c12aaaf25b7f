// The ring-band kinds: up to four bands of quads around the primitive, each a
// circle of points on the ground with a second point over each raised by its
// height and tilt (a wall, a cone or a flat annulus). Render23 draws bands of
// 20 segments, Render36 of 10 with an offset turned by a facing angle; the
// process routines animate the ring records once per logic tick.
#include <algorithm>
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "engine/math/Trig.h"

namespace {

// RenderBands compares heights with these patterns bit for bit, so a height of exactly 6.0 gets no
// lift. A set-up has to store the very same float to select one.
constexpr std::uint32_t kLift2Bits = 0x40C00831u;   // 6.001
constexpr std::uint32_t kLift1Bits = 0x41C0020Cu;   // 24.001
// Stored in pointA.y as a marker that pointA.x and pointA.z hold an offset; the value itself moves
// nothing.
constexpr std::uint32_t kOffsetBits = 0x449A5000u;  // 1234.5
constexpr int kRiseTicks = 90;

// Copying the bytes reads the bit pattern without breaking the aliasing rules, as a pointer cast
// would.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The tables read directly, the index wrapped into 0..359.
float SinT(int degree) { return g_sinTable[WrapDegree(degree)]; }
float CosT(int degree) { return g_cosTable[WrapDegree(degree)]; }
// The arch over the points: 0 at both ends, 1 at point 10.
float Arch(int j) { return g_sinTable[9 * j]; }

// Corrects by one turn only, so the input must lie within -360..719 to come out as 0..359.
std::int16_t Wrapped(int angle) {
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
    return static_cast<std::int16_t>(angle);
}

void Turn(EffectRing& ring, int degrees) { ring.startAngle = Wrapped(ring.startAngle + degrees); }

// Alpha up by step while below the cap, down by step to 0.
void RaiseTo(EffectRing& ring, int step, int cap) {
    // An alpha already above the cap is left alone, not pulled down. Below it the step is cut
    // short: 175 plus 10 with a cap of 180 gives 180.
    if (ring.alpha < cap) ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + step, cap));
}
void LowerTo0(EffectRing& ring, int step) { ring.alpha = static_cast<std::int16_t>(std::max(ring.alpha - step, 0)); }
// There is no cap here, so callers must limit how many ticks they add for.
void AddAlpha(EffectRing& ring, int step) { ring.alpha = static_cast<std::int16_t>(ring.alpha + step); }

// Points not yet done rise along the arch for 90 ticks and stop at it.
void RisingArch(EffectRing& ring) {
    for (int j = 0; j < kRingEdges; ++j) {
        if (ring.segDone[j]) continue;
        const float top = ring.height * Arch(j);
        // The sine of the age eases the rise: with height 20, point 10 is at 10 on tick 30 and at
        // 20 on tick 90.
        if (ring.age <= kRiseTicks) ring.segValue[j] = top * SinT(ring.age);
        if (ring.segValue[j] > top) {
            ring.segValue[j] = top;
            ring.segDone[j] = 1;
        }
        if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
    }
}

// The phase of the swinging heights of kinds 24, 30, 50 and 169 by record.
int SwingPhase(int i, int age) { return i < 2 ? WrapDegree(90 * i + age) : WrapDegree(2 * (45 * i + age)); }

void SwingArch(EffectRing& ring, int i) {
    // The factor runs from 0.7 to 1.3 and scales the whole arch, so the ends stay at 0. Records 0
    // and 1 swing once in 360 ticks, later ones once in 180.
    const float swing = 1.0f + 0.3f * SinT(SwingPhase(i, ring.age));
    for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * Arch(j) * swing;
}

// Unlike SwingArch, this keeps the full height at the ends and swings only the middle: with height
// 10 the ends stay at 10 while point 10 moves between 7 and 13.
void SwingHeights(EffectRing& ring, int i) {
    const float swing = 0.3f * SinT(SwingPhase(i, ring.age));
    for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * (1.0f + swing * Arch(j));
}

}  // namespace

// The whole record is cleared first, including age, facing, segValue and segDone. Anything the
// set-up does not carry must be written after this call, or it is lost.
void StartRing(EffectRing& ring, const RingSetUp& s) {
    ring = EffectRing{};
    ring.active = 1;
    ring.alpha = s.alpha;
    ring.arc = s.arc;
    ring.height = s.peak;
    ring.startAngle = s.startAngle;
    ring.tilt = s.tilt;
    ring.radius = s.radius;
}

// Walks each band's arc, building an inner point on the circle and an outer one from segValue, and
// joins each pair to the previous one with a quad. The count lives outside the ring loop, so the
// bands share one face limit.
void CEffectPrimitive::RenderBands(const C3dMatrix& view, int segments, bool wide) {
    int count = 0;
    const int psi = WrapDegree(m_ring[2].facing);
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.arc < 0) continue;
        // A step below one degree would walk forever: such a band draws nothing.
        const int step = ring.arc / segments;
        if (step <= 0) continue;
        float y0 = 0.0f, lift = 0.0f;
        // The lift raises both edges of the band together; up is negative y here.
        if (wide && Bits(ring.height) == kLift2Bits) lift = 2.0f;
        else if (wide && Bits(ring.height) == kLift1Bits) lift = 1.0f;
        y0 = -lift;
        C3dVector shift;
        // The offset is turned about the vertical axis by the facing of record 2, which serves all
        // the bands.
        if (!wide && Bits(ring.pointA.y) == kOffsetBits) {
            shift.x = ring.pointA.x * g_cosTable[psi] - ring.pointA.z * g_sinTable[psi];
            shift.z = ring.pointA.x * g_sinTable[psi] + ring.pointA.z * g_cosTable[psi];
        }
        // Tilt splits the height into an outward and an upward part: 90 gives an upright wall, 0 a
        // flat annulus. With radius 4, height 10 and tilt 60, the outer point is 9 out and about
        // 8.66 up.
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        C3dVector prevInner, prevOuter;
        int k = 0;
        for (int a = 0; a <= ring.arc && count < kPrimitiveFaceLimit; a += step) {
            const int theta = ring.arc == 360 && k == segments ? WrapDegree(ring.startAngle)
                                                               : WrapDegree(ring.startAngle + a);
            const float h = ring.segValue[k];
            const float c = g_cosTable[theta], s = g_sinTable[theta];
            const float out = ring.radius + h * ct;
            const C3dVector inner = C3dVector{ring.radius * c, y0, ring.radius * s} + shift;
            const C3dVector outer = C3dVector{out * c, -(h * st + lift), out * s} + shift;
            // The first point has no predecessor, so 21 points make 20 quads.
            if (k > 0)
                AddQuadPreset(count, k - 1, ring.alpha, ring.alpha, prevInner, inner, outer, prevOuter, view, 0);
            prevInner = inner;
            prevOuter = outer;
            // Held at the last segment because a truncated step can give extra points: an arc of
            // 50 over 20 segments steps by 2 and visits 26 points, which would otherwise index
            // past the intended heights.
            k = std::min(k + 1, segments);
        }
    }
}

void CEffectPrimitive::Render23(const C3dMatrix& view) { RenderBands(view, kRingSegments, true); }
void CEffectPrimitive::Render36(const C3dMatrix& view) { RenderBands(view, 10, false); }

// Records 0-2 turn, at 3, 4 and 5 degrees a tick, and rise to a fixed arch. Record 3 does not
// turn, and with pillar set it keeps pulsing after its rise.
void CEffectPrimitive::ProcessRising(bool pillar) {
    const bool pillarOnly = m_size == 3.0f;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1 || (pillarOnly && i != 3)) continue;
        ++ring.age;
        if (i < 3) Turn(ring, 3 + i);
        // The fade-out covers the last 40 ticks and is tested first, so it wins over the fade-in
        // when the life is short. Without pillar, a record whose facing is 1 gets no fade-in.
        if (ring.age >= m_life - 40) {
            LowerTo0(ring, i < 3 ? 5 : (pillar ? 3 : 2));
        } else if (ring.age < 20 && (pillar || ring.facing != 1)) {
            if (i < 3) RaiseTo(ring, 10, 180);
            else RaiseTo(ring, 8, pillar ? 100 : 60);
        }
        if (!pillar || i < 3) {
            RisingArch(ring);
            continue;
        }
        for (int j = 0; j < kRingEdges; ++j) {
            const float top = ring.height * Arch(j);
            // After the rise the height pulses between 0.1 and 1.0 of the arch. The tick that sets
            // the flag leaves the height at its peak, and the sine is still close to 1 on the next
            // tick, so there is no visible jump.
            if (ring.segDone[j]) {
                ring.segValue[j] = top * 0.55f + SinT(ring.age % 360) * top * 0.45f;
            } else if (ring.age > kRiseTicks) {
                ring.segDone[j] = 1;
            } else {
                ring.segValue[j] = top * SinT(ring.age);
                if (ring.segValue[j] > top) ring.segDone[j] = 1;
                if (ring.segValue[j] < 0.0f) ring.segValue[j] = 0.0f;
            }
        }
    }
}

bool CEffectPrimitive::Process23() {
    ProcessRising(false);
    return true;
}

// The same motion as Process23 with the pulsing pillar, but it follows the owner and so needs a
// valid m_owner.
bool CEffectPrimitive::Process25() {
    m_pos = m_owner->m_pos;
    ProcessRising(true);
    return true;
}

bool CEffectPrimitive::Process24() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        ++ring.age;
        Turn(ring, i % 2 == 0 ? 1 : 2);
        // From 0 the alpha takes 80 ticks to reach 80, and the fade of 5 a tick clears that in 16
        // of the last 20.
        if (ring.age >= m_life - 20) LowerTo0(ring, 5);
        else if (ring.age < 100) RaiseTo(ring, 1, 80);
        SwingArch(ring, i);
    }
    return true;
}

bool CEffectPrimitive::Process30() {
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        // A record given a negative age waits, unmoved, until its age passes 0, which lets bands
        // start one after another.
        if (++ring.age <= 0) continue;
        ring.radius += 0.07f;
        ring.tilt = static_cast<std::int16_t>(ring.tilt - 1);
        // A band that has leaned this far is hidden, and the zero alpha lets the code below
        // restart it once its radius has reached 4.
        if (ring.tilt < 10) {
            ring.tilt = 10;
            ring.alpha = 0;
        }
        if (ring.radius < 4.0f) {
            AddAlpha(ring, ring.facing == 22 ? 5 : 10);
        } else {
            LowerTo0(ring, 3);
            // A faded band starts again from the small radius and steep tilt, giving repeated
            // waves; from 3.37 it brightens for about nine ticks before reaching 4. In the last 30
            // ticks it stays dark instead.
            if (ring.alpha == 0 && ring.age < m_life - 30) {
                ring.radius = 3.37f;
                ring.tilt = ring.facing == 22 ? 64 : 74;
            }
        }
        SwingHeights(ring, i);
    }
    return true;
}

bool CEffectPrimitive::Process31() {
    m_pos = m_owner->m_pos;
    const bool slow = m_accel == 99.0f;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        ++ring.age;
        Turn(ring, slow ? 3 : 5);
        ring.radius += slow ? 0.1f : 0.3f;
        ring.tilt = static_cast<std::int16_t>(std::max(ring.tilt - 1, slow ? 30 : 40));
        // Ten ticks of brightening add 100 or 200 in all; after that the facing value only selects
        // the fade speed.
        if (ring.age <= 10) AddAlpha(ring, ring.facing == 1 ? 10 : 20);
        else LowerTo0(ring, ring.facing == 2 ? 8 : (ring.facing == 3 || ring.facing == 4 ? 5 : 2));
        const float swing = 1.0f + 0.15f * SinT(WrapDegree(90 * i + ring.age));
        for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * Arch(j) * swing;
    }
    return true;
}

bool CEffectPrimitive::Process36() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        ++ring.age;
        ring.radius += 0.04f;
        ring.tilt = static_cast<std::int16_t>(ring.tilt - 1);
        if (ring.tilt < 10) {
            ring.tilt = 10;
            ring.alpha = 0;
        }
        if (ring.radius < 2.5f) {
            AddAlpha(ring, 20);
        } else {
            LowerTo0(ring, 2);
            // Restarts without looking at the life, unlike Process30, so the waves go on for as
            // long as this runs.
            if (ring.alpha == 0) {
                ring.radius = 2.14f;
                ring.tilt = 74;
            }
        }
        SwingHeights(ring, i);
    }
    return true;
}

bool CEffectPrimitive::Process41() {
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : m_ring) {
        if (ring.active != 1) continue;
        ++ring.age;
        Turn(ring, 1);
        if (ring.facing == 1 && ring.age > 250) LowerTo0(ring, 1);
        if (ring.age >= 800) ring.height = std::max(ring.height - 1.0f, 0.0f);
        float h = 0.0f;
        // All points share one height, so the wall has a level top. It is 0 before age 200, then
        // rises with the sine over 90 ticks: height 20 gives 10 at age 230.
        if (ring.age > 290) h = ring.height;
        else if (ring.age >= 200) h = ring.height * SinT(ring.age - 200);
        h = std::max(h, 0.0f);
        for (float& value : ring.segValue) value = h;
    }
    return true;
}

bool CEffectPrimitive::Process50() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        ++ring.age;
        // Facing acts as a phase here, moving the radius between 2 and 4 once in 360 ticks. The
        // alpha is never changed.
        ring.facing = Wrapped(ring.facing + 1);
        ring.radius = 3.0f + SinT(ring.facing);
        Turn(ring, 3);
        SwingArch(ring, i);
    }
    return true;
}
