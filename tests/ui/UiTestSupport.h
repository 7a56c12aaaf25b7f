// Synthetic mouse steps through the manager, windows that record what reached
// them, and a clean manager per test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Mouse.h"
#include "tests/support/FakeClock.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"

// One input step with the mouse at (x, y) and the buttons as given.
inline int MouseStep(int x, int y, bool left = false, bool right = false, int wheel = 0, std::uint32_t now = 100000) {
    MouseReading r;
    r.ok = true;
    // The reading carries relative motion, so the target point becomes a difference from where the
    // mouse is now: from (50, 50), a step to (250, 50) gives dx = 200 and dy = 0.
    r.dx = x - g_mouse.GetX();
    r.dy = y - g_mouse.GetY();
    r.dz = wheel;
    r.down[0] = left;
    r.down[1] = right;
    // Apply has to come before ProcessInput, which routes by the position and buttons held in
    // g_mouse. Steps that leave now at its default share one time stamp, so two presses in a row
    // fall close enough together to count as a double click.
    g_mouse.Apply(r, now, 0, 0);
    return windowMgr.ProcessInput();
}

// Every event as "name:x,y" (or "name" without a point), tagged with the window's tag.
class EventWindow : public UIWindow {
public:
    // The log is borrowed and must outlive the window; in UiFixture it is a member, and TearDown
    // removes the windows before the members are destroyed.
    EventWindow(std::vector<std::string>* log, const char* tag, bool frame = false)
        : m_log(log), m_tag(tag), m_frame(frame) {}
    bool IsFrameWnd() override { return m_frame; }
    bool IsFocusable() override { return m_focusable; }
    bool IsMouseThrough() override { return m_through; }
    void OnLBtnDown(int x, int y) override { Add("down", x, y); }
    void OnLBtnDblClk(int x, int y) override { Add("dbl", x, y); }
    void OnLBtnUp(int x, int y) override { Add("up", x, y); }
    void OnRBtnDown(int x, int y) override { Add("rdown", x, y); }
    void OnRBtnUp(int x, int y) override { Add("rup", x, y); }
    void OnMouseMove(int x, int y) override { Add("move", x, y); }
    void OnMouseHover(int x, int y) override { Add("hover", x, y); }
    void OnSetCursor(int x, int y) override { Add("cursor", x, y); }
    void OnWheel(int delta) override { Add("wheel", delta, 0); }
    void OnSetFocus() override { m_log->push_back(m_tag + ".focus"); }
    void OnKillFocus() override { m_log->push_back(m_tag + ".unfocus"); }
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        // Recorded before the base class handles the message, so a window's own line stands ahead
        // of the lines of windows the message is passed on to.
        m_log->push_back(m_tag + ".msg" + std::to_string(message) + ":" + std::to_string(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    bool m_focusable = false;
    bool m_through = false;

private:
    void Add(const char* name, int x, int y) {
        m_log->push_back(m_tag + "." + name + ":" + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string>* m_log;
    std::string m_tag;
    bool m_frame;
};

// The window manager, dock manager and mouse are globals shared by the tests, so they are put back
// to a known state around each test.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetScreenSize(640, 480);
        windowMgr.m_isWindowSnap = true;
        g_mouse.SetPos(0, 0);
        g_mouse.ResetButtons();
        // The position was set to (0, 0) above, so this step has no motion and no button down; it
        // passes the reset state through the manager once before the test body runs.
        MouseStep(0, 0);
    }
    void TearDown() override {
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
    }
    // A top-level window at (x, y) of w x h, added on top.
    EventWindow* Top(const char* tag, int x, int y, int w, int h, bool frame = false) {
        auto* window = new EventWindow(&log, tag, frame);
        window->Create(w, h);
        window->Move(x, y);
        // The manager takes the window over, so tests don't delete it, and the returned pointer
        // goes stale once the manager has deleted it.
        windowMgr.AddWindow(window);
        return window;
    }
    EventWindow* Child(UIWindow* parent, const char* tag, int x, int y, int w, int h) {
        auto* window = new EventWindow(&log, tag);
        window->Create(w, h);
        window->Move(x, y);
        // The child is known to its parent alone and is not added to the manager's own list.
        parent->AddChild(window);
        return window;
    }
    // The log since the last call, without the cursor requests.
    std::vector<std::string> Take(bool withCursor = false) {
        std::vector<std::string> out;
        // Lines left out for being cursor requests are lost too, because the whole log is cleared
        // afterwards.
        for (const auto& line : log)
            if (withCursor || line.find(".cursor") == std::string::npos) out.push_back(line);
        log.clear();
        return out;
    }
    FakeClock clock{100000};
    std::vector<std::string> log;
};
