// Under the real device: a name label, a balloon over its translucent box and
// the list variants reach the screen; the frame is kept as an artifact.
#include <gtest/gtest.h>

#include <string>

#include "app/config/ClientInfo.h"
#include "engine/device/3dDevice.h"
#include "engine/font/SurfaceDC.h"
#include "engine/render/Renderer.h"
#include "tests/engine/DeviceWindow.h"
#include "tests/support/Artifacts.h"
#include "tests/support/PixelProbe.h"
#include "tests/ui/ScreenShot.h"
#include "tests/ui/UiTestSupport.h"
#include "tools/writers/PictureWriter.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UIChatListBox2.h"
#include "ui/controls/UIChatListBox3.h"
#include "ui/controls/UIChatListBoxEx.h"
#include "ui/controls/UIColorListBox.h"
#include "ui/controls/UINameLabel.h"
#include "ui/controls/UITextListBox.h"

namespace {

// A grey panel that holds the lists.
class Panel : public UIWindow {
public:
    void OnDraw() override { ClearSurface(0x00808080); }
};

class TextsScreen : public UiFixture {};

TEST_F(TextsScreen, LabelBalloonAndListsReachTheScreen) {
    g_langType = 0;
    g_serviceType = 1;
    g_defaultTextHeight = 12;
    g_nameLabelFlags[0] = g_nameLabelFlags[1] = false;
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));

    auto* panel = new Panel;
    panel->Create(600, 300);
    panel->Move(20, 160);
    windowMgr.AddWindow(panel);

    auto* colours = new UIColorListBox;  // at (30, 170), 180 x 64
    colours->Create(10, 10, 180, 64, 0);
    panel->AddChild(colours);
    colours->AddItem("Harbour", 0x0000FF);
    colours->AddItem("Lighthouse", 0x00A000);
    colours->AddItem("Market", 0xFF0000);
    colours->m_curSel = -1;

    auto* text = new UITextListBox;  // at (230, 170), 180 x 90
    text->Create(210, 10, 180, 90, 0);
    SetRgb(text->m_textBackColor, 240, 240, 220);
    panel->AddChild(text);
    const char kNotice[] = "^FF0000The ferry leaves at dawn. Passengers gather on the quay before the bell.";
    text->SendMsg(nullptr, UM_SETTEXT, reinterpret_cast<std::intptr_t>(kNotice), 0, 0, 1);

    auto* chat2 = new UIChatListBox2;  // at (430, 170), 180 x 70
    chat2->Create(410, 10, 180, 70, 0);
    panel->AddChild(chat2);
    auto* chat3 = new UIChatListBox3;  // at (430, 250), 180 x 70
    chat3->Create(410, 90, 180, 70, 0);
    panel->AddChild(chat3);
    auto* mail = new UIChatListBoxEx;  // at (430, 330), 180 x 70
    mail->Create(410, 170, 180, 70, 0);
    panel->AddChild(mail);
    for (int i = 0; i < 3; ++i) {
        chat2->AddLine(("Mira: fair winds " + std::to_string(i)).c_str(), 0x800000, nullptr);
        chat3->AddLine(("Oren: calm seas " + std::to_string(i)).c_str(), 0x000080, "Oren");
    }
    chat3->OnLBtnDown(5, 15);
    mail->AddWrappedText("A letter from the harbour master about the new moorings.", 0x004000, "> ");

    auto* label = new UINameLabel;  // under an actor at (60, 40)
    label->Create(8, 8);
    label->SetNames({"Mira", "Tide", "Harbour Watch", "Captain"}, false);
    label->m_textColor = 0xFFFFFF;
    label->Move(60, 40);
    windowMgr.AddWindow(label);

    auto* balloon = new UIBalloonText;  // over the black scene at (300, 30)
    balloon->Create(8, 8);
    windowMgr.AddWindow(balloon);
    balloon->SetBackColor(0x88FFFFFF);
    balloon->SetText("The tide turns at noon.", 0x00FFFF);
    balloon->AddText("Keep to the channel.", 0);
    balloon->Move(300, 30);

    Readback frame;
    ASSERT_TRUE(screen.Take("ui_texts.bmp", &frame));

    // Name label: white outlined text over the scene, its key colour transparent.
    EXPECT_GT(CountNear(frame, 60, 40, label->m_w, label->m_h, 0xFFFFFF), 40);
    EXPECT_EQ(CountNear(frame, 60, 40, label->m_w, label->m_h, 0xFF00FF), 0);
    // Balloon: the translucent box lightens the black scene inside the grey frame; yellow first line.
    EXPECT_GT(CountNear(frame, 304, 34, balloon->m_w - 8, balloon->m_h - 8, 0x888888, 30), 200);
    EXPECT_TRUE(NearRgb(frame.At(300 + balloon->m_w / 2, 30), 0x5C5C5C, 12)) << std::hex << frame.At(310, 30);
    EXPECT_GT(CountNear(frame, 306, 34, balloon->m_w - 12, 14, 0xFFFF00, 60), 20);
    EXPECT_TRUE(NearRgb(frame.At(295, 30), 0x000000, 8));
    // Colour list: each row's own colour (GDI to screen order).
    EXPECT_GT(CountNear(frame, 33, 170, 120, 16, 0xFF0000, 60), 10);
    EXPECT_GT(CountNear(frame, 33, 186, 120, 16, 0x00A000, 60), 10);
    EXPECT_GT(CountNear(frame, 33, 202, 120, 16, 0x0000FF, 60), 10);
    // Text list: its own background and the red carried to the wrapped rows.
    EXPECT_GT(CountNear(frame, 230, 170, 160, 90, 0xF0F0DC, 8), 8000);
    EXPECT_GT(CountNear(frame, 233, 192, 150, 16, 0xFF0000, 60), 10);
    // Chat lists: white backgrounds, the selected line's box in the selecting one.
    EXPECT_GT(CountNear(frame, 430, 170, 160, 70, 0xFFFFFF, 8), 8000);
    EXPECT_GT(CountNear(frame, 430, 265, 160, 14, 0x32C8C8, 8), 1500);
    EXPECT_GT(CountNear(frame, 433, 333, 150, 14, 0x004000, 40), 10);
}

}  // namespace
