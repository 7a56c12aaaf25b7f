// On the real device: an edit box with Korean text, a list, a scroll bar and
// gauges drawn through the manager, read back and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "engine/device/3dDevice.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/Renderer.h"
#include "platform/ime/ImeSystem.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/FakeIme.h"
#include "tests/ui/ImeFixture.h"
#include "tests/ui/ScreenShot.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/writers/PictureWriter.h"
#include "ui/controls/UIDialScrollBar.h"
#include "ui/controls/UIDualBarGauge.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIPercentGauge.h"
#include "ui/controls/UISingleBarGauge.h"

namespace {

// "항구의 아침" in code page 949.
const char kKorean[] = "\xc7\xd7\xb1\xb8\xc0\xc7 \xbe\xc6\xc4\xa7";

// A dark panel that holds the controls.
class Panel : public UIWindow {
public:
    void OnDraw() override { ClearSurface(0x00302010); }
};

class ControlsScreen : public ImeFixture {};

TEST_F(ControlsScreen, EditBoxListScrollBarAndGaugesReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));

    auto* panel = new Panel;
    panel->Create(400, 300);
    panel->Move(100, 80);
    windowMgr.AddWindow(panel);

    auto* edit = new UIEditBox;  // at (120, 100) on the screen
    edit->Create(240, 18);
    edit->Move(20, 20);
    panel->AddChild(edit);
    edit->SetText(kKorean);

    auto* list = new UIListBox;  // at (120, 130), 200 x 96: six rows
    list->Create(20, 50, 200, 96, 0);
    panel->AddChild(list);
    for (const char* row : {"Harbour", "Lighthouse", "^0000FFBlue tide", "Market", "Old mill", "Quay", "Reef",
                            "Sandbar", "Tavern"})
        list->AddItem(row);
    list->SendMsg(nullptr, UM_SETCURSEL, 1, 0, 0);

    auto* bar = new UIDialScrollBar;  // at (360, 100), 120 long
    bar->Create(260, 20, 1, 120);
    bar->SetRange(20, 10, 30);
    bar->SetPos(10);
    panel->AddChild(bar);

    auto* hp = new UISingleBarGauge;  // at (120, 260), 60 x 5
    hp->Create(60, 5);
    hp->Move(20, 180);
    hp->SetValue(50, 100);
    panel->AddChild(hp);
    auto* low = new UIDualBarGauge;  // at (120, 270)
    low->Create(60, 5);
    low->Move(20, 190);
    low->SetBar1(10, 100);
    panel->AddChild(low);
    auto* loading = new UIPercentGauge;  // at (120, 290), 200 x 24
    loading->Create(200, 24);
    loading->Move(20, 210);
    loading->SetPercent(75.0f);
    panel->AddChild(loading);

    Readback frame;
    ASSERT_TRUE(screen.Take("ui_controls.bmp", &frame));

    // Edit box: white background with dark Korean glyphs that are not one box.
    EXPECT_GT(CountNear(frame, 120, 100, 240, 18, 0xFFFFFF), 2000);
    const int glyphs = CountNear(frame, 123, 102, 90, 14, 0x000000, 90);
    EXPECT_GT(glyphs, 40);
    EXPECT_LT(glyphs, 90 * 14 / 2);
    // List: the selected row's highlight (GDI 0xFBDFCA is red 202, green 223, blue 251).
    EXPECT_GT(CountNear(frame, 130, 147, 150, 12, 0xCADFFB, 12), 1000);
    EXPECT_GT(CountNear(frame, 121, 131, 150, 14, 0xFFFFFF), 1000);
    // Scroll bar: black track and the grey thumb (GDI 0xAFAAA5) below the middle.
    EXPECT_GT(CountNear(frame, 360, 111, 10, 20, 0x000000, 10), 100);
    EXPECT_GT(CountNear(frame, 360, 140, 10, 30, 0xA5AAAF, 10), 50);
    // Gauges: 27 green columns at 50 percent; red fill below a quarter; the loading bar.
    EXPECT_EQ(CountNear(frame, 121, 261, 58, 1, 0x16EA25, 10), 27);
    EXPECT_EQ(CountNear(frame, 121, 271, 58, 1, 0xEA1616, 10), 3);
    EXPECT_GT(CountNear(frame, 121, 291, 198, 22, 0x2A4B8F, 10), 2000);
}

}  // namespace
