// Millisecond time of the whole program (the multimedia timer). Tests replace
// the source with a fake clock; a null source restores the real one.
#pragma once
#include <cstdint>

using ClockSource = std::uint32_t (*)();

std::uint32_t NowMs();
void SetClockSource(ClockSource source);

// Milliseconds since the system started (its tick count), not replaced by tests.
std::uint32_t SystemTickMs();
// Gives up the processor for at least ms milliseconds (0: to any thread that is ready).
void SleepMs(unsigned ms);
// Sleeps ms milliseconds and answers how many microseconds really passed.
std::int64_t SleepMeasuredUs(std::int64_t ms);
// The local time as year, month, day, hour, minute, second.
void LocalCivilTime(int out[6]);
