#include "app/mode/FrameTimer.h"

#include "platform/time/Clock.h"

std::uint32_t g_tickBase = 0;
std::uint32_t g_tickInterval = 0;
int g_frameSkip = 1;

void ResetTickTimer() { g_tickBase = NowMs(); }

void SetTickRate(std::uint32_t ticksPerSecond) {
    g_tickBase = NowMs();
    g_tickInterval = ticksPerSecond ? 1000u / ticksPerSecond : 0u;
}

std::uint32_t GetElapsedTicks() {
    // An interval of 0 (rate never set) would divide by zero: no ticks then.
    const std::uint32_t elapsed = g_tickInterval ? (NowMs() - g_tickBase) / g_tickInterval : 0u;
    g_tickBase += elapsed * g_tickInterval;
    return g_frameSkip ? elapsed : 1u;
}

bool ShouldDrawFrame() { return true; }
