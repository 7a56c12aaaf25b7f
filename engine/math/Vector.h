// Three-float vectors and the scalar functions of the 3D code.
#pragma once
#include <cmath>

// Inline: a call would make its callers spill their vector registers around each one.
inline float Sqrt(float v) { return std::sqrt(v); }
float Sin(float radians);
float Cos(float radians);

struct C3dVector {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr C3dVector() = default;
    constexpr C3dVector(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    C3dVector operator+(const C3dVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    C3dVector operator-(const C3dVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    C3dVector operator-() const { return {-x, -y, -z}; }
    C3dVector operator*(float s) const { return {x * s, y * s, z * s}; }
    C3dVector& operator+=(const C3dVector& o) { x += o.x; y += o.y; z += o.z; return *this; }
    C3dVector& operator-=(const C3dVector& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    C3dVector& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

    float Dot(const C3dVector& o) const { return x * o.x + y * o.y + z * o.z; }
    C3dVector Cross(const C3dVector& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float Length() const { return Sqrt(x * x + y * y + z * z); }
    float LengthSq() const { return x * x + y * y + z * z; }
    // A zero vector is not guarded against (callers never pass one on purpose).
    C3dVector Normalized() const { const float inv = 1.0f / Length(); return {x * inv, y * inv, z * inv}; }
    void Normalize() { *this = Normalized(); }
};

// (0, 1, 0): the up direction of the look-at builders that take none.
extern const C3dVector g_upVector;
