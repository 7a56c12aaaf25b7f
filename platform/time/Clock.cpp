#include "platform/time/Clock.h"

#include "platform/win/Win.h"
#include <mmsystem.h>

namespace {
ClockSource g_clockSource = nullptr;
}

std::uint32_t NowMs() { return g_clockSource ? g_clockSource() : static_cast<std::uint32_t>(timeGetTime()); }

void SetClockSource(ClockSource source) { g_clockSource = source; }
