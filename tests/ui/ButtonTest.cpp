// Button looks and clicks driven by synthetic mouse steps through the manager.
#include <gtest/gtest.h>

#include "tests/support/KeptWindows.h"
#include "tests/ui/UiPictures.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIButton.h"

namespace {

// Drives buttons with scripted mouse positions and checks their look, their size, their tool-tips
// and the commands they send. Each test puts a button in a Parent, which logs every UM_COMMAND
// reaching it, and then either feeds MouseStep through the window manager or calls the button
// directly. The look is m_state: 0 at rest, 1 under the mouse, 2 while pressed. A click needs both
// press and release on the button.
struct Step {
    int x, y;
    bool left;
};

struct ButtonCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
    int state;  // after the last step
};

// The button is 20 x 20 at (10, 10) inside a 100 x 100 parent at (0, 0).
const ButtonCase kCases[] = {
    {"HoverShowsOne", {{15, 15, false}}, 0, 1},
    {"PressShowsTwo", {{15, 15, true}}, 0, 2},
    {"ClickInside", {{15, 15, true}, {15, 15, false}}, 1, 1},
    {"PressMoveOutReleaseOutside", {{15, 15, true}, {60, 60, true}, {60, 60, false}}, 0, 0},
    {"OutsideWhileHeldShowsZero", {{15, 15, true}, {60, 60, true}}, 0, 0},
    {"BackInsideBeforeRelease", {{15, 15, true}, {60, 60, true}, {16, 16, true}, {16, 16, false}}, 1, 1},
    {"ReleaseWithoutPress", {{60, 60, true}, {15, 15, true}, {15, 15, false}}, 0, 1},
    {"DoubleClickIsTwoClicks", {{15, 15, true}, {15, 15, false}, {15, 15, true}, {15, 15, false}}, 2, 1},
    {"LeavingShowsZero", {{15, 15, false}, {60, 60, false}}, 0, 0},
};

class Parent : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // Logged first and then handed to the base class like any other message, so watching does
        // not replace the normal handling.
        if (message == UM_COMMAND) commands.push_back({sender, static_cast<int>(a), static_cast<int>(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    struct Command {
        UIWindow* sender;
        int id, value;
    };
    std::vector<Command> commands;
};

class Buttons : public UiFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, LookAndClicksFollowTheMouse) {
    auto* parent = new Parent;
    parent->Create(100, 100);
    windowMgr.AddWindow(parent);
    auto* button = new UIBitmapButton;
    button->Create(20, 20);
    button->Move(10, 10);
    button->m_id = 777;
    button->m_value = 5;
    parent->AddChild(button);
    // (15, 15) is on the button, (60, 60) only on the parent. In PressMoveOutReleaseOutside the
    // state goes 2, 0, 0 and nothing is sent, while coming back to (16, 16) before the release
    // still makes a click. A press begun on the parent gives none.
    for (const Step& s : GetParam().steps) MouseStep(s.x, s.y, s.left);
    EXPECT_EQ(static_cast<int>(parent->commands.size()), GetParam().clicks);
    for (const auto& c : parent->commands) {
        EXPECT_EQ(c.sender, button);
        EXPECT_EQ(c.id, 777);
        EXPECT_EQ(c.value, 5);
    }
    EXPECT_EQ(button->m_state, GetParam().state);
    // Cases that end with the mouse button held are left out, as the press is not over yet. back()
    // needs at least one step in every case.
    if (!GetParam().steps.back().left) {
        EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Buttons, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiFixture, HiddenButtonIsDisabledAndIgnoresTheMouse) {
    auto* parent = new Parent;
    parent->Create(100, 100);
    windowMgr.AddWindow(parent);
    auto* button = new UIButton;
    button->Create(20, 20);
    parent->AddChild(button);
    button->SetShow(0);
    EXPECT_EQ(button->m_isDisabled, 1);
    // Called directly, past the manager, so the button itself has to refuse the press.
    button->OnLBtnDown(5, 5);
    button->OnLBtnUp(5, 5);
    EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
    EXPECT_TRUE(parent->commands.empty());
    button->SetShow(1);
    EXPECT_EQ(button->m_isDisabled, 0);
    button->SetToolTip(nullptr);
    button->SetToolTip("ESC");
    // A null text is ignored and does not clear the tip: ESC survives it.
    button->SetToolTip(nullptr);
    EXPECT_EQ(button->m_toolTip, "ESC");
}

TEST_F(UiFixture, ButtonOfTheBasicInfoWindowReportsTheMouseResting) {
    auto* basic = KeepWindow<Parent>(WID_BASICINFO);
    basic->Create(100, 100);
    auto* button = new UIButton;
    button->Create(20, 20);
    basic->AddChild(button);
    MouseStep(5, 5);
    MouseStep(50, 50);
    // Entering and leaving send one command each, with value 1 and then 0. The id 209 does not
    // come from this test, which gives the button no id. The count is asserted because the lines
    // below index both entries.
    ASSERT_EQ(basic->commands.size(), 2u);
    EXPECT_EQ(basic->commands[0].id, 209);
    EXPECT_EQ(basic->commands[0].value, 1);
    EXPECT_EQ(basic->commands[1].value, 0);
}

TEST_F(UiFixture, MinimiseButtonOutsideWindowZeroShowsNoToolTip) {
    auto* parent = new Parent;
    parent->Create(100, 100);
    parent->m_id = 12;
    windowMgr.AddWindow(parent);
    auto* button = new UIButton;
    button->Create(20, 20);
    button->m_id = ID_MINI;
    button->SetToolTip("minimise");
    parent->AddChild(button);
    button->OnMouseHover(5, 5);
    // The stored text itself ends up empty, so the tip set above is lost and not merely left
    // undrawn.
    EXPECT_EQ(button->m_toolTip, "");
}

TEST_F(UiFixture, MadeBitmapButtonTakesItsLargestLookOrTheSpareSize) {
    PutInterfacePicture("유저인터페이스\\made_wide.bmp", 30, 10, 0xFFFF0000);
    PutInterfacePicture("유저인터페이스\\made_tall.bmp", 12, 16, 0xFF00FF00);
    // Width and height are each the largest among the pictures found: 30 x 10 and 12 x 16 give 30
    // x 16, the size of neither. The spare size counts only when none is found, so 42 x 20 is
    // ignored in the second case and used in the third.
    const struct {
        const char *up, *over, *down;
        int spareW, spareH;
        int w, h;
    } cases[] = {
        {"made_wide", "made_tall", "made_tall", 0, 0, 30, 16},
        {"made_tall", "made_none", "made_wide", 42, 20, 30, 16},
        {"made_none", "made_none", "made_none", 42, 20, 42, 20},
        {"made_none", "made_none", "made_none", 1, 1, 1, 1},
        {"made_none", "made_none", "made_none", 0, 0, 0, 0},
    };
    auto* parent = new Parent;
    parent->Create(100, 100);
    windowMgr.AddWindow(parent);
    const auto path = [](const char* name) { return std::string("유저인터페이스\\") + name + ".bmp"; };
    int id = 300;
    for (const auto& c : cases) {
        UIBitmapButton* button =
            MakeBitmapButton(parent, path(c.up), path(c.over), path(c.down), 7, 9, ++id, "tip", c.spareW, c.spareH);
        EXPECT_EQ(button->m_w, c.w) << c.up << c.over << c.down;
        EXPECT_EQ(button->m_h, c.h) << c.up << c.over << c.down;
        EXPECT_EQ(button->m_x, 7);
        EXPECT_EQ(button->m_y, 9);
        EXPECT_EQ(button->m_id, id);
        EXPECT_EQ(button->m_toolTip, "tip");
        EXPECT_EQ(button->m_parent, parent);
        // A picture that cannot be found leaves its path empty instead of keeping the name asked
        // for.
        EXPECT_EQ(button->m_upBitmap, std::string(c.up) == "made_none" ? "" : path(c.up));
        EXPECT_EQ(button->m_downBitmap, std::string(c.down) == "made_none" ? "" : path(c.down));
    }
    EXPECT_EQ(MakeBitmapButton(parent, path("made_wide"), "", "", 0, 0, 1)->m_toolTip, "");
}

}  // namespace
