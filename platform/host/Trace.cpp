// Trace lines of the native build: to the sink when one is set, else nowhere
// (fuzz runs would drown in them).
#include "platform/log/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace {
TraceSink& Sink() {
    static TraceSink sink;
    return sink;
}
}  // namespace

void Trace(const char* format, ...) {
    if (!Sink()) return;
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Sink()(line);
}

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

// No debugger to tell here.
void DebugText(const char*) {}
