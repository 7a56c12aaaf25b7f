// Small steps shared by the record-driven primitive kinds: whole degrees of
// floats, sine and cosine look-ups, alpha steps and clamps, record ages,
// random draws, the wandering angle pairs and camera-facing squares and quads.
// Where two kinds step alike but for a detail, both forms stand here apart.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/EffectRing.h"
#include "engine/math/Trig.h"
#include "engine/math/Vector.h"

namespace primitive_kit {

// The whole part of a float; huge or NaN values count as 0.
inline int Whole(float value) { return value > -1e9f && value < 1e9f ? static_cast<int>(value) : 0; }

// Sine and cosine of a whole degree, wrapped into 0..359.
inline float SinT(int degree) { return g_sinTable[WrapDegree(degree)]; }
// The degree k times n for a tick count n of any size: as it stands up to 360, else its remainder
// (no overflow; SinT and CosT wrap the rest).
inline int DegreeTimes(int k, int n) {
    const long long v = static_cast<long long>(k) * n;
    return static_cast<int>(v >= 0 && v <= 360 ? v : v % 360);
}
inline float CosT(int degree) { return g_cosTable[WrapDegree(degree)]; }
inline float SinOf(float degrees) { return SinT(Whole(degrees)); }

// A table index: 0..360 as it stands (360 reads the table's last entry), anything else wrapped into 0..359.
inline int TableIndex(int degree) { return degree >= 0 && degree <= 360 ? degree : WrapDegree(degree); }
inline float TableSin(int degree) { return g_sinTable[TableIndex(degree)]; }
inline float TableCos(int degree) { return g_cosTable[TableIndex(degree)]; }

inline std::int16_t Short(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// An angle of 360 or more less 360, as the records keep their angles.
inline std::int16_t WrapOnce(int degree) { return Short(degree >= 360 ? degree - 360 : degree); }

// An angle turned by step degrees and kept in 0..359.
inline void Turn(std::int16_t& angle, int step) { angle = static_cast<std::int16_t>(WrapDegree(angle + step)); }
// A float angle raised by step and wrapped at 360; one far out of range starts again at 0.
inline void TurnFloat(float& angle, float step) {
    angle += step;
    if (!(angle > -1e6f && angle < 1e6f)) angle = 0.0f;
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
}

// A tick counter one on, held at the top of its range; a record's age so.
inline void Tick(std::int32_t& age) {
    if (age < INT_MAX) ++age;
}
inline void Age(EffectRing& ring) { Tick(ring.age); }
// The same, returning the new age.
inline int Older(EffectRing& ring) {
    Age(ring);
    return ring.age;
}

// The alpha raised by the step, not past the cap (nothing when already there); held in the field's range.
inline void RaiseTo(EffectRing& ring, int step, int cap) {
    if (ring.alpha < cap) ring.alpha = Short(std::min(ring.alpha + step, cap));
}
// The alpha lowered by the step, not below 0; held in the field's range.
inline void LowerTo0(EffectRing& ring, int step) { ring.alpha = Short(std::max(ring.alpha - step, 0)); }

// Alpha steps: up by step to the cap (an alpha above the cap may still fall by a negative step), down by step
// to 0, or by step without a limit (held in the field's range). The first two keep the low 16 bits.
inline void RaiseAlpha(EffectRing& ring, int step, int cap) {
    ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + step, std::max<int>(cap, ring.alpha)));
}
inline void LowerAlpha(EffectRing& ring, int step) {
    ring.alpha = static_cast<std::int16_t>(std::max(ring.alpha - step, 0));
}
inline void AddAlpha(EffectRing& ring, int step) {
    ring.alpha = static_cast<std::int16_t>(std::clamp(ring.alpha + step, -32768, 32767));
}

// The alpha a quad is drawn with: above 255 it is full, below 0 nothing (not the low 8 bits).
inline std::int16_t Shown(int alpha) { return static_cast<std::int16_t>(std::clamp(alpha, 0, 255)); }

// An alpha for the quad builders: truncated and held within 0..255.
inline std::int16_t QuadAlpha(float alpha) { return static_cast<std::int16_t>(std::clamp(Whole(alpha), 0, 255)); }

// The whole part of an alpha worked out in floats, held in 0..255.
inline int AlphaOf(float value) { return value > 0.0f ? (value < 255.0f ? static_cast<int>(value) : 255) : 0; }

// rand() % n with a remainder by 0 or less taken as by 1 (it always draws).
inline int RandMod(int n) { return ActorRandom() % (n > 0 ? n : 1); }

// A random whole number 0 .. n - 1; 0 without a draw when n is 0 or less.
inline int RandBelow(int n) { return n > 0 ? ActorRandom() % n : 0; }

// One (angle, target) pair of wandering angles: the angle moves towards its
// target by up (at most 359) or down (at least 0) degrees; once it passes the
// target, a new random target on the other side is drawn.
inline void Wander(float& angle, float& target, float up, float down) {
    if (target > angle) {
        angle = std::min(angle + up, 359.0f);
        if (angle > target) target = static_cast<float>(RandBelow(Whole(angle)));
    } else {
        angle = std::max(angle - down, 0.0f);
        if (!(angle > target)) target = static_cast<float>(359 - RandBelow(Whole(angle)));
    }
}

// The angle v swings toward its target t: up 3 a tick (at most 359), down 2
// (at least 0); passing the target draws the next turning point. Unlike
// Wander, a NaN angle or target draws nothing on the way down.
inline void Swing(float& v, float& t) {
    if (t > v) {
        v = std::min(v + 3.0f, 359.0f);
        if (v > t) {
            const int whole = Whole(v);
            t = whole > 0 ? static_cast<float>(RandMod(whole)) : 0.0f;
        }
    } else {
        v = std::max(v - 2.0f, 0.0f);
        if (v <= t) {
            const int whole = Whole(v);
            t = whole > 0 ? static_cast<float>(359 - RandMod(whole)) : 359.0f;
        }
    }
}

// The records that are on (active 1), in order: for (EffectRing& ring : LiveRecords(m_ring)).
// Each record is tested when the loop reaches it, after the step of the one before.
template <class Ring>
class LiveRange {
public:
    class Iterator {
    public:
        Iterator(Ring* at, Ring* end) : m_at(at), m_end(end) { Skip(); }
        Ring& operator*() const { return *m_at; }
        Iterator& operator++() {
            ++m_at;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        void Skip() {
            while (m_at != m_end && m_at->active != 1) ++m_at;
        }
        Ring* m_at;
        Ring* m_end;
    };
    explicit LiveRange(Ring (&rings)[kRingsPerPrimitive]) : m_rings(rings) {}
    Iterator begin() const { return {m_rings, m_rings + kRingsPerPrimitive}; }
    Iterator end() const { return {m_rings + kRingsPerPrimitive, m_rings + kRingsPerPrimitive}; }

private:
    Ring* m_rings;
};
inline LiveRange<EffectRing> LiveRecords(EffectRing (&rings)[kRingsPerPrimitive]) { return LiveRange<EffectRing>(rings); }
inline LiveRange<const EffectRing> LiveRecords(const EffectRing (&rings)[kRingsPerPrimitive]) {
    return LiveRange<const EffectRing>(rings);
}

// The four card positions of a record in card order 0-3.
inline C3dVector* CardPoint(EffectRing& ring, int card) {
    C3dVector* const points[4] = {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB};
    return points[card & 3];
}

// A square of half diagonal size lying flat, corners at start, start + 90, + 180 and + 270 degrees,
// turned towards the camera by the two facing angles.
inline void CameraSquare(C3dVector (&corner)[4], float size, int start, std::int16_t yaw, std::int16_t pitch) {
    for (int n = 0; n < 4; ++n) corner[n] = {size * CosT(start + 90 * n), 0.0f, size * SinT(start + 90 * n)};
    RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], yaw, pitch);
}

// The square of half diagonal s (corners at 45, 135, 225, 315 degrees) stood
// up toward the camera by the facing of records 0 and 1.
inline void CameraSquare(const CEffectPrimitive& p, float s, C3dVector (&corner)[4]) {
    CameraSquare(corner, s, 45, p.m_ring[0].facing, p.m_ring[1].facing);
}

// Four corners turned towards the camera by the yaw and pitch of records 0 and 1.
inline void FaceCorners(const CEffectPrimitive& p, C3dVector (&c)[4]) {
    RotateQuadCorners(c[0], c[1], c[2], c[3], p.m_ring[0].facing, p.m_ring[1].facing);
}

// The square moved to the point, relative to the primitive; blend 0 adds, any other blends normally.
inline void AddSquareAt(CEffectPrimitive& p, int& count, const C3dVector (&corner)[4], const C3dVector& at,
                        float alpha, std::int16_t blend, const C3dMatrix& view, int red, int green, int blue) {
    p.AddQuad(count, QuadAlpha(alpha), corner[0] + at, corner[1] + at, corner[2] + at, corner[3] + at, view, blend, 0,
              0, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

struct Rgb {
    int red, green, blue;
};

// One quad with the whole texture: A (0, 1), B (1, 1), C (1, 0), D (0, 0).
// Alphas above 255 draw at 255; blend on: alpha-blended, off: additive.
inline void PutQuad(CEffectPrimitive& p, int& count, int alpha, const C3dVector& a, const C3dVector& b,
                    const C3dVector& c, const C3dVector& d, const C3dMatrix& view, bool blend, int texture,
                    bool absolute, const Rgb& rgb, bool onTop = false) {
    p.AddQuad(count, Shown(alpha), a, b, c, d, view, blend ? 1 : 0,
              static_cast<std::uint8_t>(texture), absolute ? 1 : 0, rgb.red, rgb.green, rgb.blue, 0.0f, 1.0f, 0.0f,
              1.0f, onTop ? 1 : 0);
}

}  // namespace primitive_kit
