// Animated water and ground textures: a standing water panel of two wall
// storeys, a surface and a bubble sheet (142), a turning or still decal just
// above the ground (143) and rising rings of bubbles (144, 158). Each steps
// its texture frame with its record's tick counter.
#include <algorithm>
#include <cstring>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using namespace primitive_kit;

namespace {

constexpr int kWaterFrames = 30, kBubbleFrames = 27;
// First texture of each group in one list: lower wall 0 to 29, upper wall 30 to 59, bubbles 60 to
// 86, surface 87 to 116. The textures must be loaded in this order, and a changed frame count
// moves the groups after it.
constexpr int kLowerWall = 0, kUpperWall = 30, kBubbles = 60, kSurface = 87;
// Compared as bit patterns, so only a height set to exactly this float matches; a plain 6.0 does
// not.
constexpr std::uint32_t kLift2Bits = 0x40C00831u;  // 6.001
constexpr std::uint32_t kLift1Bits = 0x41C0020Cu;  // 24.001

// A remainder in 0 .. n - 1; a count below 1 counts as 1.
int Frame(int value, int n) {
    n = std::max(n, 1);
    const int r = value % n;
    return r < 0 ? r + n : r;
}

// Copying the bytes reads the pattern without breaking the aliasing rules, as a pointer cast
// would.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// Only the tick counter advances; Render142 derives every texture frame from it.
bool CEffectPrimitive::Process142() {
    for (EffectRing& ring : m_ring)
        if (ring.active > 0) Age(ring);
    return true;
}

void CEffectPrimitive::Render142(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float r = ring.radius, c = CosT(ring.startAngle), s = SinT(ring.startAngle);
        const int f = Frame(ring.age, kWaterFrames);
        // Half the panel's width along startAngle. For angle 0 and radius 10 the walls run from x
        // -5 to 5 at z 0, the surface reaches from z 0 to 10 at 20 units up, and the bubble sheet
        // stands at z -1, 9.4 wide and 6 high. That one unit keeps the sheet off the lower wall's
        // plane.
        const float hx = 0.5f * r * c, hz = 0.5f * r * s;
        const float w = 0.47f * r;
        struct Panel {
            int texture;
            C3dVector p, q, t, u;
        };
        const Panel panels[] = {
            {kSurface + f,
             {hx, -2 * r, hz},
             {-hx, -2 * r, -hz},
             {-hx - r * s, -2 * r, -hz + r * c},
             {hx - r * s, -2 * r, hz + r * c}},
            {kLowerWall + f, {hx, 0, hz}, {-hx, 0, -hz}, {-hx, -r, -hz}, {hx, -r, hz}},
            {kUpperWall + f, {hx, -r, hz}, {-hx, -r, -hz}, {-hx, -2 * r, -hz}, {hx, -2 * r, hz}},
            {kBubbles + Frame(ring.age, kBubbleFrames),
             {w * c + s, 0, w * s - c},
             {-w * c + s, 0, -w * s - c},
             {-w * c + s, -0.6f * r, -w * s - c},
             {w * c + s, -0.6f * r, w * s - c}},
        };
        for (const Panel& panel : panels)
            AddQuad(count, Shown(ring.alpha), panel.p, panel.q, panel.t, panel.u, view, 1,
                    static_cast<std::uint8_t>(panel.texture), 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

// segValue[0] is the decal's y, segValue[1] its texture frame and segValue[2] its mode: 0 turns
// and breathes, 1 stays still and is drawn with blend 1.
bool CEffectPrimitive::Process143() {
    m_pos = m_owner->m_pos;
    const float frames = static_cast<float>(std::max(m_texCount, 1));
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        if (ring.segValue[2] == 0.0f) {
            ring.startAngle = Short(WrapDegree(ring.startAngle + 6));
            ring.tilt = Short(WrapDegree(ring.tilt + 3));
        }
        // The frame moves on every fourth tick; subtracting the count, not resetting to 0, keeps
        // any fraction.
        if (ring.age % 4 != 0) continue;
        ring.segValue[1] += 1.0f;
        if (ring.segValue[1] >= frames) ring.segValue[1] -= frames;
    }
    return true;
}

void CEffectPrimitive::Render143(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        // The breath runs from 0 to 0.2 of the radius, so the reach swings between 0.8 and 1.0 of
        // it, one cycle in 120 ticks while tilt advances.
        const float breath = (SinT(ring.tilt) + 1.0f) * ring.radius * 0.1f;
        const float reach = 0.8f * ring.radius + breath, y = ring.segValue[0];
        // The corners are written into the record itself, so pos and the three points are
        // overwritten on every draw and cannot hold other state for this effect.
        C3dVector* corners[4] = {&ring.pos, &ring.pointA, &ring.pointB, &ring.pointC};
        for (int k = 0; k < 4; ++k) {
            const int a = WrapDegree(ring.startAngle + 90 * k);
            *corners[k] = {reach * g_cosTable[a], y, reach * g_sinTable[a]};
        }
        const bool still = ring.segValue[2] == 1.0f;
        const auto texture = static_cast<std::uint8_t>(std::clamp(Whole(ring.segValue[1]), 0, 255));
        AddQuad(count, Shown(ring.alpha), ring.pos, ring.pointA, ring.pointB, ring.pointC, view, still ? 1 : 0,
                texture, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

// A ring widens and leans outwards, brightens until fadeRadius, then dims and starts again at
// restartRadius. Both callers leave 0.63 between the two radii, about nine ticks of brightening at
// 0.07 a tick.
void CEffectPrimitive::ProcessBubbleRings(float fadeRadius, float restartRadius, bool alwaysRestart, float wave) {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        Age(ring);
        if (ring.age <= 0) continue;
        ring.radius += 0.07f;
        ring.tilt = Short(ring.tilt - 1);
        if (ring.tilt < 10) {
            ring.tilt = 10;
            ring.alpha = 0;
        }
        if (ring.radius < fadeRadius) {
            ring.alpha = Short(ring.alpha + 10);
        } else {
            ring.alpha = Short(ring.alpha - 3);
            if (ring.alpha < 1) {
                ring.alpha = 0;
                // Without alwaysRestart no ring starts again in the last 30 ticks of life; it
                // keeps growing past fadeRadius, where its alpha stays at 0.
                if (alwaysRestart || ring.age < m_life - 30) {
                    ring.radius = restartRadius;
                    ring.tilt = 74;
                }
            }
        }
        const int age = WrapDegree(ring.age);
        // At age 0 the first four records have phases 0, 90, 180 and 270; from the third on, the
        // wave runs at twice the speed.
        const int phi = i < 2 ? WrapDegree(90 * i + age) : WrapDegree(2 * (45 * i + age));
        const float swing = wave * g_sinTable[phi];
        // The sine over j is zero at the first edge and peaks at j = 10: with height 10, wave 0.3
        // and phi 90, that edge is 13 high, and 7 with phi 270.
        for (int j = 0; j < kRingEdges; ++j) ring.segValue[j] = ring.height * (1.0f + swing * g_sinTable[9 * j]);
    }
}

bool CEffectPrimitive::Process144() {
    ProcessBubbleRings(4.0f, 3.37f, false, 0.3f);
    return true;
}

bool CEffectPrimitive::Process158() {
    ProcessBubbleRings(3.5f, 2.87f, true, 0.15f);
    return true;
}

// A ring is a band of quads from an inner circle to an outer edge lifted by tilt. With an edge
// height of 10, tilt 74 puts that edge 2.8 out and 9.6 up, tilt 10 puts it 9.8 out and 1.7 up.
void CEffectPrimitive::RenderBubbleRings(const C3dMatrix& view, bool lowered) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.arc < 0 || (lowered && ring.age <= 0)) continue;
        const int step = ring.arc / kRingSegments;
        // A zero step would never advance the walk over the arc.
        if (step <= 0) continue;
        float base = 0.0f;
        // Up is negative, so 5 sinks the ring while -2 and -1 raise it.
        if (lowered) base = 5.0f;
        else if (Bits(ring.height) == kLift2Bits) base = -2.0f;
        else if (Bits(ring.height) == kLift1Bits) base = -1.0f;
        const auto texture = static_cast<std::uint8_t>(std::min(Frame(ring.age, m_texCount), 255));
        const float ct = CosT(ring.tilt), st = SinT(ring.tilt);
        C3dVector prevInner, prevOuter;
        int k = 0;
        for (int a = 0; a <= ring.arc && count < kPrimitiveFaceLimit; a += step) {
            // The last edge of a full circle reuses the first edge's angle, so the seam closes
            // even if the steps do not add up to exactly 360.
            const int theta = ring.arc == 360 && k == kRingSegments ? WrapDegree(ring.startAngle)
                                                                    : WrapDegree(ring.startAngle + a);
            const float h = ring.segValue[k], c = g_cosTable[theta], s = g_sinTable[theta];
            const float out = ring.radius + h * ct;
            const C3dVector inner{ring.radius * c, base, ring.radius * s};
            const C3dVector outer{out * c, base - h * st, out * s};
            if (k > 0) AddQuadPreset(count, k - 1, Shown(ring.alpha), ring.alpha, prevInner, inner, outer, prevOuter,
                                     view, texture);
            prevInner = inner;
            prevOuter = outer;
            // Rounding the step down can leave more steps than segments; the cap keeps the
            // segValue and face indices in range.
            k = std::min(k + 1, kRingSegments);
        }
    }
}

void CEffectPrimitive::Render144(const C3dMatrix& view) { RenderBubbleRings(view, false); }
void CEffectPrimitive::Render158(const C3dMatrix& view) { RenderBubbleRings(view, true); }
