// Small number helpers of the record-driven primitive kinds: whole degrees
// from floats, table look-ups of any degree, clamped record alphas and one
// camera-facing or world quad with the whole texture.
#pragma once
#include <algorithm>
#include <cstdint>

#include "effect/EffectPrimitive.h"
#include "engine/math/Trig.h"

namespace record_math {

// The whole part of a float; huge or NaN values count as 0.
inline int Whole(float value) { return value > -1e9f && value < 1e9f ? static_cast<int>(value) : 0; }

inline float SinD(int degree) { return g_sinTable[WrapDegree(degree)]; }
inline float CosD(int degree) { return g_cosTable[WrapDegree(degree)]; }

inline std::int16_t Short(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

inline void Age(EffectRing& ring) {
    if (ring.age < 0x7FFFFFFF) ++ring.age;
}

// The alpha raised by the step, not past the cap (nothing when already there).
inline void RaiseTo(EffectRing& ring, int step, int cap) {
    if (ring.alpha < cap) ring.alpha = Short(std::min(ring.alpha + step, cap));
}

// The alpha lowered by the step, not below 0.
inline void LowerTo0(EffectRing& ring, int step) { ring.alpha = Short(std::max(ring.alpha - step, 0)); }

struct Rgb {
    int red, green, blue;
};

// One quad with the whole texture: A (0, 1), B (1, 1), C (1, 0), D (0, 0).
// Alphas above 255 draw at 255; blend on: alpha-blended, off: additive.
inline void PutQuad(CEffectPrimitive& p, int& count, int alpha, const C3dVector& a, const C3dVector& b,
                    const C3dVector& c, const C3dVector& d, const C3dMatrix& view, bool blend, int texture,
                    bool absolute, const Rgb& rgb, bool onTop = false) {
    p.AddQuad(count, static_cast<std::int16_t>(std::clamp(alpha, 0, 255)), a, b, c, d, view, blend ? 1 : 0,
              static_cast<std::uint8_t>(texture), absolute ? 1 : 0, rgb.red, rgb.green, rgb.blue, 0.0f, 1.0f, 0.0f,
              1.0f, onTop ? 1 : 0);
}

// Four corners turned towards the camera by the yaw and pitch of records 0 and 1.
inline void FaceCorners(const CEffectPrimitive& p, C3dVector (&c)[4]) {
    RotateQuadCorners(c[0], c[1], c[2], c[3], p.m_ring[0].facing, p.m_ring[1].facing);
}

}  // namespace record_math
