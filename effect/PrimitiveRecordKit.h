// Small steps shared by the record-driven bespoke primitive kinds (the
// actor-bound shells, the rainbow, sparks and funnel, the sparkles, wisps and
// glow box): whole degrees of floats, table look-ups that never leave the
// 361-entry tables, the wandering angle pair and the camera-facing square.
#pragma once
#include <algorithm>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/EffectPrimitive.h"
#include "engine/math/Trig.h"

namespace record_kit {

// The whole part of a float; huge or NaN values count as 0.
inline int Whole(float value) { return value > -1e9f && value < 1e9f ? static_cast<int>(value) : 0; }

// A table index: 0..360 as it stands, anything else wrapped into 0..359.
inline int TableIndex(int degree) { return degree >= 0 && degree <= 360 ? degree : WrapDegree(degree); }
inline float SinT(int degree) { return g_sinTable[TableIndex(degree)]; }
inline float CosT(int degree) { return g_cosTable[TableIndex(degree)]; }

inline std::int16_t Short(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// An angle of 360 or more less 360, as the records keep their angles.
inline std::int16_t WrapOnce(int degree) { return Short(degree >= 360 ? degree - 360 : degree); }

inline void Age(EffectRing& ring) {
    if (ring.age < 0x7FFFFFFF) ++ring.age;
}

// An alpha for the quad builders: truncated and held within 0..255.
inline std::int16_t QuadAlpha(float alpha) { return static_cast<std::int16_t>(std::clamp(Whole(alpha), 0, 255)); }

// A draw of 0..n-1; a range of 0 or less counts as 1.
inline int RandBelow(int n) { return ActorRandom() % (n > 0 ? n : 1); }

// The angle v swings toward its target t: up 3 a tick (at most 359), down 2
// (at least 0); passing the target draws the next turning point.
inline void Wander(float& v, float& t) {
    if (t > v) {
        v = std::min(v + 3.0f, 359.0f);
        if (v > t) {
            const int whole = Whole(v);
            t = whole > 0 ? static_cast<float>(RandBelow(whole)) : 0.0f;
        }
    } else {
        v = std::max(v - 2.0f, 0.0f);
        if (v <= t) {
            const int whole = Whole(v);
            t = whole > 0 ? static_cast<float>(359 - RandBelow(whole)) : 359.0f;
        }
    }
}

// The square of half diagonal s (corners at 45, 135, 225, 315 degrees) stood
// up toward the camera by the facing of records 0 and 1.
inline void CameraSquare(const CEffectPrimitive& p, float s, C3dVector (&corner)[4]) {
    for (int k = 0; k < 4; ++k) {
        const int angle = 45 + 90 * k;
        corner[k] = {g_cosTable[angle] * s, 0.0f, g_sinTable[angle] * s};
    }
    RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], p.m_ring[0].facing, p.m_ring[1].facing);
}

// The square moved to the point, relative to the primitive; blend 0 adds, any other blends normally.
inline void AddSquareAt(CEffectPrimitive& p, int& count, const C3dVector (&corner)[4], const C3dVector& at,
                        float alpha, std::int16_t blend, const C3dMatrix& view, int red, int green, int blue) {
    p.AddQuad(count, QuadAlpha(alpha), corner[0] + at, corner[1] + at, corner[2] + at, corner[3] + at, view, blend, 0,
              0, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

}  // namespace record_kit
