// Text buttons and right-click bitmap buttons: their own click messages for
// the left and the right button, colours that follow the mouse, sizing, drops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIBitmapButtonEx.h"
#include "ui/controls/UITextButton.h"

namespace {

// Replays scripted mouse actions on text and bitmap buttons and compares what their parent
// receives. Recorder is that parent: it logs each message before passing it on, and logs drops
// without handling them. A table of cases runs through ClickButtons::Run for both kinds of button,
// which differ in their message numbers and in the value they send. The remaining tests cover the
// sizing of captions and the forwarding of drops.
class Recorder : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        sent.push_back({sender, message, static_cast<int>(a), static_cast<int>(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void DragAndDrop(int x, int y, const DragInfo* info) override { drops.push_back({x, y, info}); }
    struct Sent {
        UIWindow* sender;
        int message, a, b;
    };
    struct Drop {
        int x, y;
        const DragInfo* info;
    };
    std::vector<Sent> sent;
    std::vector<Drop> drops;
};

// LUpOut and MoveOut use (60, 60), outside the 40 x 14 button; the other actions use (2, 2),
// inside it.
enum Action { LDown, LUp, LUpOut, RDown, RUp, MoveIn, MoveOut };

struct ClickCase {
    const char* name;
    bool disabled;
    std::vector<Action> actions;
    std::vector<bool> rightClicks;  // the messages sent, in order: false left, true right
    int state;                      // after the last action
    // Read by the TextButton test alone, since Run does not look at it.
    bool hot;                       // a text button shows its hot colour
};

// A left click is sent on a release inside, a right click already on the press. After a left press
// the right release sends a second right click. Moving back inside re-arms a dragged left press,
// so BackInsideBeforeTheRelease still yields one click.
const ClickCase kClicks[] = {
    {"LeftClickInside", false, {LDown, LUp}, {false}, 1, false},
    {"PressDragOutAndRelease", false, {LDown, MoveIn, MoveOut, LUpOut}, {}, 0, false},
    {"BackInsideBeforeTheRelease", false, {LDown, MoveOut, MoveIn, LUp}, {false}, 1, true},
    {"RightClickSendsOnceOnThePress", false, {RDown, RUp}, {true}, 0, false},
    {"LeftPressThenRightReleaseSendsTwice", false, {LDown, RDown, RUp}, {true, true}, 1, false},
    {"HoverShowsOne", false, {MoveIn}, {}, 1, true},
    {"DisabledSendsNothing", true, {LDown, LUp, RDown, RUp, MoveIn}, {}, 0, false},
};

class ClickButtons : public UiFixture, public ::testing::WithParamInterface<ClickCase> {
protected:
    // The case on a button of 40 x 14 at (10, 10); its kind's message numbers.
    void Run(UIButton* button, int leftMessage, int rightMessage, int value) {
        auto* parent = new Recorder;
        parent->Create(100, 100);
        windowMgr.AddWindow(parent);
        button->m_id = 555;
        // Set before any action, so a disabled button takes the whole script and must send
        // nothing.
        button->m_isDisabled = GetParam().disabled;
        parent->AddChild(button);
        for (Action action : GetParam().actions) {
            switch (action) {
            case LDown: button->OnLBtnDown(2, 2); break;
            case LUp: button->OnLBtnUp(2, 2); break;
            case LUpOut: button->OnLBtnUp(60, 60); break;
            case RDown: button->OnRBtnDown(2, 2); break;
            case RUp: button->OnRBtnUp(2, 2); break;
            case MoveIn: button->OnMouseMove(2, 2); break;
            case MoveOut: button->OnMouseMove(60, 60); break;
            }
        }
        std::vector<Recorder::Sent> clicks;
        // Filters out UM_COMMAND and then compares the counts; equal counts mean that none was
        // sent.
        for (const auto& s : parent->sent)
            if (s.message != UM_COMMAND) clicks.push_back(s);
        EXPECT_EQ(parent->sent.size(), clicks.size()) << "no UM_COMMAND";
        // Stops here on a wrong count, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(clicks.size(), GetParam().rightClicks.size());
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            EXPECT_EQ(clicks[i].message, GetParam().rightClicks[i] ? rightMessage : leftMessage) << i;
            EXPECT_EQ(clicks[i].sender, button);
            // The message carries the button's id first and then its value, which is m_userData
            // for a text button.
            EXPECT_EQ(clicks[i].a, 555);
            EXPECT_EQ(clicks[i].b, value);
        }
        EXPECT_EQ(button->m_state, GetParam().state);
        // Some scripts end with a press that was not released by the same button, so a capture may
        // still be held.
        windowMgr.ReleaseCaptureWindow();
    }
};

TEST_P(ClickButtons, TextButton) {
    auto* button = new UITextButton;
    button->Setup("Harbour", 0x000080, 0, 12, false);
    button->m_hotTextColor = 0x0000FF;
    button->m_userData = 77;
    button->Move(10, 10);
    Run(button, 98, 99, 77);
    // The colour follows the mouse and not the press: a click without a move leaves the normal
    // colour, and a release inside after MoveIn keeps the hot one.
    EXPECT_EQ(button->m_drawColor, GetParam().hot ? 0x0000FFu : 0x000080u);
}

TEST_P(ClickButtons, BitmapButtonEx) {
    auto* button = new UIBitmapButtonEx;
    button->Create(40, 14);
    button->Move(10, 10);
    // The same script with other message numbers; the value sent is 0 here.
    Run(button, 100, 101, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickButtons, ::testing::ValuesIn(kClicks),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiFixture, TextButtonSizes) {
    UITextButton button;
    button.Setup("0123456789", 0, 0, 12, false);
    // The box is the text width plus 2 and the font height plus 2. Passing true as the last
    // argument makes it 4 wider.
    EXPECT_EQ(button.m_w, 62);
    EXPECT_EQ(button.m_h, 14);
    button.Setup("0123456789", 0, 0, 12, true);
    EXPECT_EQ(button.m_w, 66);
    EXPECT_EQ(button.m_shownText, "0123456789");

    button.Setup("A long caption for a name", 0, 0, 12, false);
    const int measured = button.GetTextWidth("A long caption for a name", 0, 0, 12, false);
    // The given width is an upper limit: with 50 pixels to spare the button still shrinks to its
    // text plus 2.
    button.FitCaption(measured + 50, 14);
    EXPECT_EQ(button.m_w, measured + 2);
    EXPECT_EQ(button.m_shownText, "A long caption for a name");
    button.FitCaption(60, 16);
    // When the caption does not fit, the button takes the full width it was given and the shown
    // text is cut to end in dots.
    EXPECT_EQ(button.m_w, 60);
    EXPECT_EQ(button.m_h, 16);
    // Guards the substr below, which would start before the text if there were fewer than three
    // characters.
    ASSERT_GT(button.m_shownText.size(), 3u);
    EXPECT_EQ(button.m_shownText.substr(button.m_shownText.size() - 3), "...");
    EXPECT_LE(button.GetTextWidth(button.m_shownText.c_str(), 0, 0, 12, false), 60);

    button.SetCaption("");
    button.FitCaption(10, 10);  // nothing for an empty caption
    EXPECT_EQ(button.m_w, 60);
}

TEST_F(UiFixture, BitmapButtonExPassesDropsUnlessTheTradeWindowIsOpen) {
    auto* parent = new Recorder;
    parent->Create(100, 100);
    windowMgr.AddWindow(parent);
    auto* button = new UIBitmapButtonEx;
    button->Create(20, 20);
    parent->AddChild(button);
    // Any distinct address will do, as the test just compares the pointer that arrives.
    const DragInfo* info = reinterpret_cast<const DragInfo*>(parent);
    button->DragAndDrop(5, 6, info);
    ASSERT_EQ(parent->drops.size(), 1u);
    EXPECT_EQ(parent->drops[0].x, 5);
    EXPECT_EQ(parent->drops[0].y, 6);
    EXPECT_EQ(parent->drops[0].info, info);
    // With the trade window made, the same drop is held back and the count stays at 1.
    ASSERT_NE(windowMgr.MakeWindow(WID_EXCHANGE), nullptr);
    button->DragAndDrop(5, 6, info);
    EXPECT_EQ(parent->drops.size(), 1u);
}

}  // namespace
