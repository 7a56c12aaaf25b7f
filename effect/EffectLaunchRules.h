// The rules an effect id sets for its effect's time, apart from its script:
// its life at launch, whether it also steps on passes without logic ticks,
// and which dispatch block runs it. Pure functions of the id.
#pragma once
#include <cstdint>

// The life of an id outside the life table (ids come from the server): one step, nothing drawn.
constexpr std::int32_t kUnlistedEffectLife = 1;

enum class EffectBlock { Cases, Block300, Block491 };

// The table's life, or kUnlistedEffectLife outside it.
std::int32_t LaunchLife(int effectId);
// Whether the id steps on every pass, also on passes without logic ticks.
bool StepsWithoutTicks(int effectId);
// Ids 300-373 and 491 and above have blocks of their own; the rest (negative ids too) go through the cases.
EffectBlock DispatchBlockOf(int effectId);
// Whether one pass with that many logic ticks steps an effect of the id.
inline bool StepsOnPass(int effectId, int logicTicks) { return logicTicks > 0 || StepsWithoutTicks(effectId); }
