// Small text and number helpers: case folding that steps over double-byte
// characters, thousands grouping, hexadecimal and last-byte search.
#pragma once
#include <cstddef>
#include <cstdint>

// A-Z to a-z (StringToUpper: a-z to A-Z) in place; a byte of 0x80 or above
// and the byte after it are left as they are.
void StringToLower(char* text);
void StringToUpper(char* text);

// "%d" with "," between groups of three digits (-1234567 gives -1,234,567);
// returns buffer. 15 bytes hold every value.
char* FormatNumber(int value, char* buffer, std::size_t capacity);
// A grouped number: texts of 4 bytes or more lose every "," and "-" and count
// their first 9 characters only (so "-1,234" gives 1234).
int ParseNumber(const char* text);
// Hexadecimal digits after a two-character prefix ("0x1A" gives 26); other
// bytes count as 0 digits; digits beyond the eighth from the right add nothing.
std::uint32_t ParseHex(const char* text);
// The last occurrence of the byte, or null.
const char* FindLastChar(const char* text, char c);
