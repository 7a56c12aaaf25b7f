// The mouse's button states and double-click rule on timed polls, and the
// cursor's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Mouse.h"
#include "platform/time/Clock.h"
#include "tests/support/FakeClock.h"

namespace {

struct Poll {
    std::uint32_t after;  // ms since the previous poll
    bool down;            // button 0
    int dx;
    MouseButtonState want;
};

struct ClickCase {
    const char* name;
    std::vector<Poll> polls;
};

MouseReading Reading(bool down, int dx) {
    MouseReading r;
    r.ok = true;
    r.dx = dx;
    r.down[0] = down;
    return r;
}

TEST(Mouse, DoubleClickRuleOnTimedClicks) {
    const ClickCase cases[] = {
        {"second press 300 ms later", {{0, true, 0, MOUSE_PRESSED}, {100, false, 0, MOUSE_RELEASED},
                                       {200, true, 0, MOUSE_DOUBLE}, {16, true, 0, MOUSE_HELD}}},
        {"movement in between", {{0, true, 0, MOUSE_PRESSED}, {100, false, 0, MOUSE_RELEASED},
                                 {100, false, 3, MOUSE_UP}, {100, true, 0, MOUSE_PRESSED}}},
        {"moving while pressing", {{0, true, 0, MOUSE_PRESSED}, {100, false, 0, MOUSE_RELEASED},
                                   {100, true, 1, MOUSE_PRESSED}}},
        {"three quick presses", {{0, true, 0, MOUSE_PRESSED}, {50, false, 0, MOUSE_RELEASED},
                                 {50, true, 0, MOUSE_DOUBLE}, {50, false, 0, MOUSE_RELEASED},
                                 {50, true, 0, MOUSE_PRESSED}}},
        {"press, release, rest", {{0, true, 0, MOUSE_PRESSED}, {16, false, 0, MOUSE_RELEASED},
                                  {16, false, 0, MOUSE_UP}}},
        {"499 ms is quick, 500 is not", {{0, true, 0, MOUSE_PRESSED}, {100, false, 0, MOUSE_RELEASED},
                                         {399, true, 0, MOUSE_DOUBLE}, {100, false, 0, MOUSE_RELEASED},
                                         {1000, true, 0, MOUSE_PRESSED}, {100, false, 0, MOUSE_RELEASED},
                                         {400, true, 0, MOUSE_PRESSED}}},
        // The millisecond clock wraps after 49.7 days; a quick second press still counts.
        {"just before the clock's wrap", {{0xFFFFFF00u - 1000, true, 0, MOUSE_PRESSED},
                                          {30, false, 0, MOUSE_RELEASED}, {70, true, 0, MOUSE_DOUBLE}}},
        {"across the clock's wrap", {{0xFFFFFF00u - 1000, true, 0, MOUSE_PRESSED}, {100, false, 0, MOUSE_RELEASED},
                                     {200, true, 0, MOUSE_DOUBLE}}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock(1000);
        CMouse mouse;
        mouse.ResetButtons();
        int i = 0;
        for (const Poll& p : c.polls) {
            SCOPED_TRACE("poll " + std::to_string(i++));
            clock.Advance(p.after);
            mouse.Apply(Reading(p.down, p.dx), NowMs(), 640, 480);
            EXPECT_EQ(mouse.GetButton(0), p.want);
            EXPECT_EQ(mouse.GetButton(1), MOUSE_UP);
        }
    }
}

TEST(Mouse, CursorStaysOnTheScreenAndFailedReadsChangeNothing) {
    FakeClock clock(5000);
    CMouse mouse;
    mouse.SetPos(630, 10);
    mouse.Apply(Reading(false, 50), NowMs(), 640, 480);
    EXPECT_EQ(mouse.GetX(), 639);
    EXPECT_EQ(mouse.GetDx(), 50);
    mouse.Apply(Reading(false, -5000), NowMs(), 640, 480);
    EXPECT_EQ(mouse.GetX(), 0);

    // Button 1 held; then the reads fail: the cursor stays, the button stays down.
    MouseReading r = Reading(false, 0);
    r.down[1] = true;
    r.dy = 7;
    mouse.Apply(r, NowMs(), 640, 480);
    EXPECT_EQ(mouse.GetButton(1), MOUSE_PRESSED);
    clock.Advance(20);
    mouse.Apply(MouseReading{}, NowMs(), 640, 480);
    EXPECT_EQ(mouse.GetY(), 17);
    EXPECT_EQ(mouse.GetDy(), 0);
    EXPECT_EQ(mouse.GetButton(1), MOUSE_HELD);

    // Without a device a poll reads nothing.
    EXPECT_FALSE(mouse.HasDevice());
    EXPECT_EQ(mouse.Acquire(true), 1);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 0);
    EXPECT_EQ(mouse.GetButton(1), MOUSE_HELD);
    mouse.ResetButtons();
    EXPECT_EQ(mouse.GetButton(1), MOUSE_UP);
}

// A set reading source takes the device's place in Update; cleared, the poll reads the device again.
TEST(Mouse, UpdateTakesItsReadingsFromASetSource) {
    FakeClock clock(5000);
    CMouse mouse;
    mouse.SetPos(100, 100);
    mouse.SetReadingSource([] { return Reading(true, 12); });
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 112);
    EXPECT_EQ(mouse.GetButton(0), MOUSE_PRESSED);
    clock.Advance(20);
    mouse.Update();
    EXPECT_EQ(mouse.GetButton(0), MOUSE_HELD);
    mouse.SetReadingSource(nullptr);
    clock.Advance(20);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 124);
    EXPECT_EQ(mouse.GetDx(), 0) << "no device: nothing read";
    EXPECT_EQ(mouse.GetButton(0), MOUSE_HELD);
}

}  // namespace

// The window's own messages where the device reads nothing: the cursor goes
// where a move message says, a press and release between two polls is still
// a press, and a device reading adds its buttons to the messages'.
TEST(Mouse, WindowMessagesMoveTheCursorAndPressTheButtons) {
    CMouse mouse;
    const MouseReading nothing;  // a failed read: no device, or one that is not acquired
    mouse.Apply(nothing, 1000, 640, 480);
    mouse.OnWindowMove(400, 300);
    mouse.Apply(nothing, 1016, 640, 480);
    EXPECT_EQ(mouse.GetX(), 400);
    EXPECT_EQ(mouse.GetY(), 300);
    EXPECT_EQ(mouse.GetDx(), 80) << "from the start at 320, 240";
    EXPECT_EQ(mouse.GetButton(0), MOUSE_UP);

    mouse.OnWindowButton(0, true);
    mouse.OnWindowButton(0, false);
    mouse.Apply(nothing, 1032, 640, 480);
    EXPECT_EQ(mouse.GetButton(0), MOUSE_PRESSED) << "released before the poll";
    mouse.Apply(nothing, 1048, 640, 480);
    EXPECT_EQ(mouse.GetButton(0), MOUSE_RELEASED);

    mouse.OnWindowButton(1, true);
    mouse.Apply(nothing, 2000, 640, 480);
    EXPECT_EQ(mouse.GetButton(1), MOUSE_PRESSED);
    mouse.Apply(nothing, 2016, 640, 480);
    EXPECT_EQ(mouse.GetButton(1), MOUSE_HELD) << "held while no up message came";
    EXPECT_EQ(mouse.GetX(), 400) << "no move message: the cursor stays";
    mouse.OnWindowButton(1, false);
    mouse.Apply(Reading(true, 5), 2032, 640, 480);
    EXPECT_EQ(mouse.GetButton(0), MOUSE_PRESSED) << "the device's own press";
    EXPECT_EQ(mouse.GetButton(1), MOUSE_RELEASED);
    EXPECT_EQ(mouse.GetX(), 405) << "the device's movement";
}
