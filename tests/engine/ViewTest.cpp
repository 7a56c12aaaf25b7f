// The orbit camera on a fake clock and a seeded rand(): the glide toward the
// wanted values, the longitude wrap, the quake's sway and end, the eye kept
// above the ground and the sprite depth factors.
#include "engine/CameraSettings.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/View.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>

namespace {

class FakeWorld : public CViewWorld {
public:
    C3dVector GetPlayerPos() const override { return player; }
    const C3dAttr* GetAttr() const override { return attr.m_cells.empty() ? nullptr : &attr; }
    C3dVector player;
    C3dAttr attr;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitTrigTables();
        g_cameraSettings.isFixedCamera = 0;
        view.SetWorld(&world);
        view.Reset();
    }
    void TearDown() override { g_cameraSettings = CameraSettings{}; }

    FakeClock clock{5000};
    FakeWorld world;
    CView view;
};

TEST_F(ViewTest, GlidesATenthOfTheWayEachTick) {
    struct {
        float wantedLon, curLon, afterLon, wantedAfter;
    } const kLongitude[] = {
        {350, 10, 8, 350},   // through 0: d = -20
        {-30, 0, 357, 330},  // -30 is read as 330
        {10, 350, 352, 10},
        {90, 0, 9, 90},
        {725, 0, 0.5f, 5},
    };
    for (const auto& c : kLongitude) {
        view.Reset();
        view.m_curLongitude = c.curLon;
        view.m_wantedLongitude = c.wantedLon;
        view.Process();
        EXPECT_NEAR(view.m_curLongitude, c.afterLon, 1e-4f) << c.wantedLon << " from " << c.curLon;
        EXPECT_FLOAT_EQ(view.m_wantedLongitude, c.wantedAfter);
    }

    view.Reset();
    view.m_wantedLatitude = -65;
    view.m_wantedDistance = 400;
    world.player = {100, -20, 50};
    view.Process();
    EXPECT_FLOAT_EQ(view.m_curLatitude, -47);
    EXPECT_FLOAT_EQ(view.m_curDistance, 310);
    EXPECT_FLOAT_EQ(view.m_curTarget.x, 10);
    EXPECT_FLOAT_EQ(view.m_curTarget.y, -2);
    EXPECT_FLOAT_EQ(view.m_curTarget.z, 5);
    view.Process();
    EXPECT_FLOAT_EQ(view.m_curDistance, 319);

    // A fixed camera follows the player at once; the angles still glide.
    g_cameraSettings.isFixedCamera = 1;
    view.Process();
    EXPECT_FLOAT_EQ(view.m_curTarget.x, 100);
    EXPECT_FLOAT_EQ(view.m_curTarget.z, 50);
    EXPECT_FLOAT_EQ(view.m_curDistance, 327.1f);
}

TEST_F(ViewTest, EyeOrbitsTheTargetAndStaysAboveTheGround) {
    view.m_curLongitude = view.m_wantedLongitude = 30;
    view.Process();
    const float lat = -45 * kPi * kInv180, lon = 30 * kPi * kInv180;
    C3dVector eye = view.GetEye();
    EXPECT_NEAR(eye.x, -300 * std::cos(lat) * std::sin(lon), 1e-3);
    EXPECT_NEAR(eye.y, 300 * std::sin(lat), 1e-3);  // above the target: y < 0
    EXPECT_NEAR(eye.z, -300 * std::cos(lat) * std::cos(lon), 1e-3);
    C3dVector dir;
    view.GetEyeDirection(dir);
    EXPECT_NEAR(dir.Dot((view.m_curTarget - eye).Normalized()), 1.0f, 1e-5f);
    // The view matrix takes the target onto the view axis in front of the eye.
    const C3dVector t = view.GetViewMatrix().TransformPoint(view.m_curTarget);
    EXPECT_NEAR(t.x, 0, 1e-3);
    EXPECT_NEAR(t.y, 0, 1e-3);
    EXPECT_NEAR(t.z, 300, 1e-2);

    // Ground at y = -400 (higher than the eye at about -212) lifts the eye.
    world.attr.m_width = world.attr.m_height = 200;
    GatCell hill;
    for (float& h : hill.height) h = -400;
    world.attr.m_cells.assign(200 * 200, hill);
    view.Process();
    EXPECT_FLOAT_EQ(view.GetEye().y, -400);
    // Low ground leaves it alone.
    for (GatCell& c : world.attr.m_cells)
        for (float& h : c.height) h = 50;
    view.Process();
    EXPECT_NEAR(view.GetEye().y, eye.y, 1e-3);
}

TEST_F(ViewTest, QuakeSwaysOncePerFrameAndEndsOnTime) {
    view.m_curLongitude = view.m_wantedLongitude = 30;
    view.StartQuake(1, 0, 1.0f, 0.24f, 0.2f);
    ASSERT_TRUE(view.IsQuaking());
    std::srand(1234);
    int r[8];
    for (int& v : r) v = std::rand() % 5 - 2;
    std::srand(1234);

    // No frame drawn yet: no sway.
    view.Process();
    EXPECT_FLOAT_EQ(view.m_curDistance, 300);

    const float c = GetCosByDegree(30), s = GetSinByDegree(30);
    for (int frame = 0; frame < 2; ++frame) {
        const float sign = frame == 0 ? 1.0f : -1.0f;
        const C3dVector t0 = view.m_curTarget;
        const float d0 = view.m_curDistance, l0 = view.m_curLatitude;
        const float gx = t0.x * 0.9f, gz = t0.z * 0.9f;  // the glide back toward the origin first
        const float gd = d0 + 0.1f * (300 - d0), gl = l0 + 0.1f * (-45 - l0);
        view.Render();
        view.Process();
        const int* q = r + 4 * frame;
        EXPECT_NEAR(view.m_curTarget.x, gx + c * (0.1f * q[0] + sign * 1.0f), 1e-4f) << frame;
        EXPECT_NEAR(view.m_curTarget.z, gz - s * (0.1f * q[1] + sign * 1.0f), 1e-4f) << frame;
        EXPECT_NEAR(view.m_curDistance, gd + 0.1f * q[2] + sign * 0.24f, 1e-4f) << frame;
        EXPECT_NEAR(view.m_curLatitude, gl + 0.06666667f * q[3] + sign * 0.2f, 1e-4f) << frame;
        // More ticks before the next frame only glide.
        const float d1 = view.m_curDistance;
        view.Process();
        EXPECT_FLOAT_EQ(view.m_curDistance, d1 + 0.1f * (300 - d1));
    }

    // Code 0 lasts 650 ms: at 649 still swaying, at 650 back on the wanted values.
    clock.Advance(649);
    view.Render();
    view.Process();
    EXPECT_TRUE(view.IsQuaking());
    clock.Advance(1);
    view.Render();
    view.Process();
    EXPECT_FALSE(view.IsQuaking());
    EXPECT_FLOAT_EQ(view.m_curDistance, 300);
    EXPECT_FLOAT_EQ(view.m_curLatitude, -45);
    EXPECT_FLOAT_EQ(view.m_curTarget.x, 0);
    EXPECT_FLOAT_EQ(view.m_curTarget.z, 0);
}

TEST_F(ViewTest, QuakeDurations) {
    struct {
        int code;
        std::uint32_t ms;
    } const kCodes[] = {{0, 650}, {1, 200}, {900, 900}, {5, 5}};
    for (const auto& k : kCodes) {
        clock.Set(20000);
        view.StartQuake(1, k.code, 1, 0.24f, 0.2f);
        clock.Advance(k.ms - 1);
        view.Process();
        EXPECT_TRUE(view.IsQuaking()) << k.code;
        clock.Advance(1);
        view.Process();
        EXPECT_FALSE(view.IsQuaking()) << k.code;
    }
    // A new quake restarts a running one with its own length.
    clock.Set(30000);
    view.StartQuake(1, 0, 1, 0.24f, 0.2f);
    clock.Advance(600);
    view.StartQuake(1, 1, 1, 0.24f, 0.2f);
    clock.Advance(199);
    view.Process();
    EXPECT_TRUE(view.IsQuaking());
    clock.Advance(1);
    view.Process();
    EXPECT_FALSE(view.IsQuaking());
}

TEST_F(ViewTest, SpriteDepthFactors) {
    view.Process();  // latitude -45, distance 300, no renderer: height scale 1
    EXPECT_FLOAT_EQ(g_spriteScaleX, g_spriteBaseScale * GetSinByDegree(45) / GetCosByDegree(45));
    EXPECT_NEAR(g_spriteScaleY, g_spriteScaleX, 1e-6f);  // tan 45 = cot 45 up to rounding
    EXPECT_FLOAT_EQ(g_spriteLayerDepth, 0.000009f);
    EXPECT_FLOAT_EQ(g_spriteDepthScale, 0.000036f);
    view.m_wantedDistance = view.m_curDistance = 600;
    view.m_wantedLatitude = view.m_curLatitude = -60.7f;  // read as 60 degrees
    view.Process();
    EXPECT_FLOAT_EQ(g_spriteDepthScale, 0.000018f);
    EXPECT_FLOAT_EQ(g_spriteLayerDepth, GetSinByDegree(60) / GetSinByDegree(45) * 0.5f * 0.000009f);
    EXPECT_FLOAT_EQ(g_spriteScaleX, g_spriteBaseScale * GetSinByDegree(60) / GetCosByDegree(60));
}

}  // namespace
