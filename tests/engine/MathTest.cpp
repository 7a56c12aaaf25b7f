/*
 * Checks the engine's trigonometry tables, matrices, quaternions and ray tests against values
 * worked out by hand or built another way. Points are row vectors: a matrix holds three rows and
 * then the translation, and in a product the left factor acts first. Expected matrices are given
 * in that storage order, so a transposed result fails. Exact comparisons stand where a result must
 * match to the bit, and tolerances where several rounded steps are involved. The degree functions
 * rely on global tables, which their fixture fills before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/math/Intersect.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Trig.h"

namespace {

class TrigTables : public ::testing::Test {
protected:
    void SetUp() override { InitTrigTables(); }
};

TEST_F(TrigTables, TablesUseTheFloatPiAndFoldLargeAndNegativeDegrees) {
    // The comparison is exact, so the factors and their order matter. 3.141592 is a little less
    // than pi, which is why the sine of 180 degrees is small but not 0.
    const float rad180 = 180.0f * 3.141592f * 0.0055555557f;
    EXPECT_EQ(g_radianTable[180], rad180);
    EXPECT_LT(g_radianTable[180], 3.14159265f);
    EXPECT_NE(GetSinByDegree(180), 0.0f);
    EXPECT_NE(GetSinByDegree(360), 0.0f);
    EXPECT_EQ(GetSinByDegree(180), static_cast<float>(std::sin(rad180)));
    // Degrees beyond a full turn fold with their sign kept: 400 becomes 40 and -361 becomes -1.
    // Exactly -360 does not fold to 0 but mirrors entry 360, whose sine is not 0.
    struct Case {
        int degree, same;
        bool negated;
    } cases[] = {
        {-30, 30, true}, {361, 1, false}, {-361, -1, false}, {720, 0, false}, {400, 40, false}, {-400, -40, false},
        {-360, 360, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        // Mirrored angles are checked against the tables themselves: sine and radian change sign,
        // cosine does not.
        if (c.negated) {
            EXPECT_EQ(GetSinByDegree(c.degree), -g_sinTable[c.same]);
            EXPECT_EQ(GetRadianByDegree(c.degree), -g_radianTable[c.same]);
            EXPECT_EQ(GetCosByDegree(c.degree), g_cosTable[c.same]);
        } else {
            EXPECT_EQ(GetSinByDegree(c.degree), GetSinByDegree(c.same));
            EXPECT_EQ(GetCosByDegree(c.degree), GetCosByDegree(c.same));
        }
    }
}

C3dVector Apply(const C3dMatrix& m, const C3dVector& p) { return m.TransformPoint(p); }

void ExpectNear(const C3dVector& a, const C3dVector& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Matrix, RowVectorsAndCompositionOrder) {
    const float quarter = 3.141592f / 2;
    C3dMatrix m;
    m.MakeRotationY(quarter);
    // Row 0 of the Y rotation is (c, 0, -s): x goes to -z.
    ExpectNear(Apply(m, {1, 0, 0}), {0, 0, -1});
    m.Translate({10, 0, 0});  // applied after the rotation
    ExpectNear(Apply(m, {1, 0, 0}), {10, 0, -1});
    m.MakeRotationY(quarter);
    m.PreTranslate({10, 0, 0});  // applied before the rotation
    // The point is moved to x = 11 first, and the quarter turn then takes x to -z.
    ExpectNear(Apply(m, {1, 0, 0}), {0, 0, -11});

    C3dMatrix z;
    z.MakeRotationZ(quarter);
    ExpectNear(Apply(z, {1, 0, 0}), {0, 1, 0});
    C3dMatrix x;
    x.MakeRotationX(quarter);
    ExpectNear(Apply(x, {0, 1, 0}), {0, 0, 1});

    C3dMatrix a, b, ab;
    a.MakeScale(2, 2, 2);
    b.MakeTranslation(1, 2, 3);
    // a acts first: 1 doubles to 2, and b then adds 1, 2 and 3.
    MatrixMultiply(ab, a, b);
    ExpectNear(Apply(ab, {1, 1, 1}), {3, 4, 5});
}

// For a turn of +0 the entry -s is -0, and for -0 it is +0. == cannot tell these apart, so the
// whole matrices are compared as bytes.
TEST(Matrix, TurnsOfNoneHoldTheSineAndCosineOfTheirZeroBitForBit) {
    for (const float angle : {0.0f, -0.0f}) {
        const float c = std::cos(angle), s = std::sin(angle);
        C3dMatrix want[3];
        want[0].m11 = c, want[0].m12 = s, want[0].m21 = -s, want[0].m22 = c;
        want[1].m00 = c, want[1].m02 = -s, want[1].m20 = s, want[1].m22 = c;
        want[2].m00 = c, want[2].m01 = s, want[2].m10 = -s, want[2].m11 = c;
        C3dMatrix got[3];
        got[0].MakeRotationX(angle);
        got[1].MakeRotationY(angle);
        got[2].MakeRotationZ(angle);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(0, std::memcmp(&got[i], &want[i], sizeof got[i])) << angle << " " << i;
    }
}

TEST(Matrix, InverseOfAPlacementGivesIdentity) {
    C3dMatrix m;
    m.MakeTranslation(5, -3, 12);
    m.Scale(2, 0.5f, 3);
    m.RotateX(0.3f);
    m.RotateY(-1.1f);
    m.RotateZ(2.0f);
    C3dMatrix inv, product;
    MatrixInverse(inv, m);
    MatrixMultiply(product, m, inv);
    EXPECT_TRUE(product.IsIdentity());
    // IsIdentity allows for the rounding of the product above but not for a further shift of
    // 0.00002, so its tolerance is about that small.
    product.t1 += 0.00002f;
    EXPECT_FALSE(product.IsIdentity());

    C3dMatrix axis, quat;
    axis.MakeRotationAxis({0, 0, 1}, 0.7f);
    quat.MakeRotationZ(0.7f);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(axis.Data()[i], quat.Data()[i], 1e-5f);
}

TEST(Matrix, LookAtMovesTheEyeToTheOriginLookingDownZ) {
    C3dMatrix view;
    const C3dVector eye{0, -10, -50}, at{0, -10, 0};
    view.MakeLookAt(eye, at, g_upVector);
    ExpectNear(Apply(view, eye), {0, 0, 0});
    ExpectNear(Apply(view, at), {0, 0, 50});
    C3dVector dir;
    view.GetColumnZ(dir);
    ExpectNear(dir, {0, 0, 1});
}

void ExpectMatrixNear(const C3dMatrix& a, const C3dMatrix& b, float eps = 1e-5f) {
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.Data()[i], b.Data()[i], eps) << "element " << i;
}

// Twelve elements in storage order: the three rows, then the translation.
C3dMatrix Rows(std::initializer_list<float> e) {
    C3dMatrix m;
    std::copy(e.begin(), e.end(), m.Data());
    return m;
}

TEST(Scalar, SquareRootSineAndCosineAreThePlainFunctions) {
    for (float v : {0.0f, 0.5f, 2.25f, 3.141592f, -1.0f}) {
        SCOPED_TRACE(v);
        // The root of -1 is NaN, which would fail even against itself.
        if (v >= 0) {
            EXPECT_EQ(Sqrt(v), static_cast<float>(std::sqrt(v)));
        }
        EXPECT_EQ(Sin(v), static_cast<float>(std::sin(v)));
        EXPECT_EQ(Cos(v), static_cast<float>(std::cos(v)));
    }
    EXPECT_EQ(Sqrt(2.25f), 1.5f);
}

TEST(Matrix, BuildersFromQuaternionsAxesAndRows) {
    // A rotation about y with a translation row; a key-track quaternion about x.
    C3dMatrix m, want;
    m.MakeRotationAxisTranslation({4, 5, 6}, {0, 1, 0}, 0.3f);
    want.MakeRotationY(0.3f);
    want.t0 = 4;
    want.t1 = 5;
    want.t2 = 6;
    ExpectMatrixNear(m, want);
    // The quaternion takes half the angle: 0.45 gives a turn of 0.9.
    m.SetFromQuaternion(std::sin(0.45f), 0, 0, std::cos(0.45f));
    want.MakeRotationX(0.9f);
    ExpectMatrixNear(m, want);

    // SetRows: translation, third, second, first row; every element written.
    m = Rows({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    // The nines show up any element left unwritten, and the numbers 1 to 12 show where each row
    // lands. The values are merely placed, not computed, so the check below can use a tolerance of
    // 0.
    m.SetRows({10, 11, 12}, {7, 8, 9}, {4, 5, 6}, {1, 2, 3});
    ExpectMatrixNear(m, Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0);

    // The view basis: columns are the axes, so eye + axis lands on that unit axis.
    const C3dVector eye{3, -2, 5}, x{0, 0, 1}, y{0, 1, 0}, z{-1, 0, 0};
    m.SetViewBasis(eye, z, y, x);
    ExpectNear(Apply(m, eye), {0, 0, 0});
    ExpectNear(Apply(m, eye + x), {1, 0, 0});
    ExpectNear(Apply(m, eye + y), {0, 1, 0});
    ExpectNear(Apply(m, eye + z), {0, 0, 1});
}

TEST(Matrix, BasesBuiltFromADirection) {
    // For (3, 0, 4), up x d is (4, 0, -3), which over its length 5 gives the first column (0.8, 0,
    // -0.6). For a vertical d that product is zero, so the x axis stands in for the side.
    struct Case {
        const char* what;
        C3dVector d;
        C3dMatrix fromDirection;  // columns: up x d normalised, d x that normalised, d as given
    } cases[] = {
        {"level", {3, 0, 4}, Rows({0.8f, 0, 3, 0, 1, 0, -0.6f, 0, 4, 0, 0, 0})},
        {"vertical", {0, 2, 0}, Rows({1, 0, 0, 0, 0, 2, 0, -1, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C3dMatrix m = Rows({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        m.MakeBasisFromDirection(c.d);
        ExpectMatrixNear(m, c.fromDirection);
    }
    // For (3, 4, 0) the first row is (4, -3, 0) over 5, which is (0.8, -0.6, 0). These rows are
    // unit vectors, unlike the third column of the basis above.
    struct AlongY {
        C3dVector d;
        C3dMatrix rows;  // (d.y, -d.x, 0) normalised, d normalised, their cross product
    } along[] = {
        {{3, 4, 0}, Rows({0.8f, -0.6f, 0, 0.6f, 0.8f, 0, 0, 0, 1, 0, 0, 0})},
        {{0, 3, 4}, Rows({1, 0, 0, 0, 0.6f, 0.8f, 0, -0.8f, 0.6f, 0, 0, 0})},
    };
    for (const AlongY& c : along) {
        C3dMatrix m = Rows({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        m.MakeBasisAlongY(c.d.x, c.d.y, c.d.z);
        ExpectMatrixNear(m, c.rows);
    }
}

TEST(Matrix, LookAtWithRollAndTheFacingPlacement) {
    const C3dVector eye{1, -4, 2}, at{4, -4, 6};  // five units along (0.6, 0, 0.8)
    C3dMatrix rolled, plain, want;
    rolled.MakeLookAtRoll(eye, at, 0);
    plain.MakeLookAt(eye, at, g_upVector);
    ExpectMatrixNear(rolled, plain);
    // The roll is a whole number of radians, applied after the view.
    rolled.MakeLookAtRoll(eye, at, 2);
    want = plain;
    want.RotateZ(2.0f);
    ExpectMatrixNear(rolled, want);
    // Looking straight down y the side is the x axis.
    C3dMatrix down;
    // The up vector is parallel to this view, so their cross product is zero and gives no side.
    down.MakeLookAtRoll({0, 0, 0}, {0, 10, 0}, 0);
    ExpectNear(Apply(down, {1, 0, 0}), {1, 0, 0});
    ExpectNear(Apply(down, {0, 10, 0}), {0, 0, 10});
    ExpectNear(Apply(down, {0, 0, -1}), {0, 1, 0});

    // Placed at the eye, the object's z axis points at the target; with a roll
    // the rotation about z comes after the placement.
    C3dMatrix place;
    place.MakeFacingPlacement(eye, at, 0);
    ExpectNear(Apply(place, {0, 0, 5}), at);
    ExpectNear(Apply(place, {1, 0, 0}), eye + C3dVector(0.8f, 0, -0.6f));
    ExpectNear(Apply(place, {0, 1, 0}), eye + C3dVector(0, 1, 0));
    C3dMatrix product;
    MatrixMultiply(product, place, plain);  // the placement undoes the view
    EXPECT_TRUE(product.IsIdentity());
    // The roll turns about the world's z axis, not the object's, so the target point itself moves:
    // the expected value is its position turned by one radian about the origin.
    place.MakeFacingPlacement(eye, at, 1);
    const C3dVector p = at;
    ExpectNear(Apply(place, {0, 0, 5}), {p.x * std::cos(1.0f) - p.y * std::sin(1.0f),
                                         p.x * std::sin(1.0f) + p.y * std::cos(1.0f), p.z});
}

TEST(Matrix, PreScaleAndTheScaledInverses) {
    C3dMatrix m;
    m.MakeTranslation(1, 2, 3);
    m.PreScale(2, 3, 4);  // scaled first, then moved
    ExpectNear(Apply(m, {1, 1, 1}), {3, 5, 7});
    m.MakeTranslation(1, 2, 3);
    m.Scale(2, 3, 4);  // moved first, then scaled
    // (1 + 1) * 2 = 4, (1 + 2) * 3 = 9, (1 + 3) * 4 = 16.
    ExpectNear(Apply(m, {1, 1, 1}), {4, 9, 16});

    // A rotation whose rows carry the scales 2, 3, 4, then a translation.
    C3dMatrix placed;
    // The scale has to come first: applied after the turns it would stretch columns instead of
    // rows, and the shortcut inverse would not hold.
    placed.MakeScale(2, 3, 4);
    placed.RotateY(0.5f);
    placed.RotateX(-0.7f);
    placed.Translate({5, -6, 7});
    C3dMatrix inverse, exact, product;
    C3dMatrix::InverseScaledRotation(inverse, placed);
    MatrixInverse(exact, placed);
    ExpectMatrixNear(inverse, exact);
    MatrixMultiply(product, placed, inverse);
    EXPECT_TRUE(product.IsIdentity());

    // Column j, translation included, over the length of row j (5, 2, 1).
    C3dMatrix scaled = Rows({3, 0, 4, 0, 2, 0, 0, 0, 1, 10, 10, 10}), out;
    // Column 0 is divided by 5, so 3 becomes 0.6 and its translation 10 becomes 2; column 1 is
    // divided by 2, giving 1 and 5; column 2 is divided by 1 and stays.
    C3dMatrix::NormalizeScale(out, scaled);
    ExpectMatrixNear(out, Rows({0.6f, 0, 4, 0, 1, 0, 0, 0, 1, 2, 5, 10}));
}

TEST(Quaternion, AxisAngleProductAndDot) {
    C3dQuaternion q;
    QuaternionFromAxisAngle(q, {0, 0.6f, 0.8f}, 1.2f);
    EXPECT_FLOAT_EQ(q.w, std::cos(0.6f));
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 0.6f * std::sin(0.6f));
    EXPECT_FLOAT_EQ(q.z, 0.8f * std::sin(0.6f));
    C3dVector axis;
    float angle = 0;
    QuaternionToAxisAngle(axis, angle, q);
    EXPECT_NEAR(angle, 1.2f, 1e-5f);
    ExpectNear(axis, {0, 0.6f, 0.8f}, 1e-5f);
    QuaternionFromAxisAngle(q, {0, 1, 0}, 0.0f);  // no angle: the identity, whatever the axis
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.y, 0.0f);
    // With no turn the axis cannot be recovered, so it comes back as zero with an angle of 0.
    QuaternionToAxisAngle(axis, angle, q);
    EXPECT_EQ(angle, 0.0f);
    ExpectNear(axis, {0, 0, 0}, 0);

    // Hamilton: i j = k, j i = -k.
    const C3dQuaternion i{0, 1, 0, 0}, j{0, 0, 1, 0};
    QuaternionMultiply(q, i, j);
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(q.z, 1.0f);
    QuaternionMultiply(q, j, i);
    EXPECT_EQ(q.z, -1.0f);
    // Euler angles are the product Z(a) Y(b) X(c).
    C3dQuaternion za, yb, xc, zy, product, euler;
    QuaternionFromAxisAngle(za, {0, 0, 1}, 0.4f);
    QuaternionFromAxisAngle(yb, {0, 1, 0}, -0.2f);
    QuaternionFromAxisAngle(xc, {1, 0, 0}, 1.3f);
    QuaternionMultiply(zy, za, yb);
    QuaternionMultiply(product, zy, xc);
    QuaternionFromEuler(euler, 0.4f, -0.2f, 1.3f);
    EXPECT_NEAR(euler.w, product.w, 1e-6f);
    EXPECT_NEAR(euler.x, product.x, 1e-6f);
    EXPECT_NEAR(euler.y, product.y, 1e-6f);
    EXPECT_NEAR(euler.z, product.z, 1e-6f);

    // w counts as well: the four products are 5, -12, 21 and 2.
    EXPECT_FLOAT_EQ(QuaternionDot({1, 2, 3, 4}, {5, -6, 7, 0.5f}), 5 - 12 + 21 + 2);
}

TEST(Quaternion, MatrixRoundTripAndSlerp) {
    C3dQuaternion q;
    QuaternionFromEuler(q, 0.4f, -0.2f, 1.3f);
    C3dMatrix m;
    QuaternionToMatrix(m, q);
    C3dQuaternion back;
    QuaternionFromMatrix(back, m);
    // q and -q are the same rotation, so the matrix has lost the sign. QuaternionFromMatrix
    // answers with w not negative, and the expected values are flipped to match.
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(back.w, sign * q.w, 1e-5f);
    EXPECT_NEAR(back.x, sign * q.x, 1e-5f);
    EXPECT_NEAR(back.y, sign * q.y, 1e-5f);
    EXPECT_NEAR(back.z, sign * q.z, 1e-5f);
    EXPECT_GE(back.w, 0.0f);

    // Nearly equal: a linear blend.
    C3dQuaternion p{1, 0, 0, 0}, n{0.999999f, 0.001f, 0, 0}, out;
    QuaternionSlerp(out, 0.5, p, n);
    EXPECT_NEAR(out.x, 0.0005f, 1e-7f);
    // A negative dot takes the shorter arc: the negated target.
    C3dQuaternion far{-0.7071068f, -0.7071068f, 0, 0};
    // The dot is about -0.707. Even at the very end the result is the negated target, not the
    // target as given.
    QuaternionSlerp(out, 1.0, p, far);
    EXPECT_NEAR(out.w, 0.7071068f, 1e-5f);
    EXPECT_NEAR(out.x, 0.7071068f, 1e-5f);
}

TEST(Intersect, RayTriangleCases) {
    // A right triangle in the plane z = 10 with legs of 10 along x and y. A point is inside while
    // x + y is at most 10, so (9, 9) misses.
    const C3dVector p{0, 0, 10}, q{10, 0, 10}, r{0, 10, 10};
    struct Case {
        const char* what;
        C3dVector origin, direction;
        int hit;
        float t;
    } cases[] = {
        {"front", {1, 1, 0}, {0, 0, 1}, 1, 10},
        {"back side", {1, 1, 20}, {0, 0, -1}, 1, 10},
        {"behind the origin", {1, 1, 30}, {0, 0, 1}, 1, -20},
        {"outside the edge", {9, 9, 0}, {0, 0, 1}, 0, 0},
        {"in the plane", {-5, 1, 10}, {1, 0, 0}, 0, 0},
    };
    // A plain ray also reports a hit behind its origin, with a negative distance: from z = 30 the
    // plane at 10 gives -20. Callers that want forward hits must look at t.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float u = -1, v = -1, t = 0;
        const C3dRay ray{c.origin, c.direction, 0};
        EXPECT_EQ(IntersectRayTriangle(ray, p, q, r, u, v, t), c.hit);
        if (c.hit) { EXPECT_NEAR(t, c.t, 1e-4f); }
    }
    float u, v, t;
    // The triangle is 10 away: a length of 5 falls short, and 10 just reaches, as the end counts.
    // Unlike the ray, the segment refuses a hit behind its origin.
    EXPECT_EQ(IntersectSegmentTriangle({{1, 1, 0}, {0, 0, 1}, 5}, p, q, r, u, v, t), 0);
    EXPECT_EQ(IntersectSegmentTriangle({{1, 1, 0}, {0, 0, 1}, 10}, p, q, r, u, v, t), 1);
    EXPECT_EQ(IntersectSegmentTriangle({{1, 1, 30}, {0, 0, 1}, 100}, p, q, r, u, v, t), 0);
}

TEST(Intersect, RayBoxAndDistanceCases) {
    // The box covers x 9 to 11, y -2 to 2 and z -3 to 3. The half sizes are measured along its own
    // axes, here the world's.
    C3dOrientedBox box;
    box.halfSize = {1, 2, 3};
    box.centre = {10, 0, 0};
    box.axis[0] = {1, 0, 0};
    box.axis[1] = {0, 1, 0};
    box.axis[2] = {0, 0, 1};
    struct Case {
        const char* what;
        C3dVector origin, direction;
        float length;
        int ray, segment;
    } cases[] = {
        {"straight at it", {0, 0, 0}, {1, 0, 0}, 20, 1, 1},
        {"segment too short", {0, 0, 0}, {1, 0, 0}, 5, 1, 0},
        {"parallel outside the y slab", {0, 5, 0}, {1, 0, 0}, 20, 0, 0},
        {"parallel inside the slabs", {0, 1, 0}, {1, 0, 0}, 20, 1, 1},
        {"starting inside", {10, 0, 0}, {1, 0, 0}, 2, 1, 1},
        {"box behind", {20, 0, 0}, {1, 0, 0}, 20, 0, 0},
        {"missing diagonally", {0, 0, 0}, {0, 0.7071068f, 0.7071068f}, 20, 0, 0},
    };
    // The box test, unlike the triangle test, gives no hit for a box behind the origin. Where a
    // ray runs parallel to a pair of faces, it can hit only if its origin lies between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const C3dRay ray{c.origin, c.direction, c.length};
        EXPECT_EQ(IntersectRayBox(ray, box), c.ray);
        EXPECT_EQ(IntersectSegmentBox(ray, box), c.segment);
    }
    // The result is the squared distance from (5, 3, 4) to the x axis: 9 + 16 = 25.
    EXPECT_FLOAT_EQ(DistanceSqToRay({{0, 0, 0}, {1, 0, 0}, 0}, {5, 3, 4}), 25.0f);
}

}  // namespace
