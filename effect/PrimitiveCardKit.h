// Small steps shared by the flat-square, card, swarm, glow and wall-cross
// kinds: whole degrees of float angles, wrapped turns, alpha steps, record
// ages and the wandering angles that drift towards random targets.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "effect/EffectRing.h"
#include "engine/math/Trig.h"
#include "engine/math/Vector.h"

int WrapDegree(int degree);

namespace cardkit {

// The whole part of an angle or a coordinate; huge or NaN values count as 0.
inline int Whole(float value) { return value > -1e9f && value < 1e9f ? static_cast<int>(value) : 0; }
// Sine and cosine of a whole degree, wrapped into the table.
inline float Sin(int degree) { return g_sinTable[WrapDegree(degree)]; }
inline float Cos(int degree) { return g_cosTable[WrapDegree(degree)]; }
inline float SinOf(float degrees) { return Sin(Whole(degrees)); }

// An angle turned by step degrees and kept in 0..359.
inline void Turn(std::int16_t& angle, int step) { angle = static_cast<std::int16_t>(WrapDegree(angle + step)); }
// A float angle raised by step and wrapped at 360; one far out of range starts again at 0.
inline void TurnFloat(float& angle, float step) {
    angle += step;
    if (!(angle > -1e6f && angle < 1e6f)) angle = 0.0f;
    angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
}

// Alpha steps: up by step to the cap, down by step to 0, or by step without a limit (held in the field's range).
inline void RaiseAlpha(EffectRing& ring, int step, int cap) {
    ring.alpha = static_cast<std::int16_t>(std::min(ring.alpha + step, std::max<int>(cap, ring.alpha)));
}
inline void LowerAlpha(EffectRing& ring, int step) {
    ring.alpha = static_cast<std::int16_t>(std::max(ring.alpha - step, 0));
}
inline void AddAlpha(EffectRing& ring, int step) {
    ring.alpha = static_cast<std::int16_t>(std::clamp(ring.alpha + step, -32768, 32767));
}

// The whole part of an alpha worked out in floats, held in 0..255.
inline int AlphaOf(float value) { return value > 0.0f ? (value < 255.0f ? static_cast<int>(value) : 255) : 0; }

// The record's age one tick on; returns the new age.
inline int Older(EffectRing& ring) {
    if (ring.age < INT_MAX) ++ring.age;
    return ring.age;
}

// A random whole number 0 .. n - 1; 0 when n is 0 or less.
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

// The four card positions of a record in card order 0-3.
inline C3dVector* CardPoint(EffectRing& ring, int card) {
    C3dVector* const points[4] = {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB};
    return points[card & 3];
}

// A square of half diagonal size lying flat, corners at 45, 135, 225 and 315 degrees (or at 0, 90, 180, 270
// with the start 0), turned towards the camera by the two facing angles.
void CameraSquare(C3dVector (&corner)[4], float size, int start, std::int16_t yaw, std::int16_t pitch);

}  // namespace cardkit
