// One parameter record of an effect primitive (four per primitive): the ring
// renderers draw each active record as a band of segments around the
// primitive; other kinds read the same slots in their own ways.
#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

constexpr int kRingSegments = 20;
constexpr int kRingEdges = kRingSegments + 1;
constexpr int kRingsPerPrimitive = 4;

struct EffectRing {
    std::uint8_t active = 0;  // 1: updated and drawn; some kinds keep a mode letter here
    std::int16_t alpha = 0;
    std::int16_t facing = 0;  // a per-kind number; camera-facing kinds keep the camera's angles here
    std::int16_t arc = 0;     // degrees from startAngle; 360 closes the band
    float height = 0.0f;
    std::int32_t age = 0;  // the record's own tick counter
    std::int16_t startAngle = 0;
    float segValue[kRingEdges] = {};
    std::uint8_t segDone[kRingEdges] = {};
    std::int16_t tilt = 0;  // degrees from the ground; 90 is upright
    float radius = 0.0f;
    C3dVector pointA;
    C3dVector pointB;
    C3dVector pos;
    C3dVector pointC;
};

// The values of a ring wall that a script sets; the rest start at zero (on, age 0, flat).
struct RingSetUp {
    std::int16_t alpha;
    std::int16_t arc;
    float peak;
    std::int16_t startAngle;
    std::int16_t tilt;
    float radius;
};

// The ring on, at age 0 and flat, with the set-up's values and facing 0.
void StartRing(EffectRing& ring, const RingSetUp& setUp);
