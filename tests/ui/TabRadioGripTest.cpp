// Tab controls, radio buttons and resize grips.
#include <gtest/gtest.h>

#include "tests/ui/UiTestSupport.h"
#include "ui/controls/UIRadioButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UITabCtrl.h"

namespace {

// Calls the mouse handlers of tabs, radio buttons and grips directly and checks what their parent
// is told. The tab and radio tests use the fixture's owner window, whose log Take returns and
// empties, so a Take before the action drops the messages of the set-up. The grip test needs both
// numbers of a resize message and therefore adds its grips to a SizeTarget, which records them.
class Small : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        owner = Top("owner", 100, 100, 200, 200);
    }
    EventWindow* owner = nullptr;
};

TEST_F(Small, TabUnderThePress) {
    struct Case {
        int height, count, y;
        int tab;  // -1: no tab hit
    };
    // Three tabs on 60 pixels are 20 high each, so 19 is still tab 0 and 20 is tab 1. A press at
    // 80 would give 4 and is held to the last tab. With 2 pixels the division gives 0, which
    // counts as no hit.
    const Case cases[] = {
        {60, 3, 0, 0}, {60, 3, 19, 0}, {60, 3, 20, 1}, {60, 3, 59, 2}, {60, 3, 80, 2},
        {2, 3, 1, -1},  // fewer pixels than tabs: no tab has a height
        {60, 0, 10, -1}, {60, -2, 10, -1},
    };
    for (const Case& c : cases) {
        UITabCtrl tabs;
        tabs.Create(20, c.height);
        tabs.m_tabCount = c.count;
        EXPECT_EQ(tabs.TabAt(c.y), c.tab) << c.height << "/" << c.count << " at " << c.y;
    }
}

TEST_F(Small, APressThatChangesTheTabReportsItAndEnterStopsThere) {
    auto* tabs = new UITabCtrl;
    tabs->Create(20, 60);
    owner->AddChild(tabs);
    Take();
    // 59 / 20 is 2, so the state moves from 0 to 2 and is reported once.
    tabs->OnLBtnDown(5, 59);
    tabs->OnLBtnDown(5, 59);  // the same tab again: nothing
    EXPECT_EQ(Take(), std::vector<std::string>{"owner.msg22:2"});
    EXPECT_EQ(tabs->m_state, 2);
    // 60 / 100 is 0 in whole numbers.
    tabs->m_tabCount = 100;  // 0-pixel tabs: no hit, no division by zero
    tabs->OnLBtnDown(5, 10);
    EXPECT_EQ(tabs->m_state, 2);
    tabs->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    tabs->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0);
    // Setting the state by message changes the tab silently; just a press is reported to the
    // owner.
    tabs->SendMsg(nullptr, UM_SETSTATE, 1, 0, 0);
    EXPECT_EQ(tabs->m_state, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Small, RadioButtonsReportEveryEnabledPress) {
    auto* radio = new UIRadioButton;
    EXPECT_EQ(radio->m_id, 153);
    radio->Create(60, 12);
    owner->AddChild(radio);
    radio->SendMsg(nullptr, UM_SETSTATE, 1, 0, 0);
    Take();
    // A tab control stays silent when the same tab is pressed again, but a radio button reports
    // it.
    radio->OnLBtnDown(1, 1);  // already selected: reported again
    radio->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    radio->m_isEnabled = 0;
    radio->OnLBtnDown(1, 1);
    // The single entry comes from the first press: neither the return message nor the press while
    // disabled reached the owner.
    EXPECT_EQ(Take(), std::vector<std::string>{"owner.msg6:153"});
    EXPECT_EQ(radio->m_state, 1);
}

class SizeTarget : public UIWindow {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // The new size travels in b and c. Each message is still passed on, so the window's normal
        // handling goes ahead.
        if (message == UM_RESIZE) sizes.push_back({static_cast<int>(b), static_cast<int>(c)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void AdjustPosition() override { ++adjusted; }
    std::vector<std::pair<int, int>> sizes;
    int adjusted = 0;
};

TEST_F(Small, AGripReportsTheSizeRelativeToThePress) {
    struct Case {
        int direction;
        int w, h;  // after a drag of (+30, -10) from a 200 x 150 window
    };
    // The press is at (2, 2) and the drag ends at (32, -8). Right and bottom add the movement, 200
    // + 30 and 150 - 10; left and top subtract it, 200 - 30 and 150 + 10.
    const Case cases[] = {{UIResizer::kRightBottom, 230, 140}, {UIResizer::kLeft, 170, 150},
                          {UIResizer::kTop, 200, 160}, {UIResizer::kLeftTop, 170, 160}};
    for (const Case& c : cases) {
        auto* frame = new SizeTarget;
        frame->Create(200, 150);
        frame->Move(50, 50);
        windowMgr.AddWindow(frame);
        auto* grip = new UIResizer;
        grip->SetDirection(c.direction);
        grip->Create(10, 10);
        grip->Move(190, 140);
        frame->AddChild(grip);
        grip->OnLBtnDown(2, 2);
        // The last size must not depend on this stop, as each move is measured from the press and
        // the starting size.
        grip->OnMouseMove(50, 7);  // somewhere in between
        grip->OnMouseMove(32, -8);
        grip->OnLBtnUp(32, -8);
        // One size for each move and none for the release, which calls AdjustPosition once and
        // gives up the capture.
        ASSERT_EQ(frame->sizes.size(), 2u);
        EXPECT_EQ(frame->sizes.back(), (std::pair<int, int>{c.w, c.h})) << c.direction;
        EXPECT_EQ(frame->adjusted, 1);
        EXPECT_EQ(windowMgr.GetCaptureWindow(), nullptr);
        grip->OnMouseMove(60, 60);  // released: nothing more
        EXPECT_EQ(frame->sizes.size(), 2u);
    }
}

}  // namespace
