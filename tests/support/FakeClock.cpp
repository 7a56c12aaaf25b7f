/*
 * Points the program's clock source at one counter that all FakeClock objects share, so a new one
 * resets the time for the others.
 */
#include "tests/support/FakeClock.h"

#include "platform/time/Clock.h"

namespace {
std::uint32_t g_fakeNow = 0;
std::uint32_t FakeNow() { return g_fakeNow; }
}  // namespace

FakeClock::FakeClock(std::uint32_t start) {
    g_fakeNow = start;
    SetClockSource(FakeNow);
}

FakeClock::~FakeClock() { SetClockSource(nullptr); }

void FakeClock::Advance(std::uint32_t ms) { g_fakeNow += ms; }

void FakeClock::Set(std::uint32_t ms) { g_fakeNow = ms; }
