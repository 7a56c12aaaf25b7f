// The floor of a float as an int, what static_cast<int>(std::floor(v)) gives
// where the floor fits an int, without the library call.
#pragma once
#include <cmath>
#include <limits>

// For a v whose floor an int holds.
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

// For any v: a floor an int does not hold, and NaN, give the least int, as the processor's conversion does
// (converting them is undefined in the language).
inline int FloorAnyToInt(float v) {
    return v > -2147483648.0f && v < 2147483648.0f ? FloorToInt(v) : std::numeric_limits<int>::min();
}
