/*
 * Formats trace lines and hands each to the optional sink first, then to the debugger. The sink
 * lives in a function-local static, so it is constructed on first use, even by a trace during
 * static initialisation.
 */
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
    // One call a line: each one costs the debugger's round trip.
    const std::size_t n = std::strlen(line);
    // Room for a full line of 1023 characters, the line feed and the terminator: 1025 bytes.
    char out[sizeof line + 1];
    std::memcpy(out, line, n);
    out[n] = '\n';
    out[n + 1] = '\0';
    OutputDebugStringA(out);
}

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

void DebugText(const char* text) { OutputDebugStringA(text ? text : ""); }
