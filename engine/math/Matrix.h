// The 3x4 affine matrix of row vectors: p' = p x M, and A x B applies A first.
#pragma once
#include "engine/math/Vector.h"


struct C3dMatrix {
    // Rows 0..2 are the images of the axes; t is the translation row.
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 1;
    float t0 = 0, t1 = 0, t2 = 0;

    static const C3dMatrix kIdentity;

    void MakeIdentity() { *this = kIdentity; }
    void MakeTranslation(float x, float y, float z);
    void MakeRotationX(float angle);
    void MakeRotationY(float angle);
    void MakeRotationZ(float angle);
    void MakeScale(float sx, float sy, float sz);
    void MakeRotationAxis(const C3dVector& axis, float angle);
    void MakeRotationAxisTranslation(const C3dVector& translation, const C3dVector& axis, float angle);
    // The x, y, z, w of a key-track rotation record.
    void SetFromQuaternion(float x, float y, float z, float w);
    void MakeLookAt(const C3dVector& eye, const C3dVector& at, const C3dVector& up);
    void SetViewBasis(const C3dVector& eye, const C3dVector& zAxis, const C3dVector& yAxis, const C3dVector& xAxis);
    void MakeLookAtRoll(const C3dVector& eye, const C3dVector& at, int roll);
    void MakeFacingPlacement(const C3dVector& eye, const C3dVector& at, int roll);
    void SetRows(const C3dVector& translation, const C3dVector& row2, const C3dVector& row1, const C3dVector& row0);
    void MakeBasisFromDirection(const C3dVector& d);
    void MakeBasisAlongY(float x, float y, float z);

    // this = this x op
    void Translate(const C3dVector& v);
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    void Scale(float sx, float sy, float sz);
    // this = op x this
    void PreTranslate(const C3dVector& v);
    void PreScale(float sx, float sy, float sz);

    static void InverseScaledRotation(C3dMatrix& out, const C3dMatrix& m);
    static void NormalizeScale(C3dMatrix& out, const C3dMatrix& m);
    bool IsIdentity() const;
    void GetColumnZ(C3dVector& out) const { out = {m02, m12, m22}; }

    C3dVector TransformPoint(const C3dVector& p) const {
        return {p.x * m00 + p.y * m10 + p.z * m20 + t0, p.x * m01 + p.y * m11 + p.z * m21 + t1,
                p.x * m02 + p.y * m12 + p.z * m22 + t2};
    }
    C3dVector TransformVector(const C3dVector& p) const {
        return {p.x * m00 + p.y * m10 + p.z * m20, p.x * m01 + p.y * m11 + p.z * m21,
                p.x * m02 + p.y * m12 + p.z * m22};
    }
    float* Data() { return &m00; }
    const float* Data() const { return &m00; }
};

// out = a x b; out must not alias a or b. Inline, as the scene's placements chain several.
inline void MatrixMultiply(C3dMatrix& out, const C3dMatrix& a, const C3dMatrix& b) {
    out.m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
    out.m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
    out.m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
    out.m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
    out.m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
    out.m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
    out.m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
    out.m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
    out.m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
    out.t0 = a.t0 * b.m00 + a.t1 * b.m10 + a.t2 * b.m20 + b.t0;
    out.t1 = a.t0 * b.m01 + a.t1 * b.m11 + a.t2 * b.m21 + b.t1;
    out.t2 = a.t0 * b.m02 + a.t1 * b.m12 + a.t2 * b.m22 + b.t2;
}

// Affine inverse by cofactors; a singular matrix is not detected.
void MatrixInverse(C3dMatrix& out, const C3dMatrix& m);
