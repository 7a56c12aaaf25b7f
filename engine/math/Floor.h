// The floor of a float as an int, what static_cast<int>(std::floor(v)) gives,
// without the library call where the floor fits an int.
#pragma once
#include <cmath>

// For a v whose floor an int holds.
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

// For any v, the library call kept for what an int does not hold.
inline int FloorAnyToInt(float v) {
    return v > -2147483648.0f && v < 2147483648.0f ? FloorToInt(v) : static_cast<int>(std::floor(v));
}
