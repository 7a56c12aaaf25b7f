// Free lookups of the combat sounds and attack animations; the wave tables
// themselves are members of CSession.
#pragma once
#include <cstdint>

// A random enemy-hit wave of an element (3 fire, 4 wind, others normal).
const char* GetEnemyHitWave(int element);
// 1 when the attack takes the actor's second attack animation. weapon is a
// weapon kind below 31, else an item id or two packed as right + 65,536 x left.
std::uint8_t GetAttackActionType(int job, int sex, int weapon);
// The speed factor of the attack animation; second as GetAttackActionType gives it.
float GetAttackMotionFactor(int job, int sex, int weapon, int second);
