#include "platform/log/HookEntry.h"

#include <cassert>

#include "platform/log/Trace.h"

void ReportUnsetHookEntry(const char* table, const char* entry) {
    Trace("hook %s: %s is not connected", table, entry);
    assert(!"a hook entry start-up did not connect was called");
}
