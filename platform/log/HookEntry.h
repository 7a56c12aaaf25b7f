// The entries of a hook table: a struct of function pointers that a lower
// layer declares and start-up connects to the program's own objects. Calling
// an entry nobody connected is a fault of start-up, never a quiet default: it
// traces "hook <table>: <entry> is not connected" and, in debug and sanitizer
// builds, stops there; otherwise the call gives an empty value.
#pragma once
#include <utility>

void ReportUnsetHookEntry(const char* table, const char* entry);

template <class Result, class... Params, class... Args>
Result CallHookEntry(Result (*entry)(Params...), const char* table, const char* name, Args&&... args) {
    if (!entry) {
        ReportUnsetHookEntry(table, name);
        return Result();
    }
    return entry(std::forward<Args>(args)...);
}
