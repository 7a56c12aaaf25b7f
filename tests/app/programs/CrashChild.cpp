// Crashes on purpose under the crash-report filter: "deep" first recurses
// 600 calls, so the report's call stack reaches its limit.
#include "app/startup/CrashReport.h"

#include "actor/EffectCarrier.h"
#include "platform/win/Win.h"
#include <cstring>

namespace {

volatile int* g_nowhere = nullptr;

__attribute__((noinline)) int Recurse(int depth) {
    if (depth == 0) return *g_nowhere;
    volatile int keep = Recurse(depth - 1);
    return keep + 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    SetUnhandledExceptionFilter(CrashReportFilter);
    CEffectCarrier::RecordLaunch(0x12);
    CEffectCarrier::RecordLaunch(0x345);
    return Recurse(std::strstr(commandLine, "deep") ? 600 : 3);
}
