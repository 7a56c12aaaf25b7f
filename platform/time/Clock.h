// Millisecond time of the whole program (the multimedia timer). Tests replace
// the source with a fake clock; a null source restores the real one.
#pragma once
#include <cstdint>

using ClockSource = std::uint32_t (*)();

std::uint32_t NowMs();
void SetClockSource(ClockSource source);
