// Millisecond time of the native build: a monotonic clock, wrapping like the
// multimedia timer.
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {
ClockSource g_clockSource = nullptr;

std::uint32_t SteadyMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned 32-bit
    // subtraction still gives the elapsed time, as 5 - 4294967290 is 11.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
}  // namespace

std::uint32_t NowMs() { return g_clockSource ? g_clockSource() : SteadyMs(); }

void SetClockSource(ClockSource source) { g_clockSource = source; }

// Reads the steady clock even when a source is set, unlike NowMs.
std::uint32_t SystemTickMs() { return SteadyMs(); }

void SleepMs(unsigned ms) {
    if (ms == 0) std::this_thread::yield();
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void LocalCivilTime(int out[6]) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    const int v[6] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    for (int i = 0; i < 6; ++i) out[i] = v[i];
}

std::int64_t SleepMeasuredUs(std::int64_t ms) {
    // Gives the time that really passed, which may exceed ms; zero or less skips the sleep.
    const auto before = std::chrono::steady_clock::now();
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count();
}
