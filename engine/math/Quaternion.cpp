/*
 * Converts rotations between quaternions, axis and angle, Euler angles and matrices, and
 * multiplies and interpolates them. The functions keep no state and do not normalise, so unit
 * inputs are the caller's part. The two matrix conversions share one element order and must change
 * together, or a round trip would return the opposite turn.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

void QuaternionFromAxisAngle(C3dQuaternion& out, const C3dVector& axis, float angle) {
    // No turn gives the identity whatever the axis holds; otherwise the axis must have unit length
    // for a unit result.
    if (angle == 0.0f) {
        out = C3dQuaternion{};
        return;
    }
    const float s = Sin(angle * 0.5f);
    out = {Cos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

void QuaternionToAxisAngle(C3dVector& axis, float& angle, const C3dQuaternion& q) {
    // For a unit q the angle lies in 0 to 2 pi. At w = 1 it is 0, where no axis can be recovered,
    // so a zero vector is returned.
    angle = 2.0f * std::acos(q.w);
    if (angle != 0.0f) {
        const float s = Sin(angle * 0.5f);
        axis = {q.x / s, q.y / s, q.z / s};
    } else {
        axis = {};
    }
}

void QuaternionFromEuler(C3dQuaternion& out, float a, float b, float c) {
    const float ca = Cos(a * 0.5f), sa = Sin(a * 0.5f);
    const float cb = Cos(b * 0.5f), sb = Sin(b * 0.5f);
    const float cc = Cos(c * 0.5f), sc = Sin(c * 0.5f);
    out.w = ca * cb * cc + sa * sb * sc;
    out.x = ca * cb * sc - sa * sb * cc;
    out.y = ca * sb * cc + sa * cb * sc;
    out.z = sa * cb * cc - ca * sb * sc;
}

void QuaternionToMatrix(C3dMatrix& out, const C3dQuaternion& q) {
    C3dMatrix r;
    r.SetFromQuaternion(q.x, q.y, q.z, q.w);
    out = C3dMatrix::kIdentity;
    out.m00 = r.m00; out.m01 = r.m10; out.m02 = r.m20;
    out.m10 = r.m01; out.m11 = r.m11; out.m12 = r.m21;
    out.m20 = r.m02; out.m21 = r.m12; out.m22 = r.m22;
}

void QuaternionFromMatrix(C3dQuaternion& out, const C3dMatrix& m) {
    // For a rotation these are four times the squares of x, y, z and w. They sum to 4, so the
    // largest is at least 1 and r stays well away from zero; the identity has w4 = 4, r = 4 and w
    // = 1.
    const float x4 = m.m00 - m.m11 - m.m22 + 1, y4 = m.m11 - m.m00 - m.m22 + 1;
    const float z4 = m.m22 - m.m00 - m.m11 + 1, w4 = m.m00 + m.m11 + m.m22 + 1;
    const float big = std::max(std::max(x4, y4), std::max(z4, w4));
    const float r = 2.0f * Sqrt(big);
    const float largest = big / r;
    if (x4 == big) {
        out = {(m.m21 - m.m12) / r, largest, (m.m10 + m.m01) / r, (m.m20 + m.m02) / r};
    } else if (y4 == big) {
        out = {(m.m02 - m.m20) / r, (m.m10 + m.m01) / r, largest, (m.m21 + m.m12) / r};
    } else if (z4 == big) {
        out = {(m.m10 - m.m01) / r, (m.m20 + m.m02) / r, (m.m21 + m.m12) / r, largest};
    } else {
        out = {largest, (m.m21 - m.m12) / r, (m.m02 - m.m20) / r, (m.m10 - m.m01) / r};
    }
    if (out.w < 0) out = {-out.w, -out.x, -out.y, -out.z};
}

float QuaternionDot(const C3dQuaternion& p, const C3dQuaternion& q) {
    return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
}

void QuaternionMultiply(C3dQuaternion& out, const C3dQuaternion& p, const C3dQuaternion& q) {
    // Built in a local, so out may be p or q.
    const C3dQuaternion r{p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
                          p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x, p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w};
    out = r;
}

void QuaternionSlerp(C3dQuaternion& out, double t, const C3dQuaternion& p, const C3dQuaternion& qIn) {
    C3dQuaternion q = qIn;
    double d = QuaternionDot(p, q);
    if (d < 0) {
        q = {-q.w, -q.x, -q.y, -q.z};
        d = -d;
    }
    double w1, w2;
    // Close to parallel, s nears zero, so linear weights serve instead; this branch also takes a d
    // rounded above 1, for which acos gives NaN.
    if (1.0 - d <= 0.00001) {
        w1 = 1.0 - t;
        w2 = t;
    } else {
        const double theta = std::acos(d), s = std::sin(theta);
        w1 = std::sin((1.0 - t) * theta) / s;
        w2 = std::sin(t * theta) / s;
    }
    out = {static_cast<float>(w1 * p.w + w2 * q.w), static_cast<float>(w1 * p.x + w2 * q.x),
           static_cast<float>(w1 * p.y + w2 * q.y), static_cast<float>(w1 * p.z + w2 * q.z)};
}
