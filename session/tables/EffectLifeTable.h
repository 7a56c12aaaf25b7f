// The life of each effect id in frames: how many steps an effect runs unless
// a script or a message changes it. Read-only data.
#pragma once
#include <cstdint>

constexpr int kEffectLifeCount = 960;

extern const std::int32_t g_effectLifeTable[kEffectLifeCount];

// The table's entry; 0 for an id outside it.
std::int32_t EffectLifeOf(int effectId);
