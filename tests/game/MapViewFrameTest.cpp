// The stand-in map mode on the real device: the loading window's bar is shown while
// the map loads, then the map appears from the orbit camera with the
// thread's models; the frame is checked and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/mode/FrameTimer.h"
#include "engine/EngineSettings.h"
#include "engine/device/3dDevice.h"
#include "engine/math/Trig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/View.h"
#include "game/MapViewMode.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/game/WorldFixture.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIWindowMgr.h"

namespace {

// Rendered colours drift more than text: filtering and light.
constexpr int kTolerance = 48;

TEST(MapViewFrame, LoadingBarThenTheMapFromTheOrbitCamera) {
    InitTrigTables();
    GetEngineSettings().isLightmap = 0;
    SampleMapLayout layout;
    layout.models = 60;  // most of them beyond 200 units: loaded on the thread
    WriteSampleMapFiles(layout);
    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    windowMgr.SetScreenSize(640, 480);
    SetTickRate(60);
    {
        CMapViewMode mode;
        mode.OnInit("sample.rsw");
        CWorld* world = mode.GetWorld();
        ASSERT_NE(world->GetGround(), nullptr);
        EXPECT_GE(g_renderer->m_frameCount, 2u);  // the empty bar and the bar during the load
        EXPECT_EQ(windowMgr.GetWindowById(WID_LOADING), nullptr);
        Readback bar;
        ASSERT_TRUE(bar.ReadFrame());
        // The loading window (240 x 15 at 220, 400) shows 100 %: its bar's colour runs from the
        // left end to the right end, with none of the grey (142, 142, 142) of an empty bar.
        const std::uint32_t left = bar.At(225, 407), right = bar.At(455, 407);
        EXPECT_TRUE(NearRgb(right, left & 0xFFFFFF, kTolerance)) << std::hex << left << " " << right;
        EXPECT_FALSE(NearRgb(right, 0x8E8E8E, kTolerance)) << std::hex << right;
        EXPECT_LT(world->m_handedOver, layout.models);

        for (long pass = 0; world->m_handedOver < layout.models && pass < 100000000; ++pass) mode.Frame();
        ASSERT_EQ(world->m_handedOver, layout.models);
        mode.Frame();
        Readback frame;
        ASSERT_TRUE(frame.ReadFrame());
        WriteArtifact("map_view_frame.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));
        // The orbit camera looks down at 45 degrees onto the start cell: grass below the centre of the screen.
        EXPECT_TRUE(NearRgb(frame.At(320, 320), kSampleGrass & 0xFFFFFF, kTolerance)) << std::hex << frame.At(320, 320);
        int crate = 0;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4) crate += NearRgb(frame.At(x, y), kSampleCrate & 0xFFFFFF, 40);
        EXPECT_GT(crate, 20);
        mode.OnExit();
    }
    g_texMgr.DeleteAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
