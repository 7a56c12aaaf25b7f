/*
 * Gives the program its time from Windows: a replaceable millisecond clock, the raw tick count,
 * local time and sleeping. Only NowMs follows the installed source.
 */
#include "platform/time/Clock.h"

#include "platform/win/Win.h"
#include <mmsystem.h>

namespace {
ClockSource g_clockSource = nullptr;
}

std::uint32_t NowMs() { return g_clockSource ? g_clockSource() : static_cast<std::uint32_t>(timeGetTime()); }

void SetClockSource(ClockSource source) { g_clockSource = source; }

std::uint32_t SystemTickMs() { return static_cast<std::uint32_t>(GetTickCount()); }

void SleepMs(unsigned ms) { Sleep(ms); }

void LocalCivilTime(int out[6]) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    const int v[6] = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
    for (int i = 0; i < 6; ++i) out[i] = v[i];
}

std::int64_t SleepMeasuredUs(std::int64_t ms) {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    Sleep(static_cast<DWORD>(ms));
    QueryPerformanceCounter(&after);
    // Without a counter frequency the requested time is the answer, which also avoids dividing by
    // zero.
    if (frequency.QuadPart == 0) return ms * 1000;
    // Multiplying first keeps the fraction: 150000 ticks at 10 MHz give 15000 microseconds.
    return (after.QuadPart - before.QuadPart) * 1000000 / frequency.QuadPart;
}
