// One trail record of a primitive: a copy of its state a few ticks ago (or,
// right after set-up, of its present state), drawn behind it fainter and
// smaller.
#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

constexpr int kTrailRecords = 50;

struct EffectTrail {
    C3dVector m_pos;
    float m_radius = 0.0f;
    float m_size = 0.0f;
    float m_dirAngle = 0.0f;
    float m_dirMatrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::int32_t m_red = 255;
    std::int32_t m_green = 255;
    std::int32_t m_blue = 255;
    float m_alpha = 0.0f;
    std::uint32_t m_argb = 0;
};
