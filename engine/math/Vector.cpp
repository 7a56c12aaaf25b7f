#include "engine/math/Vector.h"

// Constant-initialised, so static initialisers elsewhere may use it.
constexpr C3dVector g_upVector(0.0f, 1.0f, 0.0f);

float Sin(float radians) { return std::sin(radians); }
float Cos(float radians) { return std::cos(radians); }
