// On the real device: a multi-line edit box with Korean lines and its bar, an
// open combo box, a text tab strip and a bitmap menu strip drawn through the
// manager, read back and kept as a screenshot.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/ImeFixture.h"
#include "tests/ui/ScreenShot.h"
#include "tests/ui/UiPictures.h"
#include "ui/controls/UIAnimBitmapWnd.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIMenuList.h"
#include "ui/controls/UIMultiLineEditBox.h"

namespace {

// "항구의 아침" and "둘째 줄" in code page 949.
const char kKorean[] = "\xc7\xd7\xb1\xb8\xc0\xc7 \xbe\xc6\xc4\xa7\r\n\xb5\xd1\xc2\xb0 \xc1\xd9";

class Panel : public UIWindow {
public:
    void OnDraw() override { ClearSurface(0x00302010); }
};

class MoreControlsScreen : public ImeFixture {};

TEST_F(MoreControlsScreen, MultiLineEditComboTabsAndMenuReachTheScreen) {
    for (const char* name : {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"})
        PutInterfacePicture(std::string("유저인터페이스\\basic_interface\\") + name + ".bmp", 13, 16, 0xFF808080);
    PutColorChips({{6, 2, 0xFFB0C8F0}, {6, 6, 0xFF606060}, {2, 2, 0xFFFFFFFF}});
    PutInterfacePicture("menu.bmp", 97, 200, 0xFF4070C0);
    PutInterfacePicture("menu_1.bmp", 95, 48, 0xFFFF9020);

    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));

    auto* panel = new Panel;
    panel->Create(600, 400);
    panel->Move(20, 40);
    windowMgr.AddWindow(panel);

    auto* edit = new UIMultiLineEditBox;  // at (30, 50), six lines
    edit->m_redrawParent = 1;
    edit->Create(238, 84);
    edit->Move(10, 10);
    panel->AddChild(edit);
    edit->SetText((std::string(kKorean) + "\r\nthird line\r\n4\r\n5\r\n6\r\n7\r\n8").c_str());
    edit->OnDraw();
    edit->SendMsg(nullptr, UM_SCROLLROWS, -10, 0, 0);  // the first lines, as the player scrolled there

    auto* combo = new UIComboBox;  // at (290, 50), open over (290, 66) to (440, 106)
    combo->Create(150, 16);
    combo->Move(270, 10);
    panel->AddChild(combo);
    combo->AddItem("Harbour", 0xFF0000);
    combo->AddItem("Lighthouse", 0x0000FF);
    combo->SelectItem(0);
    combo->SendMsg(nullptr, UM_COMMAND, UIComboBox::kArrowId, 0, 0);

    auto* tabs = new UIMenuList;  // at (30, 160)
    tabs->Setup(1, 0, 20, 0, 0, 0x80FF80, 0xE0E0E0, 0x404040, 0x808080, 0, 0x606060);
    tabs->Move(10, 120);
    panel->AddChild(tabs);
    for (const char* tab : {"Chat", "Party", "Guild"}) tabs->AddItem(tab);
    tabs->m_curItem = 1;

    auto* menu = new UIAnimBitmapWnd;  // at (320, 160), four cells of 50 rows
    AnimBitmapInfo info;
    info.width = 97;
    info.height = 200;
    info.cellCount = 4;
    info.baseName = "menu";
    menu->SetAnimInfo(info);
    menu->Move(300, 120);
    panel->AddChild(menu);
    menu->OnMouseHover(40, 70);

    Readback frame;
    ASSERT_TRUE(screen.Take("ui_controls2.bmp", &frame));

    // Multi-line edit: white with dark glyphs on its first line, and its bar at the right.
    EXPECT_EQ(edit->m_lineCount, 8);
    EXPECT_EQ(edit->m_isScrollBarShown, 1);
    EXPECT_GT(CountNear(frame, 30, 50, 220, 84, 0xFFFFFF), 8000);
    EXPECT_GT(CountNear(frame, 33, 50, 120, 14, 0x000000, 90), 40);
    EXPECT_GT(CountNear(frame, 258, 62, 9, 60, 0xF1F1F1, 8), 100);
    // Combo: the grey arrow at its right end and the red second row of the open list.
    EXPECT_GT(CountNear(frame, 427, 50, 13, 16, 0x808080, 8), 150);
    EXPECT_GT(CountNear(frame, 292, 82, 100, 16, 0xFF0000, 60), 15);
    EXPECT_GT(CountNear(frame, 293, 67, 140, 14, 0xB0C8F0, 8), 800);  // the chosen row's highlight
    EXPECT_GT(CountNear(frame, 292, 84, 140, 12, 0xFFFFFF, 8), 800);
    // Tabs: the current tab's green fill.
    EXPECT_GT(CountNear(frame, tabs->m_itemWidth + 30, 162, tabs->m_itemWidth - 4, 17, 0x80FF80, 8), 200);
    // Menu: the highlight of cell 1 over the background.
    EXPECT_GT(CountNear(frame, 321, 211, 95, 48, 0xFF9020, 8), 3000);
    EXPECT_GT(CountNear(frame, 321, 161, 95, 48, 0x4070C0, 8), 3000);
}

}  // namespace
