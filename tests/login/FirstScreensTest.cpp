// The small windows of the first screens: the wait box, the loading bar's
// pictures, the say dialog and the agreement box as the login flow drives
// them, the chat window's input boxes, and the character previews.
#include "app/config/MsgStringTable.h"
#include "app/startup/ProgramModes.h"
#include "engine/sound/SoundMgr.h"
#include "login/CharPreview.h"
#include "session/WindowId.h"
#include "login/UILoadingWnd.h"
#include "login/UIWaitWnd.h"
#include "platform/time/Clock.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "tests/login/LoginTestSupport.h"
#include "tests/res/TempFolder.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/SampleDataRun.h"
#include "tools/writers/PictureWriter.h"
#include "tools/writers/TextTableWriter.h"
#include "session/UIMessages.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIHistoryEditBox.h"
#include "ui/controls/UITextListBox.h"
#include "engine/device/DibSurface.h"
#include "wnd/social/UIChatWnd.h"
#include "wnd/social/UIOkCancel20Wnd.h"
#include "wnd/social/UISayDialogWnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct SentMsg {
    int message;
    std::intptr_t a, b;
    bool operator==(const SentMsg& o) const { return message == o.message && a == o.a && b == o.b; }
};

// The current mode while the body runs; it keeps what the windows send it.
class RecordingMode : public CMode {
public:
    // The factory builds the mode with nothing but a type number, so the body reaches it through
    // this static; RunRecording must fill it before Run.
    static std::function<void()>& Body() {
        static std::function<void()> body;
        return body;
    }
    // Lives outside the mode object, so the log can still be read after the run. It is emptied at
    // the start of the next RunRecording, not at the end of this one.
    static std::vector<SentMsg>& Sent() {
        static std::vector<SentMsg> sent;
        return sent;
    }
    // The body runs in full before Quit, while this mode is the current one. A failed ASSERT
    // returns from the body alone, so Quit still follows and the run ends.
    void OnInit(const char*) override {
        Body()();
        g_modeMgr.Quit();
    }
    int Run() override { return 1; }
    // The fourth argument is not kept, so a test cannot tell two messages apart by it. The windows
    // get 0 as the answer to whatever they send.
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t) override {
        Sent().push_back({message, a, b});
        return 0;
    }
};

void RunRecording(std::function<void()> body) {
    RecordingMode::Sent().clear();
    RecordingMode::Body() = std::move(body);
    g_modeMgr.Reset();
    // The type is ignored: whichever mode is asked for, the recording one is made.
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new RecordingMode; });
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    g_modeMgr.Reset();
    ConnectModeFactory();  // the program's own modes again
}

// The clock source is a plain function that can carry no state, so the time it gives back has to
// be a global.
std::uint32_t g_fakeNow = 0;
std::uint32_t FakeNow() { return g_fakeNow; }

class FirstScreens : public ::testing::Test {
protected:
    void SetUp() override { StartLoginWindowTest(0); }
    void TearDown() override {
        // Done here and not in the test, so that a test left early by an assertion cannot leave
        // the fake clock to the next one.
        SetClockSource(nullptr);
        EndLoginTest();
    }
};

TEST_F(FirstScreens, TheWaitBoxCancelsTheWaitFromTheMiddleOrTheBottom) {
    // The one scripted answer, ID_CANCEL, goes to the box that pressing cancel brings up; its text
    // is checked after the run.
    RunAnswering({ID_CANCEL}, [](CLoginMode& m) {
        auto* w = dynamic_cast<UIWaitWnd*>(windowMgr.MakeWindow(WID_WAIT));
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->m_cancelButton, nullptr);
        const UIWindow* b = w->m_cancelButton;
        EXPECT_EQ(b->m_x, (w->m_w - b->m_w) / 2);
        EXPECT_EQ(b->m_y, 50);
        EXPECT_EQ(w->GetMsgText(), GetMsgString(121));
        EXPECT_GT(w->m_textList->RowCount(), 0);
        // Message 88 moves the button from its fixed place at y 50 to 5 pixels above the window's
        // bottom edge.
        w->SendMsg(nullptr, 88, 0, 0, 0);
        EXPECT_EQ(b->m_y, w->m_h - b->m_h - 5);
        w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
        // The state is only asked for here; the change itself would come with a later update of
        // the mode.
        EXPECT_EQ(m.m_nextSubMode, LS_LOGIN_WND);
    });
    EXPECT_EQ(LoginBoxes::Texts(), std::vector<std::string>{GetMsgString(1)});
}

// The turn has one step more than the list: with two pictures it goes a, b, default, and the
// fourth call is back at a. An empty list gives the default at each call.
TEST_F(FirstScreens, LoadingPicturesGoInTurnThenTheDefault) {
    const std::string kDefault = "유저인터페이스\\loading00.jpg";
    struct Case {
        const char* name;
        std::vector<std::string> list;
        std::vector<std::string> shown;
    } const kCases[] = {
        {"empty", {}, {kDefault, kDefault, kDefault}},
        {"two", {"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg", kDefault, "a.jpg"}},
    };
    for (const Case& c : kCases) {
        g_loadingImages = c.list;
        g_nextLoadingScreen = 0;
        g_randomLoadingScreen = 0;
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) shown.push_back(NextLoadingScreen());
        EXPECT_EQ(shown, c.shown) << c.name;
    }
    // With a single entry the random choice has one possible result, so it can be checked exactly.
    g_loadingImages = {"only.jpg"};
    g_randomLoadingScreen = 1;
    EXPECT_EQ(NextLoadingScreen(), "only.jpg");
    // Random choice with nothing to choose from must fall back to the default.
    g_loadingImages.clear();
    EXPECT_EQ(NextLoadingScreen(), kDefault);
    g_randomLoadingScreen = 0;
}

TEST_F(FirstScreens, TheLoadingWindowShowsThePicturesThatEtcInfoCounts) {
    // "loadingscreen 3" with only the first two there: the windows take those
    // two in turn, then the default.
    const std::string kUi = "유저인터페이스\\";
    constexpr std::uint32_t kColours[] = {0xC03020, 0x2060C0};
    // The table and the pictures have to be in place before ReadEtcInfo, which lists just those
    // counted pictures that it finds.
    ASSERT_TRUE(TempFolder::Put("data\\etcinfo.txt", WriteTextTable({{"// pictures"}, {"loadingscreen", "3"}})));
    for (int i = 0; i < 2; ++i) {
        // One flat colour over 4 x 4 pixels keeps the loss of the JPEG small; the check below
        // still allows 12 for it.
        const std::vector<std::uint32_t> pixels(16, 0xFF000000u | kColours[i]);
        const std::vector<std::uint8_t> jpeg = WriteJpeg(4, 4, pixels, 95);
        const std::string name = "data\\texture\\" + kUi + "loading0" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(TempFolder::Put(name, std::string(jpeg.begin(), jpeg.end())));
    }
    CClientInfo::Reset();
    CClientInfo::ReadEtcInfo();
    EXPECT_EQ(g_loadingImages, (std::vector<std::string>{kUi + "loading00.jpg", kUi + "loading01.jpg"}));
    for (int i = 0; i < 2; ++i) {
        const CResHandle picture = CResMgr::GetInstance()->Get(g_loadingImages[static_cast<std::size_t>(i)].c_str());
        const auto* bitmap = picture.As<CBitmapRes>();
        ASSERT_TRUE(bitmap && bitmap->GetPixels()) << i;
        // Pixel 5 of a picture 4 wide is row 1, column 1.
        EXPECT_TRUE(NearRgb(bitmap->GetPixels()[5] & 0xFFFFFFu, kColours[i], 12)) << i;
    }
    g_nextLoadingScreen = 0;
    g_randomLoadingScreen = 0;
    // The counter as each window leaves it, starting from 0: after the first picture 1, after the
    // second 2, and after the default back to 0.
    for (const int next : {1, 2, 0}) {
        ASSERT_NE(windowMgr.MakeWindow(WID_LOADING), nullptr);
        EXPECT_EQ(g_nextLoadingScreen, next);
        windowMgr.RemoveAllWindows();
    }
    windowMgr.ReleaseBackgroundBitmap();
    CResMgr::GetInstance()->UnloadAll();
    CClientInfo::Reset();
}

TEST_F(FirstScreens, TheSampleDataCarriesTheLoadingPictureItsEtcInfoCounts) {
    const std::string folder = MakeSampleDataFolder("login_sample");
    ASSERT_FALSE(folder.empty()) << "makedata failed";
    // The archive is not taken out again at the end, so later tests in the same process may find
    // its files too.
    ASSERT_TRUE(g_fileSystem.AddArchive((folder + "\\data.dpk").c_str()));
    CClientInfo::Reset();
    CClientInfo::ReadEtcInfo();
    ASSERT_EQ(g_loadingImages, std::vector<std::string>{"유저인터페이스\\loading00.jpg"});
    const CResHandle picture = CResMgr::GetInstance()->Get(g_loadingImages[0].c_str());
    const auto* bitmap = picture.As<CBitmapRes>();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->m_width, 640);
    EXPECT_EQ(bitmap->m_height, 480);
    CClientInfo::Reset();
}

// Checks the button row's layout first, then the messages in the order they were sent. The fake
// clock stands still except where the test moves it, so the 300 ms guard is tested to the
// millisecond.
TEST_F(FirstScreens, TheSayDialogRowFillsFromTheRightAndNextIsGuarded) {
    SetClockSource(FakeNow);
    g_fakeNow = 10000;
    // With the clock at 10000 the last click lies 10 seconds back, so the first "next" is let
    // through.
    g_npcDialogClickTime = 0;
    RunRecording([] {
        auto* w = dynamic_cast<UISayDialogWnd*>(windowMgr.MakeWindow(WID_SAYDIALOG));
        ASSERT_NE(w, nullptr);
        w->Resize(400, 300);
        EXPECT_EQ(w->m_textList->m_w, 380);
        w->SendMsg(nullptr, UISayDialogWnd::UM_ADDBUTTON, ID_CLOSE, reinterpret_cast<std::intptr_t>("btn_disagree"), 0);
        w->SendMsg(nullptr, UISayDialogWnd::UM_ADDBUTTON, 156, reinterpret_cast<std::intptr_t>("btn_agree"), 0);
        ASSERT_EQ(w->m_buttons.size(), 2u);
        const UIWindow* first = w->m_buttons[0];
        const UIWindow* second = w->m_buttons[1];
        // The first button ends 4 pixels from the right edge of the 400 wide window, and the
        // second ends 4 pixels left of the first. Both depend on the pictures' widths, so those
        // are read from the buttons.
        EXPECT_EQ(first->m_x, 396 - first->m_w);
        EXPECT_EQ(second->m_x, 392 - first->m_w - second->m_w);
        EXPECT_EQ(first->m_y, 276);
        // Sets the message that the close button sends while no script is speaking; it comes out
        // as the log's first entry.
        w->SendMsg(nullptr, UISayDialogWnd::UM_SETPARAM, 10018, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0);  // unguarded

        // Texts pile up until "next"; a "next" within 300 ms is dropped.
        const char* kTexts[] = {"first", "second", "third"};
        w->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, reinterpret_cast<std::intptr_t>(kTexts[0]), 77, 0);
        w->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, reinterpret_cast<std::intptr_t>(kTexts[1]), 77, 0);
        EXPECT_EQ(w->m_textList->RowCount(), 2);
        w->SendMsg(nullptr, UISayDialogWnd::UM_NPC_SHOWNEXT, 0, 0, 0);
        EXPECT_EQ(w->m_defOkId, 156);
        w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);  // Enter presses "next"
        EXPECT_EQ(w->m_defOkId, ID_NONE);
        EXPECT_EQ(w->m_buttons.size(), 2u);  // "btn_agree" was taken out of the row
        w->SendMsg(nullptr, UISayDialogWnd::UM_NPC_SHOWNEXT, 0, 0, 0);
        // The "next" by Enter was at 10000. The click at 10299 is dropped, the one at 10300 goes
        // through: exactly 300 ms is enough, and a dropped click does not start the wait again.
        g_fakeNow += 299;
        w->SendMsg(nullptr, UM_COMMAND, 156, 0, 0);
        g_fakeNow += 1;
        w->SendMsg(nullptr, UM_COMMAND, 156, 0, 0);
        w->SendMsg(nullptr, UISayDialogWnd::UM_NPC_ADDTEXT, reinterpret_cast<std::intptr_t>(kTexts[2]), 78, 0);
        // The accepted "next" marks the old texts as done, so the third text replaces the two rows
        // instead of joining them.
        EXPECT_EQ(w->m_textList->RowCount(), 1);
        EXPECT_EQ(w->m_npcId, 78);
        w->SendMsg(nullptr, UISayDialogWnd::UM_NPC_SHOWCLOSE, 0, 0, 0);
        w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
    });
    // The two equal entries are Enter at 10000 and the click at 10300; had the click at 10299
    // passed, there would be a third.
    EXPECT_EQ(RecordingMode::Sent(), (std::vector<SentMsg>{
                                         {10018, 0, ID_CLOSE},
                                         {22, 77, 156},
                                         {22, 77, 156},
                                         {89, 78, ID_CLOSE},
                                     }));
}

TEST_F(FirstScreens, TheAgreementBoxAnswersEachOkAndQuitsOnCancel) {
    RunRecording([] {
        auto* w = dynamic_cast<UIOkCancel20Wnd*>(windowMgr.MakeWindow(WID_OKCANCEL20));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->AnswerMsg(), 28);
        EXPECT_GT(w->m_textList->RowCount(), 0);
        // Message 80 replaces the answer 28 that the box starts with, so OK sends 10018 from here
        // on.
        w->SendMsg(nullptr, 80, 10018, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        // Enter counts as OK, and the box answers a second time: the first OK has not used it up.
        w->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0);
    });
    // Cancel does not send the answer message but message 2.
    EXPECT_EQ(RecordingMode::Sent(), (std::vector<SentMsg>{{10018, 0, 0}, {10018, 0, 0}, {2, 0, 0}}));
}

TEST_F(FirstScreens, TheChatWindowHandsTheManagerItsInputBoxes) {
    auto* w = dynamic_cast<UIChatWnd*>(windowMgr.MakeWindow(WID_CHAT));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->m_msgBox, nullptr);
    EXPECT_TRUE(windowMgr.IsChatEditFocused());
    w->m_msgBox->SetText("hello");
    windowMgr.ClearChatInput();
    EXPECT_STREQ(w->m_msgBox->GetText(), "");
    windowMgr.RemoveAllWindows();
    // The manager must have forgotten the boxes by now; a pointer still kept would lead to a
    // destroyed one.
    windowMgr.ClearChatInput();  // the boxes went with the window
    EXPECT_FALSE(windowMgr.IsChatEditFocused());
}

TEST_F(FirstScreens, APreviewSitsTheHairOnTheBodysAnchor) {
    constexpr std::uint32_t kBody = 0xD02020, kHair = 0x20D040;
    // A job and a hair style the sample archive, which an earlier test may have added, has no sprites for:
    // the files written here are the ones drawn.
    CHARACTER_INFO r{};
    r.job = 1;
    r.hairStyle = 24;
    char name[CSession::kPathSize];
    int style = r.hairStyle;
    // The body's anchor 20 above its feet, the hair's 4 above its own: the hair moves 16 up.
    WriteActorSprite(g_session.GetBodyActPath(r.job, 0, name), kBody, 10, 20, 1, 0, -20);
    // Two clips are written because the hair is drawn from its second one. With one clip there
    // would be nothing to see at the hair's place.
    WriteActorSprite(g_session.GetHeadActPath(style, 0, name), kHair, 6, 6, 2, 0, -4);
    CharSlotPreview p;
    p.x = 50;
    p.y = 60;
    FillCharPreview(r, 0, &p);
    // If filling changed the style, the preview would look for another file than the one written
    // above.
    EXPECT_EQ(r.hairStyle, style);
    EXPECT_TRUE(p.actNames[CharSlotPreview::kLowerHead].empty());

    UIWindow window;
    window.Create(100, 100);
    window.ClearSurface(0);
    DrawCharPreview(&window, p, PreviewDraw{});
    const std::uint32_t* px = window.m_surface->GetPixels();
    auto at = [&](int x, int y) { return px[y * 100 + x] & 0xFFFFFFu; };
    // A clip's image is centred on its origin: the body covers (45..54, 50..69),
    // the hair (47..52, 41..46).
    EXPECT_TRUE(NearRgb(at(50, 60), kBody, 8));
    EXPECT_TRUE(NearRgb(at(50, 44), kHair, 8));
    // Row 48 lies in the gap between the hair's last row, 46, and the body's first, 50. Unshifted,
    // the hair would be centred on row 60, on top of the body.
    EXPECT_EQ(at(50, 48), 0u);
    EXPECT_EQ(at(56, 60), 0u);
}

}  // namespace
