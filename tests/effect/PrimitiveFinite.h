// The fields of a primitive a script or a kind writes, checked for values that
// are not finite numbers.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "effect/primitive/EffectPrimitive.h"

// NaN and both infinities fail this test.
inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(const C3dVector& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
// The length comes from the array type, so every element is tested and a pointer does not fit the
// parameter.
template <std::size_t N> bool Finite(const float (&values)[N]) {
    // The lambda picks the float overload; the bare name would be ambiguous as an argument.
    return std::all_of(values, values + N, [](float v) { return Finite(v); });
}

// The first field of the primitive that is not a finite number, or null.
inline const char* NotFinite(const CEffectPrimitive& p) {
    // Every check runs while the table is built, and the order of the rows decides which name is
    // reported. The scalars share one row, so a bad one is reported as "scalars" without saying
    // which.
    const struct {
        const char* name;
        bool ok;
    } fields[] = {
        {"m_pos", Finite(p.m_pos)},
        {"m_offset", Finite(p.m_offset)},
        {"m_ownerOffset", Finite(p.m_ownerOffset)},
        {"m_velocity", Finite(p.m_velocity)},
        {"m_wobble", Finite(p.m_wobble)},
        {"m_wobbleAxis", Finite(p.m_wobbleAxis)},
        {"m_matrix", Finite(p.m_matrix)},
        {"m_matrix2", Finite(p.m_matrix2)},
        {"scalars", Finite(p.m_speed) && Finite(p.m_accel) && Finite(p.m_size) && Finite(p.m_sizeSpeed) &&
                        Finite(p.m_radius) && Finite(p.m_sizeCap) && Finite(p.m_topRadius) && Finite(p.m_halfWidth) &&
                        Finite(p.m_heightSize) && Finite(p.m_alpha) && Finite(p.m_alphaSpeed) && Finite(p.m_heading) &&
                        Finite(p.m_pitch) && Finite(p.m_rotation) && Finite(p.m_fallSpeed) && Finite(p.m_fallAccel) &&
                        Finite(p.m_pitchAccel) && Finite(p.m_turnAccel) && Finite(p.m_radiusAccel)},
    };
    for (const auto& f : fields)
        if (!f.ok) return f.name;
    // The rings come after the fields, so a bad ring is named only when all rows above passed. The
    // result does not tell which ring it was.
    for (const EffectRing& ring : p.m_ring)
        if (!Finite(ring.height) || !Finite(ring.radius) || !Finite(ring.segValue) ||
            !Finite(ring.pointA) || !Finite(ring.pointB.x) || !Finite(ring.pointB.y) || !Finite(ring.pos))
            return "a ring record";
    // Null means that every value checked here was finite.
    return nullptr;
}
