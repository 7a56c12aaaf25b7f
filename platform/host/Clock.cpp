// Millisecond time of the native build: a monotonic clock, wrapping like the
// multimedia timer.
#include "platform/time/Clock.h"

#include <chrono>

namespace {
ClockSource g_clockSource = nullptr;

std::uint32_t SteadyMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
}  // namespace

std::uint32_t NowMs() { return g_clockSource ? g_clockSource() : SteadyMs(); }

void SetClockSource(ClockSource source) { g_clockSource = source; }
