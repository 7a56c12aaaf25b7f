/*
 * Parses script answers with strtod and refuses text that goes on after the number, apart from
 * trailing white space.
 */
#include "ui/ScriptNumbers.h"

#include <cmath>
#include <cstdlib>

bool ReadScriptNumber(const char* text, double* value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

bool ReadScriptInt(const char* text, double first, double last, int* out) {
    double v = 0.0;
    // The range is checked before the cast, since converting a double outside int is undefined;
    // first and last must therefore fit an int.
    if (!ReadScriptNumber(text, &v) || v < first || v > last) return false;
    *out = static_cast<int>(v);
    return true;
}
