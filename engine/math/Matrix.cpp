/*
 * Builds, combines and inverts placement and view matrices of four rows by three columns. Points
 * are row vectors: the first three rows say where the local axes go and the fourth, t0 to t2,
 * holds the translation. The Make methods replace the whole matrix, while the Translate, Rotate
 * and Scale methods build an operand with them and multiply it in. View matrices carry the
 * camera's axes in columns, placements carry them in rows.
 */
#include "engine/math/Matrix.h"

#include <cmath>

const C3dMatrix C3dMatrix::kIdentity{};

namespace {

// Needs a unit quaternion, or the result also scales. It writes the 3x3 part only, so the callers
// reset the translation first. For z = 1 and w = 0, m00 and m11 become -1 and m22 stays 1: a half
// turn about z.
void SetQuatRotation(C3dMatrix& m, float x, float y, float z, float w) {
    m.m00 = 1 - 2 * (y * y + z * z);
    m.m01 = 2 * (x * y + w * z);
    m.m02 = 2 * (x * z - w * y);
    m.m10 = 2 * (x * y - w * z);
    m.m11 = 1 - 2 * (x * x + z * z);
    m.m12 = 2 * (y * z + w * x);
    m.m20 = 2 * (x * z + w * y);
    m.m21 = 2 * (y * z - w * x);
    m.m22 = 1 - 2 * (x * x + y * y);
}

// For row vectors, op as the right-hand factor acts after what m already does. The temporary keeps
// the output from being an input as well.
void PostMultiply(C3dMatrix& m, const C3dMatrix& op) {
    C3dMatrix r;
    MatrixMultiply(r, m, op);
    m = r;
}

// Here op acts first, in the local space of m.
void PreMultiply(C3dMatrix& m, const C3dMatrix& op) {
    C3dMatrix r;
    MatrixMultiply(r, op, m);
    m = r;
}

// Side vector of the look-at forms: up x d, or the x axis when d is vertical.
C3dVector SideOf(const C3dVector& d) {
    if (d.x == 0.0f && d.z == 0.0f) return {1.0f, 0.0f, 0.0f};
    // Gets shorter as d nears the vertical, so the callers normalize it.
    return g_upVector.Cross(d);
}

// Sin and Cos, without the call for the common turn of none: the sine of +-0 is +-0 and its cosine 1.
float SinOf(float angle) { return angle == 0 ? angle : Sin(angle); }
float CosOf(float angle) { return angle == 0 ? 1.0f : Cos(angle); }

}  // namespace

void C3dMatrix::MakeTranslation(float x, float y, float z) {
    *this = kIdentity;
    t0 = x;
    t1 = y;
    t2 = z;
}

void C3dMatrix::MakeRotationX(float angle) {
    *this = kIdentity;
    const float c = CosOf(angle), s = SinOf(angle);
    m11 = c; m12 = s;
    m21 = -s; m22 = c;
}

void C3dMatrix::MakeRotationY(float angle) {
    *this = kIdentity;
    const float c = CosOf(angle), s = SinOf(angle);
    m00 = c; m02 = -s;
    m20 = s; m22 = c;
}

void C3dMatrix::MakeRotationZ(float angle) {
    *this = kIdentity;
    const float c = CosOf(angle), s = SinOf(angle);
    m00 = c; m01 = s;
    m10 = -s; m11 = c;
}

void C3dMatrix::MakeScale(float sx, float sy, float sz) {
    *this = kIdentity;
    m00 = sx;
    m11 = sy;
    m22 = sz;
}

void C3dMatrix::MakeRotationAxis(const C3dVector& axis, float angle) {
    *this = kIdentity;
    // A quaternion holds half the angle; axis must have unit length for it to be a unit one.
    const float s = Sin(angle * 0.5f);
    SetQuatRotation(*this, axis.x * s, axis.y * s, axis.z * s, Cos(angle * 0.5f));
}

void C3dMatrix::MakeRotationAxisTranslation(const C3dVector& translation, const C3dVector& axis, float angle) {
    MakeRotationAxis(axis, angle);
    // Set after the rotation, which resets the whole matrix.
    t0 = translation.x;
    t1 = translation.y;
    t2 = translation.z;
}

void C3dMatrix::SetFromQuaternion(float x, float y, float z, float w) {
    *this = kIdentity;
    SetQuatRotation(*this, x, y, z, w);
}

void C3dMatrix::MakeLookAt(const C3dVector& eye, const C3dVector& at, const C3dVector& up) {
    // The given up need not be square to the line of sight, since y is worked out again from z and
    // x; it must not be parallel to it, as the cross product would then be zero.
    const C3dVector z = (at - eye).Normalized();
    const C3dVector x = up.Cross(z).Normalized();
    const C3dVector y = z.Cross(x).Normalized();
    SetViewBasis(eye, z, y, x);
}

// Inverse of a camera placement, for unit axes square to each other. The dot products bring eye to
// the origin: an eye at z = -5 looking along +z gives t2 = 5, so the world's origin lies 5 ahead.
void C3dMatrix::SetViewBasis(const C3dVector& eye, const C3dVector& z, const C3dVector& y, const C3dVector& x) {
    *this = kIdentity;
    m00 = x.x; m10 = x.y; m20 = x.z;
    m01 = y.x; m11 = y.y; m21 = y.z;
    m02 = z.x; m12 = z.y; m22 = z.z;
    t0 = -x.Dot(eye);
    t1 = -y.Dot(eye);
    t2 = -z.Dot(eye);
}

void C3dMatrix::MakeLookAtRoll(const C3dVector& eye, const C3dVector& at, int roll) {
    const C3dVector d = (at - eye).Normalized();
    C3dVector side = SideOf(d);
    const C3dVector up = d.Cross(side).Normalized();
    side.Normalize();
    SetViewBasis(eye, d, up, side);
    // Multiplied in after the view, so the roll turns the picture about the line of sight.
    RotateZ(static_cast<float>(roll));
}

void C3dMatrix::MakeFacingPlacement(const C3dVector& eye, const C3dVector& at, int roll) {
    const C3dVector d = (at - eye).Normalized();
    const C3dVector side = SideOf(d).Normalized();
    // The axes go into rows and eye in as it is, so with roll 0 this is the inverse of what
    // MakeLookAtRoll builds.
    SetRows(eye, d, d.Cross(side).Normalized(), side);
    RotateZ(static_cast<float>(roll));
}

// Takes the rows from the last to the first; swapping them compiles but mixes up the axes. All
// twelve numbers are written, so nothing needs resetting before.
void C3dMatrix::SetRows(const C3dVector& t, const C3dVector& r2, const C3dVector& r1, const C3dVector& r0) {
    m00 = r0.x; m01 = r0.y; m02 = r0.z;
    m10 = r1.x; m11 = r1.y; m12 = r1.z;
    m20 = r2.x; m21 = r2.y; m22 = r2.z;
    t0 = t.x; t1 = t.y; t2 = t.z;
}

// The axes stand in columns, so the matrix turns d onto the z axis. d is stored as given and must
// have unit length.
void C3dMatrix::MakeBasisFromDirection(const C3dVector& d) {
    *this = kIdentity;
    const C3dVector c0 = SideOf(d).Normalized();
    const C3dVector c1 = d.Cross(c0).Normalized();
    m00 = c0.x; m10 = c0.y; m20 = c0.z;
    m01 = c1.x; m11 = c1.y; m21 = c1.z;
    m02 = d.x; m12 = d.y; m22 = d.z;
}

void C3dMatrix::MakeBasisAlongY(float x, float y, float z) {
    *this = kIdentity;
    const C3dVector d = C3dVector(x, y, z).Normalized();
    // Square to d within the xy plane, so x and y must not both be zero. For d = (0, 1, 0) this is
    // (1, 0, 0) and r2 is (0, 0, 1), the identity.
    const C3dVector r0 = C3dVector(d.y, -d.x, 0.0f).Normalized();
    const C3dVector r2 = r0.Cross(d).Normalized();
    SetRows(C3dVector(), r2, d, r0);
}

void C3dMatrix::Translate(const C3dVector& v) {
    C3dMatrix op;
    op.MakeTranslation(v.x, v.y, v.z);
    PostMultiply(*this, op);
}

void C3dMatrix::RotateX(float angle) {
    C3dMatrix op;
    op.MakeRotationX(angle);
    PostMultiply(*this, op);
}

void C3dMatrix::RotateY(float angle) {
    C3dMatrix op;
    op.MakeRotationY(angle);
    PostMultiply(*this, op);
}

void C3dMatrix::RotateZ(float angle) {
    C3dMatrix op;
    op.MakeRotationZ(angle);
    PostMultiply(*this, op);
}

void C3dMatrix::Scale(float sx, float sy, float sz) {
    C3dMatrix op;
    op.MakeScale(sx, sy, sz);
    PostMultiply(*this, op);
}

// Moves in local space: on a matrix that scales by 2, a step of 1 shifts the result by 2, where
// Translate shifts it by 1.
void C3dMatrix::PreTranslate(const C3dVector& v) {
    C3dMatrix op;
    op.MakeTranslation(v.x, v.y, v.z);
    PreMultiply(*this, op);
}

void C3dMatrix::PreScale(float sx, float sy, float sz) {
    C3dMatrix op;
    op.MakeScale(sx, sy, sz);
    PreMultiply(*this, op);
}

// Inverse by transposing, right only when the rows of the 3x3 part are square to each other; none
// may have zero length. out must not be m, whose elements are still read after out is written.
void C3dMatrix::InverseScaledRotation(C3dMatrix& out, const C3dMatrix& m) {
    out.m00 = m.m00; out.m01 = m.m10; out.m02 = m.m20;
    out.m10 = m.m01; out.m11 = m.m11; out.m12 = m.m21;
    out.m20 = m.m02; out.m21 = m.m12; out.m22 = m.m22;
    const C3dVector t = -C3dVector(m.t0, m.t1, m.t2);
    out.t0 = t.x * out.m00 + t.y * out.m10 + t.z * out.m20;
    out.t1 = t.x * out.m01 + t.y * out.m11 + t.z * out.m21;
    out.t2 = t.x * out.m02 + t.y * out.m12 + t.z * out.m22;
    // Transposing leaves each column too large by the squared scale. Scale 2 with translation 6: 2
    // / 4 = 0.5, and -6 * 2 / 4 = -3, the fourth row being divided too.
    const float sq[3] = {C3dVector(m.m00, m.m01, m.m02).LengthSq(), C3dVector(m.m10, m.m11, m.m12).LengthSq(),
                         C3dVector(m.m20, m.m21, m.m22).LengthSq()};
    float* e = out.Data();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) e[row * 3 + col] /= sq[col];
}

void C3dMatrix::NormalizeScale(C3dMatrix& out, const C3dMatrix& m) {
    const float len[3] = {C3dVector(m.m00, m.m01, m.m02).Length(), C3dVector(m.m10, m.m11, m.m12).Length(),
                          C3dVector(m.m20, m.m21, m.m22).Length()};
    const float* src = m.Data();
    float* e = out.Data();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) e[row * 3 + col] = src[row * 3 + col] / len[col];
}

bool C3dMatrix::IsIdentity() const {
    const float* e = Data();
    const float* id = kIdentity.Data();
    // Compares the translation too, with a tolerance for rounding left by multiplied matrices.
    for (int i = 0; i < 12; ++i)
        if (std::fabs(e[i] - id[i]) > 0.00001f) return false;
    return true;
}

// General inverse by cofactors, also for skewed matrices that InverseScaledRotation can't take.
// The determinant must not be zero, and out must not be m.
void MatrixInverse(C3dMatrix& out, const C3dMatrix& m) {
    const float c00 = m.m11 * m.m22 - m.m12 * m.m21;
    const float c01 = m.m12 * m.m20 - m.m10 * m.m22;
    const float c02 = m.m10 * m.m21 - m.m11 * m.m20;
    const float inv = 1.0f / (m.m00 * c00 + m.m01 * c01 + m.m02 * c02);
    out.m00 = c00 * inv;
    out.m10 = c01 * inv;
    out.m20 = c02 * inv;
    out.m01 = (m.m02 * m.m21 - m.m01 * m.m22) * inv;
    out.m11 = (m.m00 * m.m22 - m.m02 * m.m20) * inv;
    out.m21 = (m.m01 * m.m20 - m.m00 * m.m21) * inv;
    out.m02 = (m.m01 * m.m12 - m.m02 * m.m11) * inv;
    out.m12 = (m.m02 * m.m10 - m.m00 * m.m12) * inv;
    out.m22 = (m.m00 * m.m11 - m.m01 * m.m10) * inv;
    // Uses the finished 3x3 inverse, so it has to come last: the old translation is taken through
    // it and negated.
    out.t0 = -(m.t0 * out.m00 + m.t1 * out.m10 + m.t2 * out.m20);
    out.t1 = -(m.t0 * out.m01 + m.t1 * out.m11 + m.t2 * out.m21);
    out.t2 = -(m.t0 * out.m02 + m.t1 * out.m12 + m.t2 * out.m22);
}
