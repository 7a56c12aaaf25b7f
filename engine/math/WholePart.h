// The whole part of a float from a data file as an int: truncated toward
// zero, NaN as 0 and anything beyond the int range held at its end, so a
// hostile value never reaches an undefined conversion.
#pragma once
#include <climits>

inline int WholePart(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}
