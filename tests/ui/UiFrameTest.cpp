// On the real device: a frame window with a button and a text line drawn
// through the manager; a synthetic click on the button changes the text; the
// frame is read back and kept as a screenshot.
#include <gtest/gtest.h>

#include "tests/support/PixelProbe.h"
#include "tests/ui/ClickFrameScreen.h"

namespace {

class GreetingFrame : public ClickFrame {
public:
    GreetingFrame() : ClickFrame({{20, 60, 80, 24, ID_OK, "Sail"}}) {}
    void OnDraw() override {
        ClearSurface(0x00402010);  // dark blue
        DrawBoxOutline(0, 0, m_w, m_h, 0x00FFFFFF);
        TextOut(20, 20, Line(), 0, 0, 12, 0x0000FFFF);
    }
};

class UiFrame : public ClickFrameScreen {};

TEST_F(UiFrame, FrameWithButtonAndTextReachesTheScreenAndTakesAClick) {
    ShowAndClick(new GreetingFrame, 150, 170, "ui_frame.bmp");  // the button, (20, 60) inside the frame

    // The frame's background, its white outline and the colour button (red chips without a colour-chip picture).
    EXPECT_GT(CountNear(after, 200, 120, 120, 30, 0x102040), 1000);
    EXPECT_TRUE(NearRgb(after.At(100, 150), 0xFFFFFF)) << std::hex << after.At(100, 150);
    EXPECT_GT(CountNear(after, 121, 161, 78, 22, 0xFF0000), 500);
    EXPECT_TRUE(NearRgb(after.At(50, 50), 0x000000));
    // Yellow text where the line is; the line changed with the click.
    EXPECT_GT(CountNear(after, 120, 120, 130, 14, 0xFFFF00), 40);
    EXPECT_GT(CountNearDiffering(before, 120, 120, after, 120, 120, 130, 14, 0xFFFF00), 20);
}

}  // namespace
