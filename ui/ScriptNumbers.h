// Numbers the game's scripts answer the window manager with, read as text
// results (signature 's') so that an answer that is no number is told apart
// from 0. Platform-free.
#pragma once

// True and the value for a finite number or a numeric string; false for nil,
// tables, booleans, other strings, NaN and the infinities.
bool ReadScriptNumber(const char* text, double* value);
// The same, and the value must lie within first..last; *out gets it cut to an integer.
bool ReadScriptInt(const char* text, double first, double last, int* out);
