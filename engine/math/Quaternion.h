// Quaternions stored w first, with the Hamilton product.
#pragma once
#include "engine/math/Matrix.h"

struct C3dQuaternion {
    float w = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;
};

void QuaternionFromAxisAngle(C3dQuaternion& out, const C3dVector& axis, float angle);
void QuaternionToAxisAngle(C3dVector& axis, float& angle, const C3dQuaternion& q);
// Z(a) x Y(b) x X(c).
void QuaternionFromEuler(C3dQuaternion& out, float a, float b, float c);
// Column-vector convention: the transpose of C3dMatrix::SetFromQuaternion.
void QuaternionToMatrix(C3dMatrix& out, const C3dQuaternion& q);
// Inverse of QuaternionToMatrix; the result has w >= 0.
void QuaternionFromMatrix(C3dQuaternion& out, const C3dMatrix& m);
float QuaternionDot(const C3dQuaternion& p, const C3dQuaternion& q);
void QuaternionMultiply(C3dQuaternion& out, const C3dQuaternion& p, const C3dQuaternion& q);
// Shortest arc; not renormalised.
void QuaternionSlerp(C3dQuaternion& out, double t, const C3dQuaternion& p, const C3dQuaternion& q);
