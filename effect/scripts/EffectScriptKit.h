// Small steps the particle scripts share: rotations in whole degrees written
// into a primitive's matrices, points around a matrix's origin and the
// sprite pair of a primitive.
#pragma once
#include <cstring>

#include "effect/primitive/EffectPrimitive.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"

namespace effect_kit {

inline C3dMatrix RotY(int degrees) {
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(degrees));
    return m;
}

inline C3dMatrix RotX(int degrees) {
    C3dMatrix m;
    m.MakeRotationX(GetRadianByDegree(degrees));
    return m;
}

// Rotation about X, then about Y.
inline C3dMatrix RotXThenY(int pitch, int yaw) {
    C3dMatrix m = RotX(pitch);
    m.RotateY(GetRadianByDegree(yaw));
    return m;
}

inline void Store(float* matrix, const C3dMatrix& m) { std::memcpy(matrix, m.Data(), 12 * sizeof(float)); }

// d x row 2 + up x row 1 + row 3: a point at distance d around the matrix's origin.
inline C3dVector Around(const C3dMatrix& m, float d, float up = 0.0f) {
    return {d * m.m20 + up * m.m10 + m.t0, d * m.m21 + up * m.m11 + m.t1, d * m.m22 + up * m.m12 + m.t2};
}

inline void SetSprite(CEffectPrimitive& p, const char* spr, const char* act) {
    p.SetSprRes(spr);
    p.SetActRes(act);
}

inline float Percent(int base, int value) { return static_cast<float>(base + value) * 0.01f; }

}  // namespace effect_kit
