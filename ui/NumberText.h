// Number texts of the windows. Platform-free.
#pragma once
#include <cstdint>
#include <string>

// With digits 0 the decimal text; else the value printed with at least ten
// digits ("%.10d") cut to its last digits characters.
std::string IntToString(int value, int digits);
// Decimal text with "," before every group of three digits from the right,
// "-" for negative values and "+" for positive ones when showPlus is set;
// without grouped the plain decimal text.
std::string FormatThousands(int value, bool grouped, bool showPlus);
std::string FormatThousands64(std::int64_t value, bool grouped, bool showPlus);
