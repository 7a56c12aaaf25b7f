#include <gtest/gtest.h>

#include <cmath>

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
    const float rad180 = 180.0f * 3.141592f * 0.0055555557f;
    EXPECT_EQ(g_radianTable[180], rad180);
    EXPECT_LT(g_radianTable[180], 3.14159265f);
    EXPECT_NE(GetSinByDegree(180), 0.0f);
    EXPECT_NE(GetSinByDegree(360), 0.0f);
    EXPECT_EQ(GetSinByDegree(180), static_cast<float>(std::sin(rad180)));
    struct Case {
        int degree, same;
        bool negated;
    } cases[] = {
        {-30, 30, true}, {361, 1, false}, {-361, -1, false}, {720, 0, false}, {400, 40, false}, {-400, -40, false},
        {-360, 360, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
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
    MatrixMultiply(ab, a, b);
    ExpectNear(Apply(ab, {1, 1, 1}), {3, 4, 5});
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

TEST(Quaternion, MatrixRoundTripAndSlerp) {
    C3dQuaternion q;
    QuaternionFromEuler(q, 0.4f, -0.2f, 1.3f);
    C3dMatrix m;
    QuaternionToMatrix(m, q);
    C3dQuaternion back;
    QuaternionFromMatrix(back, m);
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(back.w, sign * q.w, 1e-5f);
    EXPECT_NEAR(back.x, sign * q.x, 1e-5f);
    EXPECT_NEAR(back.z, sign * q.z, 1e-5f);
    EXPECT_GE(back.w, 0.0f);

    // Nearly equal: a linear blend.
    C3dQuaternion p{1, 0, 0, 0}, n{0.999999f, 0.001f, 0, 0}, out;
    QuaternionSlerp(out, 0.5, p, n);
    EXPECT_NEAR(out.x, 0.0005f, 1e-7f);
    // A negative dot takes the shorter arc: the negated target.
    C3dQuaternion far{-0.7071068f, -0.7071068f, 0, 0};
    QuaternionSlerp(out, 1.0, p, far);
    EXPECT_NEAR(out.w, 0.7071068f, 1e-5f);
    EXPECT_NEAR(out.x, 0.7071068f, 1e-5f);
}

TEST(Intersect, RayTriangleCases) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float u = -1, v = -1, t = 0;
        const C3dRay ray{c.origin, c.direction, 0};
        EXPECT_EQ(IntersectRayTriangle(ray, p, q, r, u, v, t), c.hit);
        if (c.hit) { EXPECT_NEAR(t, c.t, 1e-4f); }
    }
    float u, v, t;
    EXPECT_EQ(IntersectSegmentTriangle({{1, 1, 0}, {0, 0, 1}, 5}, p, q, r, u, v, t), 0);
    EXPECT_EQ(IntersectSegmentTriangle({{1, 1, 0}, {0, 0, 1}, 10}, p, q, r, u, v, t), 1);
    EXPECT_EQ(IntersectSegmentTriangle({{1, 1, 30}, {0, 0, 1}, 100}, p, q, r, u, v, t), 0);
}

TEST(Intersect, RayBoxAndDistanceCases) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const C3dRay ray{c.origin, c.direction, c.length};
        EXPECT_EQ(IntersectRayBox(ray, box), c.ray);
        EXPECT_EQ(IntersectSegmentBox(ray, box), c.segment);
    }
    EXPECT_FLOAT_EQ(DistanceSqToRay({{0, 0, 0}, {1, 0, 0}, 0}, {5, 3, 4}), 25.0f);
}

}  // namespace
