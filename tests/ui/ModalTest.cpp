// Modal boxes: the loop re-enters the current mode's frame until the box
// answers; windows removed meanwhile stay alive until the next input step.
#include <gtest/gtest.h>

#include <functional>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "tests/support/NoBoxes.h"
#include "tests/ui/UiTestSupport.h"

namespace {

// Runs the test's body as if inside a packet handler of its frame; each
// nested frame runs the input step and then the test's frame action.
class HandlerMode : public CMode {
public:
    // The body runs inside the mode, so a box it opens has a current mode whose OnUpdate can serve
    // as the nested frame.
    int Run() override {
        s_body();
        g_quit = 1;  // ends the mode manager's loop
        return 0;
    }
    // The counter goes up first, so frame actions see numbers from 1. Input is handled before the
    // action, so what an action changes meets its first input step later.
    void OnUpdate() override {
        ++s_frames;
        windowMgr.ProcessInput();
        if (s_frame) s_frame(s_frames);
    }
    // Static because the mode manager creates the mode through its factory and the test never
    // holds the instance.
    static std::function<void()> s_body;
    static std::function<void(int)> s_frame;
    static int s_frames;
};
std::function<void()> HandlerMode::s_body;
std::function<void(int)> HandlerMode::s_frame;
int HandlerMode::s_frames = 0;

class Modal : public UiFixture {
protected:
    // Every run ends with g_quit set, so it must be cleared before the next one. The factory
    // ignores the mode number and always hands out a HandlerMode.
    void SetUp() override {
        UiFixture::SetUp();
        g_quit = 0;
        g_modeMgr.Reset();
        g_modeMgr.SetModeFactory([](int) -> CMode* { return new HandlerMode; });
        HandlerMode::s_frames = 0;
    }
    void TearDown() override {
        // These closures hold references to the locals of a finished test, so they are dropped
        // before anything else can call them.
        HandlerMode::s_body = nullptr;
        HandlerMode::s_frame = nullptr;
        g_quit = 0;
        g_modeMgr.Reset();
        ConnectNoBoxMakers();
        UiFixture::TearDown();
    }
    void RunMode() { g_modeMgr.Run(MODE_LOGIN, "login.rsw"); }
};

TEST_F(Modal, BoxAnswersAfterFramesWithItsOpenerRemovedMeanwhile) {
    EventWindow* opener = nullptr;
    EventWindow* other = nullptr;
    int answer = 0;
    bool openerAliveAfter = false;
    HandlerMode::s_body = [&] {
        opener = Top("Opener", 0, 0, 100, 100);
        other = Top("Other", 200, 0, 100, 100);
        EventWindow* box = Top("Box", 300, 300, 50, 50);
        // Blocks here while the frame action below runs once per nested frame, until frame 4 sets
        // the answer.
        answer = windowMgr.WaitForResult(box);
        // Still safe to use: deletes waited for the box.
        openerAliveAfter = windowMgr.IsLive(opener);
        // Writes to the removed window itself, which works only while its deletion is still
        // pending.
        opener->m_state = 1;
    };
    std::vector<int> results;
    HandlerMode::s_frame = [&](int frame) {
        if (frame == 1) {
            windowMgr.RemoveWindow(opener);
            EXPECT_FALSE(windowMgr.DeleteWindow(WID_ITEMCOLLECTION));
        }
        // The point lies inside Other, which spans x 200 to 300, yet no "Other." line may appear
        // in the log: the box keeps the click from it.
        if (frame == 2) results.push_back(MouseStep(250, 50, true));  // a click on another window
        if (frame == 3) results.push_back(MouseStep(250, 50, false));
        if (frame == 4) windowMgr.SetModalResult(ID_YES);
    };
    RunMode();
    EXPECT_EQ(answer, ID_YES);
    EXPECT_EQ(HandlerMode::s_frames, 4);
    EXPECT_TRUE(openerAliveAfter);
    EXPECT_EQ(results, (std::vector<int>{1, 1}));
    for (const auto& line : Take()) EXPECT_EQ(line.rfind("Other.", 0), std::string::npos) << line;
    EXPECT_FALSE(windowMgr.IsModalBoxHeld());
    // The first input step after the box carries out the waiting deletes. Opener and the box go,
    // which leaves Other as the single live window.
    MouseStep(1, 1);
    EXPECT_FALSE(windowMgr.IsLive(opener));
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), 1u);  // the box went too
}

TEST_F(Modal, AllWindowsRemovedDuringTheLoopEndItWithoutTheBox) {
    int answer = 0;
    HandlerMode::s_body = [&] { answer = windowMgr.WaitForResult(Top("Box", 0, 0, 10, 10)); };
    HandlerMode::s_frame = [&](int frame) {
        // This takes the box away too, so the wait ends after this very frame and answers
        // ID_CANCEL, though no result was set.
        if (frame == 2) windowMgr.RemoveAllWindows();
        // Keeps a loop that fails to notice the removal from running forever; the frame count
        // below would then fail.
        if (frame > 5) windowMgr.SetModalResult(ID_OK);  // never reached
    };
    RunMode();
    EXPECT_EQ(answer, ID_CANCEL);
    EXPECT_EQ(HandlerMode::s_frames, 2);
    EXPECT_TRUE(windowMgr.GetLiveWindows().empty());
}

TEST_F(Modal, QuitAnswersOkAndASecondBoxIsRefused) {
    // A local class cannot use the function's automatic variables, so Box reaches the list through
    // a static pointer.
    static std::vector<std::string>* texts = nullptr;
    std::vector<std::string> seen;
    texts = &seen;
    struct Box : UIWindow {
        std::intptr_t SendMsg(UIWindow* s, int m, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                              std::intptr_t d = 0) override {
            if (m == UM_SETMSGBOXTEXT) texts->push_back(reinterpret_cast<const char*>(a));
            return UIWindow::SendMsg(s, m, a, b, c, d);
        }
    };
    windowMgr.SetModalBoxMaker([](const char*, int, int, std::uint32_t, const char*) -> UIWindow* { return new Box; });
    int first = 0, second = 0;
    HandlerMode::s_body = [&] { first = windowMgr.ErrorMsg("first", 0, 0, 0, 0, ""); };
    HandlerMode::s_frame = [&](int frame) {
        // Opened while the first box waits, this call returns ID_CANCEL at once but hands its text
        // to the open box. The first text went to the maker, so only the newer one arrives as a
        // message.
        if (frame == 1) second = windowMgr.ErrorMsg("newer text", 0, 0, 1, 0, "");
        // Quitting is enough to end the wait: no result is set, and the first call returns ID_OK.
        if (frame == 2) g_quit = 1;
    };
    RunMode();
    EXPECT_EQ(first, ID_OK);
    EXPECT_EQ(second, ID_CANCEL);
    EXPECT_EQ(seen, std::vector<std::string>{"newer text"});
    EXPECT_EQ(windowMgr.GetLiveWindows().size(), 1u);  // stays until shut-down removes every window
}

enum class BoxKind { Error, Countdown, Input };

struct BoxCase {
    const char* name;
    BoxKind kind;
    bool focusKept;  // the input box leaves the focus to itself
};

class ModalKinds : public Modal, public ::testing::WithParamInterface<BoxCase> {
protected:
    void TearDown() override {
        ConnectNoBoxMakers();
        Modal::TearDown();
    }
    // Used for the first box and again from inside its loop, so each kind is refused while one of
    // its own kind is open.
    static int Open(BoxKind kind) {
        switch (kind) {
        case BoxKind::Error: return windowMgr.ErrorMsg("text", 0, 0, 0, 0, "");
        case BoxKind::Countdown: return windowMgr.CountdownMsg("text", 5000);
        default: return windowMgr.InputMsg();
        }
    }
};

// Frame 1 inspects the state with the box open and tries a second one, frame 2 shows that the
// refusal did not end the loop, and frame 3 answers. ID_NO differs from the ID_CANCEL of the
// refusal, so the two results cannot be confused.
TEST_P(ModalKinds, EveryBoxRunsTheFramesUntilItsAnswerAndRefusesASecondOne) {
    const BoxCase& c = GetParam();
    // Static so that the maker, a lambda without captures, can store the duration it receives.
    static std::uint32_t s_countdownMs = 0;
    windowMgr.SetModalBoxMaker([](const char*, int, int, std::uint32_t, const char*) -> UIWindow* {
        auto* box = new UIWindow;
        box->Create(280, 120);
        return box;
    });
    windowMgr.SetCountdownBoxMaker([](const char*, std::uint32_t ms) -> UIWindow* {
        s_countdownMs = ms;
        auto* box = new UIWindow;
        box->Create(280, 120);
        return box;
    });
    // Makes a window without size or place; the size and position checked at the end come from
    // InputMsg.
    windowMgr.SetInputBoxMaker([]() -> UIWindow* { return new UIWindow; });
    windowMgr.SetScreenSize(800, 600);
    EventWindow* field = Child(Top("Form", 0, 0, 50, 50), "Field", 5, 5, 20, 10);
    field->m_focusable = true;
    windowMgr.SetFocusWindow(field);
    // Gives the box a capture to clear on opening, besides the focus.
    windowMgr.SetCaptureWindow(field);
    // Drops the lines logged during the set-up, so the later check sees only the focus changes
    // around the box.
    Take();
    int answer = 0, second = 0;
    UIWindow* box = nullptr;
    bool captureClear = false, focusKept = false;
    HandlerMode::s_body = [&] { answer = Open(c.kind); };
    HandlerMode::s_frame = [&](int frame) {
        if (frame == 1) {
            box = windowMgr.GetModalBox();
            captureClear = windowMgr.GetCaptureWindow() == nullptr;
            focusKept = windowMgr.GetFocusWindow() == field;
            second = Open(c.kind);
        }
        if (frame == 3) windowMgr.SetModalResult(ID_NO);
    };
    RunMode();
    EXPECT_EQ(answer, ID_NO);
    EXPECT_EQ(second, ID_CANCEL);
    EXPECT_EQ(HandlerMode::s_frames, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(captureClear);
    EXPECT_EQ(focusKept, c.focusKept);
    // Lost on opening or not, the focus comes back to the first focusable child after the answer.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Field.unfocus", "Field.focus"}));
    if (c.kind == BoxKind::Countdown) {
        EXPECT_EQ(s_countdownMs, 5000u);
    }
    if (c.kind == BoxKind::Input) {
        EXPECT_EQ(box->m_w, 280);
        EXPECT_EQ(box->m_h, 48);
        EXPECT_EQ(box->m_x, 80 + 185);
        EXPECT_EQ(box->m_y, 60 + 180);
    }
    // The box's fields have to be read before this step, since it deletes the window; afterwards
    // the pointer serves only for the IsLive lookup.
    MouseStep(1, 1);
    EXPECT_FALSE(windowMgr.IsLive(box));
}

const BoxCase kBoxes[] = {
    {"Error", BoxKind::Error, false},
    {"Countdown", BoxKind::Countdown, false},
    {"Input", BoxKind::Input, true},
};
// Test names may hold only letters, digits and underscores, and must be unique, so each case
// brings its own.
INSTANTIATE_TEST_SUITE_P(Boxes, ModalKinds, ::testing::ValuesIn(kBoxes),
                         [](const auto& test) { return std::string(test.param.name); });

// No mode runs here and no frames are available, so both calls have to return without entering the
// loop and without leaving a window behind.
TEST_F(Modal, BoxesWithoutTheirMakerAnswerCancelAtOnce) {
    EXPECT_EQ(windowMgr.CountdownMsg("text", 10), ID_CANCEL);
    EXPECT_EQ(windowMgr.InputMsg(), ID_CANCEL);
    EXPECT_TRUE(windowMgr.GetLiveWindows().empty());
}

}  // namespace
