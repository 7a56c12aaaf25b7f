// One ring record of a ring primitive's kind state: a wall of 20 segments
// around the primitive that rises in a sine profile, turns and fades; the
// spark, bolt and petal kinds read the same slots in their own ways.
#pragma once
#include <cstdint>

constexpr int kRingSegments = 20;
constexpr int kRingEdges = kRingSegments + 1;
constexpr int kRingsPerPrimitive = 4;

struct EffectRing {
    std::uint8_t m_on = 0;  // 1: updated and drawn
    std::int16_t m_ringAlpha = 0;
    std::int16_t m_ringMode = 0;  // 1: no fade-in
    std::int16_t m_arc = 0;       // degrees the wall covers
    float m_peakHeight = 0.0f;
    std::int32_t m_ringAge = 0;
    std::int16_t m_startAngle = 0;
    float m_segHeight[kRingEdges] = {};
    std::uint8_t m_segDone[kRingEdges] = {};
    std::int16_t m_tilt = 0;  // degrees from the ground; 90 is upright
    float m_ringRadius = 0.0f;
    float m_origin[3] = {};
    float m_valueA = 0.0f;
    float m_valueB = 0.0f;
    float m_valueC = 0.0f;
    float m_spawnPos[3] = {};
    float m_extra[3] = {};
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

// The ring on, at age 0 and flat, with the set-up's values and fade-in mode 0.
void StartRing(EffectRing& ring, const RingSetUp& setUp);
