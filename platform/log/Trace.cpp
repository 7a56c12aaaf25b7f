#include <cstring>
#include <cstdio>
#include "platform/log/Trace.h"

#include "platform/win/Win.h"
#include <cstdarg>

namespace {
TraceSink& Sink() {
    static TraceSink sink;
    return sink;
}
}  // namespace

void Trace(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (Sink()) Sink()(line);
    OutputDebugStringA(line);
    OutputDebugStringA("\n");
}

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

void DebugText(const char* text) { OutputDebugStringA(text ? text : ""); }
