// The sound settings window made by the manager: its sliders step and clamp
// the volumes into the session and the sound manager, its check boxes switch
// the sounds (the music one asks the mode to start or stop the music), and
// its record comes back at the window's own size.
#include "tests/wnd/char/CharWndFixture.h"

#include "engine/sound/SoundMgr.h"
#include "session/ModeMsgId.h"
#include "ui/controls/UICheckBox.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/char/UIOptionWnd.h"

namespace {

// The volumes and switches are globals shared with other tests, so each test starts from known
// values: both volumes at 100 and both sounds on. The step table and the check box test count from
// these.
class OptionWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        g_session.m_bgmVolume = 100;
        g_session.isBgmOn = 1;
        g_isSoundOn = 1;
        CSoundMgr::SetEffectVolume(100);
    }
    // A fatal assertion cannot be used in a function that returns a value, so a failure is only
    // recorded here and each caller has to test the pointer before using it.
    UIOptionWnd* Make() {
        auto* option = dynamic_cast<UIOptionWnd*>(windowMgr.MakeWindow(WID_OPTION));
        EXPECT_NE(option, nullptr);
        return option;
    }
};

TEST_F(OptionWnd, SlidersStepByTenAndStopAtTheEnds) {
    UIOptionWnd* option = Make();
    ASSERT_NE(option, nullptr);
    // The rows run in order on one window, each starting from the volume the last row of the same
    // slider left. The returned value is the change really made after clamping to 0 to 127: from
    // 120 a step of 10 stops at 127 and returns 7, and from 5 a step down returns -5.
    // UM_SCROLLCOLS moves by the signed amount in the message, while the left and right messages
    // move by ten with an amount of 0.
    const struct {
        bool music;
        int message;
        int amount;
        int returned, volume;
    } kSteps[] = {
        {true, UM_SCROLLRIGHT, 0, 10, 110}, {true, UM_SCROLLRIGHT, 0, 10, 120}, {true, UM_SCROLLRIGHT, 0, 7, 127},
        {true, UM_SCROLLRIGHT, 0, 0, 127},  {true, UM_SCROLLCOLS, -27, -27, 100}, {true, UM_SCROLLLEFT, 0, -10, 90},
        {false, UM_SCROLLCOLS, -95, -95, 5}, {false, UM_SCROLLLEFT, 0, -5, 0},   {false, UM_SCROLLCOLS, 300, 127, 127},
    };
    for (const auto& s : kSteps) {
        // The slider's position is the volume itself, without scaling, so one expected number
        // serves for both.
        UIScrollBar* slider = s.music ? option->m_musicSlider : option->m_effectSlider;
        EXPECT_EQ(option->SendMsg(slider, s.message, s.amount, 0, 0), s.returned);
        EXPECT_EQ(slider->m_pos, s.volume);
        if (s.music) {
            EXPECT_EQ(g_session.m_bgmVolume, s.volume);
        } else {
            EXPECT_EQ(CSoundMgr::GetEffectVolume(), s.volume);
        }
    }
    // A scroll bar that is neither of the window's two sliders moves nothing and returns 0. The
    // music volume stays at 90, where the last music row left it.
    UIScrollBar stranger;
    EXPECT_EQ(option->SendMsg(&stranger, UM_SCROLLRIGHT, 0, 0, 0), 0);
    EXPECT_EQ(g_session.m_bgmVolume, 90);
}

TEST_F(OptionWnd, CheckBoxesSwitchTheSoundsAndTheMusic) {
    const std::vector<ModeCall> sent = WithRecordingMode([&] {
        UIOptionWnd* option = Make();
        if (!option) return;
        EXPECT_EQ(option->m_musicCheck->m_state, 1);
        // Switching the effects changes only the flag; no mode call for it appears in the expected
        // list below.
        option->m_effectCheck->SetCheck(0);
        EXPECT_EQ(g_isSoundOn, 0);
        option->m_musicCheck->SetCheck(0);
        EXPECT_EQ(g_session.isBgmOn, 0);
        option->m_musicCheck->SetCheck(1);
        EXPECT_EQ(g_session.isBgmOn, 1);
    });
    // Off and on send the same call with all arguments 0, so the message does not say which way
    // the music was switched; that is found in isBgmOn.
    const std::vector<ModeCall> expected = {{MM_PLAY_BGM, 0, 0, 0}, {MM_PLAY_BGM, 0, 0, 0}};
    EXPECT_EQ(sent, expected);
}

TEST_F(OptionWnd, ItsRecordComesBackAtItsOwnSize) {
    // The y of every stored record is 40, so a window that appears at y 300 has taken the default
    // place instead of the record's.
    const auto fold = [](int x, int w, int h, int org) {
        FoldWndInfo f;
        f.x = x, f.y = 40, f.w = w, f.h = h, f.orgHeight = org;
        return f;
    };
    // A record is used only if it has the window's own size, width 250 and original height 60. An
    // original height of 0 or a width of 280 sends the window to its default place at 185, 300.
    const struct {
        FoldWndInfo stored;
        int x, y;
    } kCases[] = {{fold(30, 250, 60, 60), 30, 40}, {fold(30, 250, 60, 0), 185, 300}, {fold(30, 280, 60, 60), 185, 300}};
    for (const auto& c : kCases) {
        // Open windows go before the record is set, because closing an option window writes its
        // own record back and would overwrite the one under test.
        windowMgr.RemoveAllWindows();
        OPTIONWNDINFO = c.stored;
        UIOptionWnd* option = Make();
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->m_x, c.x);
        EXPECT_EQ(option->m_y, c.y);
        windowMgr.RemoveAllWindows();
        // Closing has stored the window's real height: in the second case the record went in with
        // 0 and comes out with 60, so it is accepted the next time.
        EXPECT_EQ(OPTIONWNDINFO.orgHeight, 60);
        EXPECT_TRUE(IsValidWndInfo(WndInfoKind::Option, &OPTIONWNDINFO, 640, 480));
    }
}

}  // namespace
