// The sky: the flare's table and placement, the turning box's faces and the
// view-volume test.
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Trig.h"
#include "engine/scene/Sky.h"
#include "engine/scene/View.h"

namespace {

TEST(LensFlare, TwelveElementsOfFiveSpritesWithTheirColours) {
    const CLensFlare flare;
    // A set drops repeats, so the comparison proves both that each of the five sprites is used and
    // that no other index occurs.
    std::set<int> textures;
    for (const auto& e : flare.m_elements) textures.insert(e.texture);
    EXPECT_EQ(textures, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(flare.m_colours[0], 0xFF0000FFu);
    EXPECT_EQ(flare.m_colours[1], 0xFF00FF00u);
    EXPECT_EQ(flare.m_colours[2], 0xFFFF0000u);
    EXPECT_EQ(flare.m_colours[3], 0xFF990000u);
    EXPECT_EQ(flare.m_colours[11], 0xFF330000u);
    EXPECT_FLOAT_EQ(flare.m_elements[8].distance, -2.25f);
}

TEST(LensFlare, ElementsLieAlongTheSunLineFromJustBeforeTheEye) {
    CLensFlare flare;
    flare.m_sunDirection = {300, 400, 0};
    const C3dVector eye{10, 50, 20}, target{10, 50, 120};
    flare.Place(eye, target);
    EXPECT_FLOAT_EQ(flare.m_sun.x, 310);
    // The eye's y is not added: x is 10 + 300 and z is 20 + 0, but y is the 400 of the direction
    // alone.
    EXPECT_FLOAT_EQ(flare.m_sun.y, 400);
    EXPECT_FLOAT_EQ(flare.m_sun.z, 20);
    // Q lies 1.01 from the eye towards the target, which here is straight along z: 20 + 1.01.
    const C3dVector q{10, 50, 21.01f};
    // The line's direction runs from the target to the sun, not from the eye.
    const C3dVector d = (flare.m_sun - target).Normalized();
    for (const auto& e : flare.m_elements) {
        const C3dVector along = e.position - q;
        // The dot product is the signed distance from Q along the line; the next check takes that
        // part away and expects nothing to remain, so the element lies on the line itself.
        EXPECT_NEAR(along.Dot(d), e.distance, 1e-3) << e.distance;     // negative: beyond Q away from the sun
        EXPECT_NEAR((along - d * along.Dot(d)).Length(), 0, 1e-3);
        EXPECT_FLOAT_EQ(e.scaledSize, 0.0f);  // a view straight along z scales every element to nothing
    }
    // Placing the same flare again replaces the earlier sizes. Looking along x, the first element
    // gets 0.45 times the square root of two, about 0.636.
    flare.Place({0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(flare.m_elements[0].scaledSize, 0.45f * 1.4142135f, 1e-5);
}

TEST(SkyBox, FacesByTheHeadingAgainstTheBoxAndThePitch) {
    using F = CSkyBox::Face;
    const struct {
        // A heading of exactly 90 already belongs to the next quarter, and exactly 270 shows the
        // left face alone. The top is included at pitch -10.9 and gone at -11.
        float heading, pitch;
        unsigned faces;
    } cases[] = {
        {0, -45, F::kBack | F::kRight},   {89.9f, -45, F::kBack | F::kRight}, {90, -45, F::kFront | F::kRight},
        {180, -45, F::kFront | F::kLeft}, {270, -45, F::kLeft},               {270.1f, -45, F::kBack | F::kLeft},
        {0, -10.9f, F::kBack | F::kRight | F::kTop},                          {0, -11, F::kBack | F::kRight},
    };
    for (const auto& c : cases) EXPECT_EQ(CSkyBox::VisibleFaces(c.heading, c.pitch), c.faces) << c.heading;
}

// 359.95 + 0.1 passes 360 and comes back as 0.05. The tolerance is needed because floats near 360
// are about 0.00003 apart.
TEST(SkyBox, TurnsATenthOfADegreePerDrawAndWraps) {
    CSkyBox box;
    box.m_angle = 359.95f;
    box.Draw(C3dMatrix::kIdentity, {}, 0, 0, {}, {0, 0, 1});
    EXPECT_NEAR(box.m_angle, 0.05f, 1e-3);
    EXPECT_FLOAT_EQ(box.m_points[9].y, 100.0f);
    EXPECT_FLOAT_EQ(box.m_points[7].y, 650.0f);
}

TEST(ViewVolume, PointsAgainstTheSixPlanes) {
    C3dMatrix moved;
    // With this matrix a point at z 0 is tested as if at depth 100, which is inside, and one at z
    // -95 as if at depth 5, before the near plane.
    moved.MakeTranslation(0, 0, 100);  // the planes' d grows by n . (0, 0, 100)
    const float none[3] = {0, 0, 0}, back[3] = {0, 0, -100};
    const struct {
        const C3dMatrix* matrix;
        const float* offset;
        // With both slopes 1 the volume reaches as far sideways as it is deep: at depth 100, x =
        // 150 is outside and y = -90 is inside.
        float point[3];
        bool inside;
    } cases[] = {
        {&C3dMatrix::kIdentity, none, {0, 0, 100}, true},
        {&C3dMatrix::kIdentity, none, {0, 0, 5}, false},       // before the near plane
        {&C3dMatrix::kIdentity, none, {0, 0, 1600}, false},    // past the far plane
        {&C3dMatrix::kIdentity, none, {0, 0, 1500}, true},
        {&C3dMatrix::kIdentity, none, {150, 0, 100}, false},   // right of the x slope 1
        {&C3dMatrix::kIdentity, none, {0, -90, 100}, true},    // within the y slope 1
        {&C3dMatrix::kIdentity, back, {0, 0, 200}, true},      // the offset moves the point
        {&moved, none, {0, 0, 0}, true},
        {&moved, none, {0, 0, -95}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPointInViewVolume(1, 1, c.offset, *c.matrix, c.point), c.inside)
            << c.point[0] << "," << c.point[1] << "," << c.point[2];
}

TEST(ViewSky, TheViewOwnsOneSkyAndStartsWithout) {
    InitTrigTables();
    CView view;
    EXPECT_EQ(view.GetSky(), nullptr);
    view.SetSky(std::make_unique<CSky>());  // no "skybox.rsm": the band and the flare only
    ASSERT_NE(view.GetSky(), nullptr);
    EXPECT_EQ(view.GetSky()->m_instance, nullptr);
    // Null gives the sky up, so a pointer obtained earlier from GetSky must not be used after
    // this.
    view.SetSky(nullptr);
    EXPECT_EQ(view.GetSky(), nullptr);
}

}  // namespace
