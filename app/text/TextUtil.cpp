/*
 * Folds ASCII case in place, writes and reads numbers with thousands commas, reads hexadecimal and
 * finds a character's last position.
 */
#include "app/text/TextUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// A trail byte can have the value of an ASCII letter, and folding it would change the character;
// hence the skip.
void FoldCase(char* text, char from, char to) {
    if (!text) return;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            ++i;  // the trail byte of a double-byte character
        } else if (c >= from && c <= static_cast<char>(from + 25)) {
            text[i] = static_cast<char>(c - from + to);
        }
    }
}
}  // namespace

void StringToLower(char* text) { FoldCase(text, 'A', 'a'); }
void StringToUpper(char* text) { FoldCase(text, 'a', 'A'); }

char* FormatNumber(int value, char* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0) return buffer;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    // The sign is set aside before grouping; counted as a digit, it would turn -123456 into
    // "-,123,456".
    const bool negative = digits[0] == '-';
    const std::string body(digits + (negative ? 1 : 0));
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before
        // index 1 and index 4.
        if (i != 0 && (body.size() - i) % 3 == 0) out += ',';
        out += body[i];
    }
    std::snprintf(buffer, capacity, "%s", out.c_str());
    return buffer;
}

int ParseNumber(const char* text) {
    if (!text) return 0;
    if (std::strlen(text) < 4) return std::atoi(text);
    std::string kept;
    for (const char* p = text; *p; ++p)
        if (*p != ',' && *p != '-') kept += *p;
    // Nine digits at most keep the value within a 32-bit int.
    return std::atoi(kept.substr(0, 9).c_str());
}

std::uint32_t ParseHex(const char* text) {
    if (!text) return 0;
    const std::size_t n = std::strlen(text);
    std::uint32_t value = 0;
    unsigned shift = 0;
    // Reads from the last digit back and stops before the first two characters, the place of "0x":
    // "0x1F" gives 15 + 16 = 31.
    for (std::size_t i = n; i > 2; --i, shift += 4) {
        const char c = text[i - 1];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        // Shifting a 32-bit value by 32 or more is undefined, so digits beyond the lowest eight
        // are ignored.
        if (shift < 32) value += digit << shift;
    }
    return value;
}

const char* FindLastChar(const char* text, char c) {
    if (!text) return nullptr;
    for (std::size_t i = std::strlen(text); i > 0; --i)
        if (text[i - 1] == c) return text + i - 1;
    return nullptr;
}
