// Trace lines for maintainers: to the debugger output and, when set, to a sink
// that tests read. Never shown to the player.
#pragma once
#include <functional>
#include <string>

void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

using TraceSink = std::function<void(const std::string& line)>;
void SetTraceSink(TraceSink sink);
// Text for the debugger as it stands (no line end added); the sink does not see it.
void DebugText(const char* text);
