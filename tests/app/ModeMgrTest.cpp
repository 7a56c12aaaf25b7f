// The mode manager's life cycle of modes, and the frame timer.
#include "app/mode/FrameTimer.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "platform/log/Trace.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the global mode manager over scripted modes and compares the log of events they leave, then
// checks the tick timer on a fake clock. A test that runs a mode puts its script in
// ScriptedMode::s_action and calls g_modeMgr.Run, which builds the mode through MakeScripted and
// calls the script once per frame. The script has to end the run itself, by Quit, MM_QUIT or
// g_quit. The log, the script, the quit flag and the manager are globals, so the fixture puts them
// back around each test.
std::vector<std::string> g_events;

// Records its life; after a number of frames does what the test asked.
class ScriptedMode : public CMode {
public:
    explicit ScriptedMode(int type) : m_type(type) {}
    ~ScriptedMode() override { g_events.push_back("delete " + std::to_string(m_type)); }
    void OnInit(const char* map) override { g_events.push_back("init " + std::to_string(m_type) + " " + map); }
    int Run() override {
        RunLoop();
        return 0;
    }
    void OnExit() override { g_events.push_back("exit " + std::to_string(m_type)); }
    void OnChangeState(int s) override { g_events.push_back("state " + std::to_string(s)); }
    void OnUpdate() override {
        // Counted before the script runs, so the first frame a script sees is 1, not 0.
        ++m_frames;
        if (s_action) s_action(*this, m_frames);
    }
    // Static because the manager creates the modes and a test has no object to set up beforehand.
    // A plain function pointer takes only lambdas without captures, which is why the scripts
    // report through globals and their arguments.
    static void (*s_action)(ScriptedMode&, int frame);
    int m_type;
    int m_frames = 0;
};
void (*ScriptedMode::s_action)(ScriptedMode&, int) = nullptr;

// The tests never delete this object: the "delete" entries in the log show that the manager does.
CMode* MakeScripted(int type) { return new ScriptedMode(type); }

class ModeMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory(MakeScripted);
    }
    void TearDown() override {
        g_quit = 0;
        g_modeMgr.Reset();
        ScriptedMode::s_action = nullptr;
    }
};

TEST_F(ModeMgrTest, SwitchEndsTheOldModeBeforeTheNewOneStarts) {
    ScriptedMode::s_action = [](ScriptedMode& m, int frame) {
        if (m.m_type == MODE_LOGIN && frame == 2) {
            EXPECT_EQ(g_modeMgr.GetCurMode(), &m);
            EXPECT_EQ(g_modeMgr.GetCurModeType(), MODE_LOGIN);
            // Called from inside the old mode's own frame. The log must show "frame ends" before
            // "exit 0", so the switch is only noted here and m stays usable until the frame
            // returns.
            g_modeMgr.Switch(MODE_GAME, "saltmarsh.rsw");
            g_events.push_back("frame ends");
        }
        if (m.m_type == MODE_GAME) {
            EXPECT_EQ(g_modeMgr.GetCurMode(), &m);
            EXPECT_EQ(g_modeMgr.GetCurModeType(), MODE_GAME);
            // A mode of another class is not taken for the game mode.
            EXPECT_EQ(g_modeMgr.GetGameMode(), nullptr);
            g_modeMgr.Quit();
        }
    };
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    const std::vector<std::string> expected = {"init 0 login.rsw", "frame ends", "exit 0", "delete 0",
                                               "init 1 saltmarsh.rsw", "exit 1", "delete 1"};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
}

TEST_F(ModeMgrTest, QuitMessageEndsAfterTheFrameAndStartsNoMode) {
    ScriptedMode::s_action = [](ScriptedMode& m, int) {
        m.SendMsg(MM_QUIT, 0, 0, 0);
        g_events.push_back("frame ends");
    };
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    const std::vector<std::string> expected = {"init 0 login.rsw", "frame ends", "exit 0", "delete 0"};
    EXPECT_EQ(g_events, expected);
    EXPECT_FALSE(g_modeMgr.IsRunning());
}

TEST_F(ModeMgrTest, QuitFlagEndsRunWhileTheManagerStillRuns) {
    ScriptedMode::s_action = [](ScriptedMode&, int frame) {
        if (frame == 3) g_quit = 1;
    };
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    EXPECT_EQ(g_events.back(), "delete 0");
    // The three entries are init, exit and delete: the flag ends the mode in the usual way, but
    // unlike MM_QUIT it leaves IsRunning true.
    EXPECT_EQ(g_events.size(), 3u);
    EXPECT_TRUE(g_modeMgr.IsRunning());
}

TEST_F(ModeMgrTest, PendingSubStateAppliesAtTheStartOfTheNextPass) {
    ScriptedMode::s_action = [](ScriptedMode& m, int frame) {
        if (frame == 1) {
            // Any value but 0 would do; it lets frame 2 see that the change of state cleared the
            // counter.
            m.m_subModeCnt = 7;
            m.m_nextSubMode = 4;
        }
        if (frame == 2) {
            EXPECT_EQ(m.m_subMode, 4);
            EXPECT_EQ(m.m_subModeCnt, 0);
            EXPECT_EQ(m.m_nextSubMode, -1);
            g_modeMgr.Quit();
        }
    };
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    // Entry 0 is the init, so the state change is the first thing logged after it, ahead of frame
    // 2.
    EXPECT_EQ(g_events[1], "state 4");
}

TEST_F(ModeMgrTest, WithoutAFactoryRunStartsNoModeAndSaysSo) {
    g_modeMgr.SetModeFactory(nullptr);
    std::vector<std::string> traces;
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    // The sink holds a reference to the local traces, so it must be gone before this test returns.
    SetTraceSink(nullptr);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(g_modeMgr.GetCurMode(), nullptr);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("no mode factory"), std::string::npos) << traces[0];
}

TEST_F(ModeMgrTest, ScreenshotMessageSetsTheRequestAndOthersAnswerZero) {
    // Lives on the stack and never reaches the manager. Its destructor still logs a "delete",
    // which the next SetUp clears.
    ScriptedMode mode(MODE_LOGIN);
    EXPECT_EQ(mode.SendMsg(MM_SCREENSHOT, 0, 0, 0), 0);
    EXPECT_EQ(mode.m_screenshotRequest, 1);
    EXPECT_EQ(mode.SendMsg(12345, 1, 2, 3), 0);
}

TEST(FrameTimer, WholeTicksWithAndWithoutFrameSkip) {
    FakeClock clock(5000);
    SetTickRate(60);
    // 1000 / 60 is 16.67 and is cut to whole milliseconds.
    EXPECT_EQ(g_tickInterval, 16u);
    for (int skip : {1, 0}) {
        g_frameSkip = skip;
        const std::uint32_t base = g_tickBase;
        clock.Advance(50);
        // 50 ms hold three ticks of 16 ms. Without frame skip the answer is held to 1, yet the
        // base still moves by all 48 ms, so the ticks left out are not made up later.
        EXPECT_EQ(GetElapsedTicks(), skip ? 3u : 1u);
        EXPECT_EQ(g_tickBase, base + 48);
        clock.Advance(14);  // 2 ms left over plus 14 = exactly one tick
        EXPECT_EQ(GetElapsedTicks(), 1u);
        EXPECT_EQ(g_tickBase, base + 64);
    }
    g_frameSkip = 1;
    EXPECT_EQ(GetElapsedTicks(), 0u);
    clock.Set(0xFFFFFFF0u);
    ResetTickTimer();
    clock.Set(0x20u);  // the millisecond clock wraps: still 48 ms, 3 ticks
    EXPECT_EQ(GetElapsedTicks(), 3u);
    EXPECT_TRUE(ShouldDrawFrame());
}

TEST(FrameTimer, ResetMovesTheBaseToNow) {
    FakeClock clock(100);
    SetTickRate(60);
    // 1000 ms would be 62 ticks if the reset did not drop them.
    clock.Advance(1000);
    ResetTickTimer();
    EXPECT_EQ(GetElapsedTicks(), 0u);
}

}  // namespace
