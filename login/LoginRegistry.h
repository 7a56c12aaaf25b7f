// The login windows' values directly under the program's settings key:
// the remembered list choices, the account name and the character slot.
// A key or value that cannot be read or written is reported by the result
// only; the windows go on without it.
#pragma once
#include <cstddef>
#include <cstdint>

bool ReadLoginDword(const char* name, std::uint32_t* value);
// Creates the key when it is missing.
bool WriteLoginDword(const char* name, std::uint32_t value);
// Reads at most size bytes; out always ends in a zero byte (size > 0).
bool ReadLoginText(const char* name, char* out, std::size_t size);
// Writes the size bytes of data as a string value.
bool WriteLoginTextField(const char* name, const char* data, std::size_t size);
