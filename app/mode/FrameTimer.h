// The frame timer: wall-clock time in whole logic ticks.
#pragma once
#include <cstdint>

extern std::uint32_t g_tickBase;      // time of the last whole tick
extern std::uint32_t g_tickInterval;  // length of one tick, ms
extern int g_frameSkip;               // 1: every elapsed tick runs; 0: one per frame

void ResetTickTimer();
// Ticks per second; the interval is 1000 / n, rounded down (60 gives 16 ms).
void SetTickRate(std::uint32_t ticksPerSecond);
// Advances the base by every whole tick elapsed; returns their count, or 1
// while frame skipping is off.
std::uint32_t GetElapsedTicks();
bool ShouldDrawFrame();
