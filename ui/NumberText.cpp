/*
 * Turns integers into display text, either cut to a fixed number of digits or grouped by
 * thousands.
 */
#include "ui/NumberText.h"

#include <cstdio>

std::string IntToString(int value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, digits == 0 ? "%d" : "%.10d", value);
    const std::string all = text;
    if (digits <= 0 || static_cast<std::size_t>(digits) >= all.size()) return all;
    // 42 with digits 3 prints as 0000000042 and leaves 042; for -42 the sign is cut off too.
    return all.substr(all.size() - static_cast<std::size_t>(digits));
}

std::string FormatThousands64(std::int64_t value, bool grouped, bool showPlus) {
    if (!grouped) return std::to_string(value);
    // The magnitude as unsigned, so the lowest value has one too.
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string body;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the count of digits left is a multiple of three: 1234567 gets one
        // with 6 left and one with 3, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) body += ',';
        body += digits[i];
    }
    if (negative) return "-" + body;
    return (showPlus && value > 0) ? "+" + body : body;
}

std::string FormatThousands(int value, bool grouped, bool showPlus) {
    return FormatThousands64(value, grouped, showPlus);
}
