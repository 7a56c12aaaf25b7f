// A frame window with colour buttons and a text line that changes when its OK
// button is clicked, shown on the real device: drawn once, clicked with
// synthetic mouse steps, drawn again and kept as a screenshot.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "tests/ui/ScreenShot.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIFrameWnd.h"
#include "ui/controls/UIButton.h"

class ClickFrame : public UIFrameWnd {
public:
    struct Button {
        int x, y, w, h, id;
        const char* caption;
    };
    explicit ClickFrame(std::vector<Button> buttons) : m_buttons(std::move(buttons)) {}
    void OnCreate(int, int) override {
        for (const Button& b : m_buttons) {
            auto* button = new UIColorButton;  // its colours come from the chips when made
            button->Create(b.w, b.h);
            button->Move(b.x, b.y);
            button->m_id = b.id;
            button->m_caption = b.caption;
            AddChild(button);
        }
    }
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_COMMAND && a == ID_OK) {
            m_clicked = true;
            Invalidate();
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    const char* Line() const { return m_clicked ? "The ship sails" : "Harbour of Quorvale"; }
    bool m_clicked = false;

private:
    std::vector<Button> m_buttons;
};

class ClickFrameScreen : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_langType = 0;
        g_serviceType = 0;
    }
    void TearDown() override {
        m_screen.reset();
        UiFixture::TearDown();
    }
    // The frame (240 x 110 at 100, 100) on a 640 x 480 screen: drawn into
    // before, clicked at the screen point, drawn into after and kept.
    void ShowAndClick(ClickFrame* frame, int clickX, int clickY, const std::string& artifact) {
        windowMgr.AddWindow(frame);
        m_screen = std::make_unique<ScreenShot>();
        ASSERT_TRUE(m_screen->Start(640, 480));
        frame->Create(240, 110);
        frame->UIWindow::Move(100, 100);
        ASSERT_TRUE(m_screen->Draw(&before));
        MouseStep(clickX, clickY);
        MouseStep(clickX, clickY, true);
        MouseStep(clickX, clickY, false);
        EXPECT_TRUE(frame->m_clicked);
        ASSERT_TRUE(m_screen->Take(artifact, &after));
    }
    std::unique_ptr<ScreenShot> m_screen;
    Readback before, after;
};
