// Text on the real device: a Latin and a Korean line written onto the render
// target, a window surface with Korean text shown through its tiles and a
// filled box; the frame is read back and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/config/ClientInfo.h"
#include "engine/device/3dDevice.h"
#include "engine/font/FrameText.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/Renderer.h"
#include "engine/device/DibSurface.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tools/writers/PictureWriter.h"

namespace {

// "한국어 글자" in code page 949.
const char kKorean[] = "\xc7\xd1\xb1\xb9\xbe\xee \xb1\xdb\xc0\xda";

TEST(TextFrame, LatinAndKoreanTextReachTheFrame) {
    g_langType = 0;
    g_serviceType = 0;
    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    {
        std::unique_ptr<CDibSurface> window(g_3dDevice.CreateWndSurface(300, 40));
        {
            CSurfaceDC dc(window.get());
            dc.SetFont(0, 24, false);
            dc.SetTextColor(0x0000FFFF);  // yellow
            dc.TextOut(4, 4, kKorean, static_cast<int>(sizeof kKorean - 1));
        }
        g_3dDevice.Clear(0xFF000000);
        window->Draw(20, 140, 300, 40, 0xFFFFFFFF);
        EXPECT_EQ(window->GetTiles().size(), 2u);
        EXPECT_FALSE(window->IsChanged());
        EXPECT_EQ(DrawFilledBox(400, 300, 100, 50, 0xFFFF0000), 1);
        EXPECT_EQ(DrawFilledBox(400, 380, 100, 50, 0x00FF0000), 0);
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    DrawTextOnBackBuffer(20, 20, "Quorvale: text on the frame", 0x00FFFFFF);
    const std::string korean = kKorean;
    DrawTextOnBackBuffer(20, 60, korean.c_str(), 0x0000FF00);

    Readback frame;
    ASSERT_TRUE(frame.ReadFrame());
    WriteArtifact("text_frame.bmp", WriteBmp24(frame.width, frame.height, frame.pixels));

    // Glyph pixels where each line is, none around them.
    EXPECT_GT(CountNear(frame, 20, 20, 220, 16, 0xFFFFFF), 80);
    EXPECT_GT(CountNear(frame, 20, 60, 120, 16, 0x00FF00), 80);
    EXPECT_EQ(CountNear(frame, 20, 100, 300, 30, 0xFFFFFF) + CountNear(frame, 20, 100, 300, 30, 0x00FF00), 0);
    // Korean glyphs are not one box: the two words differ column by column.
    EXPECT_GT(CountNearDiffering(frame, 20, 60, frame, 68, 60, 24, 16, 0x00FF00), 10);
    // The window surface: yellow text, its key colour transparent.
    EXPECT_GT(CountNear(frame, 20, 140, 300, 40, 0xFFFF00), 100);
    EXPECT_EQ(CountNear(frame, 20, 140, 300, 40, 0xFF00FF), 0);
    EXPECT_TRUE(NearRgb(frame.At(318, 178), 0x000000)) << std::hex << frame.At(318, 178);
    EXPECT_TRUE(NearRgb(frame.At(450, 325), 0xFF0000)) << std::hex << frame.At(450, 325);
    EXPECT_TRUE(NearRgb(frame.At(450, 400), 0x000000)) << std::hex << frame.At(450, 400);

    ReleaseTextResources();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
