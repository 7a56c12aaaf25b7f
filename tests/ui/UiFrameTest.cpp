// On the real device: a frame window with a button and a text line drawn
// through the manager; a synthetic click on the button changes the text; the
// frame is read back and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/config/ClientInfo.h"
#include "engine/device/3dDevice.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/Renderer.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/writers/PictureWriter.h"
#include "ui/UIFrameWnd.h"
#include "ui/controls/UIButton.h"

namespace {

class GreetingFrame : public UIFrameWnd {
public:
    void OnCreate(int, int) override {
        auto* button = new UIColorButton;
        button->Create(80, 24);
        button->Move(20, 60);
        button->m_id = ID_OK;
        button->m_caption = "Sail";
        AddChild(button);
    }
    void OnDraw() override {
        ClearSurface(0x00402010);  // dark blue
        DrawBoxOutline(0, 0, m_w, m_h, 0x00FFFFFF);
        TextOut(20, 20, m_clicked ? "The ship sails" : "Harbour of Quorvale", 0, 0, 12, 0x0000FFFF);
    }
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_COMMAND && a == ID_OK) {
            m_clicked = true;
            Invalidate();
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    bool m_clicked = false;
};

class UiFrame : public UiFixture {};

TEST_F(UiFrame, FrameWithButtonAndTextReachesTheScreenAndTakesAClick) {
    g_langType = 0;
    g_serviceType = 0;
    DeviceWindow device;
    ASSERT_EQ(device.Start(640, 480), 0);
    g_renderer = g_3dDevice.CreateRenderer();
    ASSERT_NE(g_renderer, nullptr);
    auto* frame = new GreetingFrame;
    frame->Create(240, 110);
    frame->UIWindow::Move(100, 100);
    windowMgr.AddWindow(frame);

    const auto drawFrame = [&](Readback* out) {
        g_3dDevice.Clear(0xFF000000);
        windowMgr.DrawWindows();
        ASSERT_TRUE(g_renderer->DrawScene());
        ASSERT_TRUE(out->ReadFrame());
    };
    Readback before;
    drawFrame(&before);
    // Click the button (20, 60 inside the frame) with synthetic mouse steps.
    MouseStep(150, 170);
    MouseStep(150, 170, true);
    MouseStep(150, 170, false);
    EXPECT_TRUE(frame->m_clicked);
    Readback after;
    drawFrame(&after);
    WriteArtifact("ui_frame.bmp", WriteBmp24(after.width, after.height, after.pixels));

    // The frame's background, its white outline and the colour button (red chips without a colour-chip picture).
    EXPECT_GT(CountNear(after, 200, 120, 120, 30, 0x102040), 1000);
    EXPECT_TRUE(NearRgb(after.At(100, 150), 0xFFFFFF)) << std::hex << after.At(100, 150);
    EXPECT_GT(CountNear(after, 121, 161, 78, 22, 0xFF0000), 500);
    EXPECT_TRUE(NearRgb(after.At(50, 50), 0x000000));
    // Yellow text where the line is; the line changed with the click.
    EXPECT_GT(CountNear(after, 120, 120, 130, 14, 0xFFFF00), 40);
    EXPECT_GT(CountNearDiffering(before, 120, 120, after, 120, 120, 130, 14, 0xFFFF00), 20);

    windowMgr.RemoveAllWindows();
    ReleaseTextResources();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    EXPECT_EQ(device.Stop(), 0);
}

}  // namespace
